/*
 * Checks three helpers against tables of cases: WordlistName, which turns a typed name into a
 * lesson number and that lesson's file names; LessonFileWriter, which judges whether a field can
 * be stored and writes it; and LessonFile, which reads a written file back. Each `_data` slot
 * feeds rows to the slot of the same stem. fieldsReadBack joins writer and reader by writing a
 * ten-field file into a LessonFolder and comparing what comes back field by field. The test is
 * appless, so no widgets or event loop take part.
 */
#include "LessonFile.h"
#include "LessonFileWriter.h"
#include "LessonFolder.h"
#include "WordlistName.h"

#include <QtTest>

// The fit_data column holds Fit values, and QTest columns can only hold types registered this way.
Q_DECLARE_METATYPE(LessonFileWriter::Fit)

// What the wordlist windows rely on in the drill: names that only ever pick
// a lesson's own files, and fields written so the reader gives them back.
class TestWordlistFiles : public QObject
{
    Q_OBJECT

private slots:
    void wordlistNames_data();
    void wordlistNames();
    void fieldsReadBack_data();
    void fieldsReadBack();
    void fit_data();
    void fit();
};

// Accepted names are "wordlist" in any case, then at most one blank, then 1 to 30 with no leading
// zero, with outer blanks and tabs trimmed. Every other row must give 0, including paths and file
// names, so a typed name cannot pick anything but a lesson's own files.
void TestWordlistFiles::wordlistNames_data()
{
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<int>("lesson");

    QTest::newRow("the sample") << QByteArray("Wordlist1") << 1;
    QTest::newRow("caption") << QByteArray("Wordlist 1") << 1;
    QTest::newRow("lower case, no blank") << QByteArray("wordlist7") << 7;
    QTest::newRow("upper case") << QByteArray("WORDLIST 30") << 30;
    QTest::newRow("outer blanks and tabs") << QByteArray(" \tWordlist 12\t ") << 12;
    QTest::newRow("two digits, no blank") << QByteArray("wordList19") << 19;
    QTest::newRow("nothing") << QByteArray("") << 0;
    QTest::newRow("blanks only") << QByteArray("   ") << 0;
    QTest::newRow("no number") << QByteArray("Wordlist") << 0;
    QTest::newRow("zero") << QByteArray("Wordlist 0") << 0;
    // 31 is one past the last lesson; 30 is accepted in the upper-case row.
    QTest::newRow("past the last") << QByteArray("Wordlist 31") << 0;
    QTest::newRow("three digits") << QByteArray("Wordlist 100") << 0;
    QTest::newRow("leading zero") << QByteArray("Wordlist 07") << 0;
    QTest::newRow("two blanks") << QByteArray("Wordlist  7") << 0;
    QTest::newRow("tab between") << QByteArray("Wordlist\t7") << 0;
    QTest::newRow("sign") << QByteArray("Wordlist -7") << 0;
    QTest::newRow("file name") << QByteArray("Wordlist 7.txt") << 0;
    QTest::newRow("file of the lesson") << QByteArray("wordlist7.txt") << 0;
    QTest::newRow("up a folder") << QByteArray("../x") << 0;
    QTest::newRow("up from a name") << QByteArray("Wordlist 7/../../x") << 0;
    QTest::newRow("absolute path") << QByteArray("/tmp/x") << 0;
    QTest::newRow("other word") << QByteArray("Word list 7") << 0;
    // Only plain ASCII digits count as a number.
    QTest::newRow("full-width digit") << QByteArray("Wordlist \xEF\xBC\x97") << 0;
    QTest::newRow("text after") << QByteArray("Wordlist 7 please") << 0;
}

void TestWordlistFiles::wordlistNames()
{
    QFETCH(QByteArray, name);
    QFETCH(int, lesson);
    QCOMPARE(WordlistName::lessonNumber(name.toStdString()), lesson);
    // Lesson 0 means refused, so no file names are checked for it. Lesson 1 has no suffix
    // ("wordlist.txt", "definitions.txt"), while lesson 7 gives "wordlist7.txt" and
    // "definitions7.txt".
    if (lesson) {
        const QString suffix = lesson == 1 ? QString() : QString::number(lesson);
        QCOMPARE(QString::fromStdString(WordlistName::wordFile(lesson)), "wordlist" + suffix + ".txt");
        QCOMPARE(QString::fromStdString(WordlistName::definitionFile(lesson)), "definitions" + suffix + ".txt");
    }
}

// Each row pairs a field with the exact text the writer gives for it. Quotes go round a field only
// for a comma, a line break, or a blank or tab at either end. Quotes inside are written as they
// are, never doubled.
void TestWordlistFiles::fieldsReadBack_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<QByteArray>("line");

    QTest::newRow("plain") << QByteArray("acronym") << QByteArray("acronym");
    QTest::newRow("inner blanks") << QByteArray("a b  c") << QByteArray("a b  c");
    QTest::newRow("comma") << QByteArray("a, b") << QByteArray("\"a, b\"");
    QTest::newRow("comma alone") << QByteArray(",") << QByteArray("\",\"");
    QTest::newRow("leading blanks") << QByteArray("  a") << QByteArray("\"  a\"");
    QTest::newRow("trailing blank") << QByteArray("a ") << QByteArray("\"a \"");
    QTest::newRow("outer tabs") << QByteArray("\ta\t") << QByteArray("\"\ta\t\"");
    QTest::newRow("blanks only") << QByteArray("   ") << QByteArray("\"   \"");
    QTest::newRow("inner tab") << QByteArray("a\tb") << QByteArray("a\tb");
    QTest::newRow("line feed") << QByteArray("one\ntwo") << QByteArray("\"one\ntwo\"");
    QTest::newRow("carriage return") << QByteArray("one\rtwo") << QByteArray("\"one\rtwo\"");
    QTest::newRow("CRLF") << QByteArray("one\r\ntwo") << QByteArray("\"one\r\ntwo\"");
    QTest::newRow("double quotes inside") << QByteArray("say \"hi\"") << QByteArray("say \"hi\"");
    QTest::newRow("double quote last") << QByteArray("12\"") << QByteArray("12\"");
    QTest::newRow("accents") << QByteArray("d\xC3\xA9j\xC3\xA0 vu") << QByteArray("d\xC3\xA9j\xC3\xA0 vu");
    QTest::newRow("byte-order mark first") << QByteArray("\xEF\xBB\xBF" "a") << QByteArray("\xEF\xBB\xBF" "a");
    QTest::newRow("byte-order mark and quotes")
        << QByteArray("\xEF\xBB\xBFsay \"hi\"") << QByteArray("\xEF\xBB\xBFsay \"hi\"");
    QTest::newRow("empty") << QByteArray("") << QByteArray("");
    QTest::newRow("quote-like apostrophes") << QByteArray("it's") << QByteArray("it's");
    // The longest field the reader takes, bare and between quotes.
    QTest::newRow("longest") << QByteArray(65536, 'a') << QByteArray(65536, 'a');
    // 65535 bytes plus the comma is exactly the 65536-byte limit, so even the longest field can
    // still be quoted; the two added quotes do not count toward it.
    const QByteArray longestWithComma = QByteArray(65535, 'a') + ',';
    QTest::newRow("longest, quoted") << longestWithComma << '"' + longestWithComma + '"';
}

void TestWordlistFiles::fieldsReadBack()
{
    QFETCH(QByteArray, field);
    QFETCH(QByteArray, line);
    // Every row must first be judged Stored, so this slot only covers fields the writer accepts.
    QCOMPARE(LessonFileWriter::fit(field.toStdString()), LessonFileWriter::Fit::Stored);
    QCOMPARE(QByteArray::fromStdString(LessonFileWriter::formatField(field.toStdString())), line);

    // First, inside and last in a file, between neighbours that hold commas.
    for (int at : {0, 4, 9}) {
        // Each neighbour such as "f3, x" holds a comma and is written quoted, so this checks that
        // the field under test does not upset the quoting around it.
        std::array<std::string, 10> fields;
        for (int k = 0; k < 10; ++k)
            fields[k] = "f" + std::to_string(k) + ", x";
        fields[at] = field.toStdString();
        LessonFolder folder;
        const QByteArray text = QByteArray::fromStdString(LessonFileWriter::format(fields));
        // One '\n' ends each of the ten fields, and line feeds inside a quoted field add to that:
        // "one\ntwo" gives 11, and the CRLF row also gives 11.
        QCOMPARE(text.count('\n'), 10 + field.count('\n'));
        folder.write("lesson.txt", text);
        std::array<std::string, 10> back;
        // Complete means all ten fields were read; back must then match fields element by element.
        QCOMPARE(LessonFile::read("lesson.txt", back), LessonFile::Outcome::Complete);
        QCOMPARE(back, fields);
    }
}

// Rows cover every Fit: LeadingQuote when the first byte is a quote, QuoteNeedingQuotes when a
// quote sits in a field that would have to be quoted, TooLong past 65536 bytes, and NotUtf8.
void TestWordlistFiles::fit_data()
{
    using Fit = LessonFileWriter::Fit;
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<Fit>("fit");

    QTest::newRow("plain") << QByteArray("a") << Fit::Stored;
    QTest::newRow("quotes inside") << QByteArray("say \"hi\"") << Fit::Stored;
    QTest::newRow("quote first") << QByteArray("\"hi\" he said") << Fit::LeadingQuote;
    QTest::newRow("a quote alone") << QByteArray("\"") << Fit::LeadingQuote;
    QTest::newRow("quote and comma") << QByteArray("say \"hi\", then go") << Fit::QuoteNeedingQuotes;
    QTest::newRow("quote and leading blank") << QByteArray(" say \"hi\"") << Fit::QuoteNeedingQuotes;
    QTest::newRow("quote and trailing tab") << QByteArray("say \"hi\"\t") << Fit::QuoteNeedingQuotes;
    QTest::newRow("quote and line feed") << QByteArray("say\n\"hi\"") << Fit::QuoteNeedingQuotes;
    QTest::newRow("quote and carriage return") << QByteArray("say\r\"hi\"") << Fit::QuoteNeedingQuotes;
    QTest::newRow("byte-order mark, quote and comma")
        << QByteArray("\xEF\xBB\xBFsay \"hi\", go") << Fit::QuoteNeedingQuotes;
    // Here the mark is not at the start, no quoting is needed, and the quote is not first, so the
    // field stays Stored.
    QTest::newRow("byte-order mark inside, and a quote") << QByteArray("a\xEF\xBB\xBF\"") << Fit::Stored;
    QTest::newRow("longest") << QByteArray(65536, 'a') << Fit::Stored;
    QTest::newRow("a byte too long") << QByteArray(65537, 'a') << Fit::TooLong;
    // Length wins over the other checks: 65537 bytes full of commas is TooLong, not a quoting
    // case.
    QTest::newRow("a byte too long, with a comma") << QByteArray(65536, ',') + 'a' << Fit::TooLong;
    // Bytes that are not valid UTF-8 are refused as NotUtf8.
    QTest::newRow("broken UTF-8") << QByteArray("caf\xE9") << Fit::NotUtf8;
}

void TestWordlistFiles::fit()
{
    QFETCH(QByteArray, field);
    QFETCH(LessonFileWriter::Fit, fit);
    QCOMPARE(LessonFileWriter::fit(field.toStdString()), fit);
}

QTEST_APPLESS_MAIN(TestWordlistFiles)
#include "tst_wordlistfiles.moc"
