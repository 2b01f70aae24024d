#include "LessonFile.h"
#include "LessonFolder.h"
#include "PairedTiming.h"

#include <QtTest>

#include <chrono>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>

#include <sys/stat.h>

using Outcome = LessonFile::Outcome;
Q_DECLARE_METATYPE(LessonFile::Outcome)

namespace {

const char keep[] = "(as before)";

std::array<std::string, 10> untouched()
{
    std::array<std::string, 10> fields;
    fields.fill(keep);
    return fields;
}

QStringList toList(const std::array<std::string, 10> &fields)
{
    QStringList out;
    for (const auto &field : fields)
        out << QString::fromStdString(field);
    return out;
}

// The ten fields a test expects, the rest left as they were.
QStringList expect(QStringList fields)
{
    while (fields.size() < 10)
        fields << keep;
    return fields;
}

QByteArray tenLines(const char *lineEnd)
{
    QByteArray bytes;
    for (int k = 1; k <= 10; ++k)
        bytes += "f" + QByteArray::number(k) + lineEnd;
    return bytes;
}

const QStringList f1to10{"f1", "f2", "f3", "f4", "f5", "f6", "f7", "f8", "f9", "f10"};

} // namespace

class TestLessonFile : public QObject
{
    Q_OBJECT

private slots:
    void fields_data();
    void fields();
    void missingAndUnreadable_data();
    void missingAndUnreadable();
    void stopsAfterTheTenthField();
};

void TestLessonFile::fields_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("ten LF lines") << tenLines("\n") << Outcome::Complete << f1to10;
    QTest::newRow("CRLF lines") << tenLines("\r\n") << Outcome::Complete << f1to10;
    QTest::newRow("CR lines") << tenLines("\r") << Outcome::Complete << f1to10;
    QTest::newRow("one line of commas") << QByteArray("f1,f2,f3,f4,f5,f6,f7,f8,f9,f10")
                                        << Outcome::Complete << f1to10;
    QTest::newRow("end of file closes the last field") << tenLines("\n").chopped(1)
                                                       << Outcome::Complete << f1to10;
    QTest::newRow("twelve lines") << tenLines("\n") + "eleven\ntwelve\n" << Outcome::Complete << f1to10;
    QTest::newRow("blanks and tabs around fields")
        << QByteArray("  a b \t\n\tc,   d  ,e\ne\tf\t \n1\n2\n3\n4\n5\n6\n")
        << Outcome::Complete << QStringList{"a b", "c", "d", "e", "e\tf", "1", "2", "3", "4", "5"};
    QTest::newRow("empty lines are empty fields")
        << QByteArray("a\n\n   \nb,\nc\n\r\nd\n\n\n\n")
        << Outcome::Complete << QStringList{"a", "", "", "b", "", "c", "", "d", "", ""};
    QTest::newRow("a comma splits a line")
        << QByteArray("d1\nsmall, round\nd3\nd4\nd5\nd6\nd7\nd8\nd9\nd10\n")
        << Outcome::Complete << QStringList{"d1", "small", "round", "d3", "d4", "d5", "d6", "d7", "d8", "d9"};
    QTest::newRow("quoted field holds commas")
        << QByteArray("\"small, round, red\"\n  \"x\",y\n3\n4\n5\n6\n7\n8\n9\n")
        << Outcome::Complete << QStringList{"small, round, red", "x", "y", "3", "4", "5", "6", "7", "8", "9"};
    QTest::newRow("after the closing quote, up to the comma, is skipped")
        << QByteArray("\"a\" junk, \"b\"junk\n\"c\"\"d\"\n4\n5\n6\n7\n8\n9\n10\n")
        << Outcome::Complete << QStringList{"a", "b", "c", "4", "5", "6", "7", "8", "9", "10"};
    QTest::newRow("line breaks inside quotes are kept as they are")
        << QByteArray("\"one\r\ntwo\rthree\nfour\"\n2\n3\n4\n5\n6\n7\n8\n9\n10\n")
        << Outcome::Complete << QStringList{"one\r\ntwo\rthree\nfour", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    QTest::newRow("unclosed quote runs to the end")
        << QByteArray("1\n2\n\"three, and\nall, the rest\n")
        << Outcome::Failed << expect({"1", "2", "three, and\nall, the rest\n"});
    QTest::newRow("trailing comma opens an empty field")
        << QByteArray("1,2,3,4,5,6,7,8,9,") << Outcome::Complete
        << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", ""};
    QTest::newRow("six fields") << QByteArray("1\n2\n3\n4\n5\n6\n") << Outcome::Failed
                                << expect({"1", "2", "3", "4", "5", "6"});
    QTest::newRow("blanks after the last line") << QByteArray("1\n2\n  \t") << Outcome::Failed
                                                << expect({"1", "2"});
    QTest::newRow("empty file") << QByteArray() << Outcome::Failed << expect({});
    QTest::newRow("UTF-8 with byte-order mark")
        << QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9\n2\n3\n4\n5\n6\n7\n8\n9\n\xE2\x82\xAC" "10\n")
        << Outcome::Complete << QStringList{"caf\u00e9", "2", "3", "4", "5", "6", "7", "8", "9", "\u20ac10"};
    QTest::newRow("not UTF-8: Windows-1252")
        << QByteArray("caf\xE9\n\x93q\x94\n\x80\n\x81\n5\n6\n7\n8\n9\nna\xC3\xAFve\n")
        << Outcome::Complete
        << QStringList{"caf\u00e9", "\u201cq\u201d", "\u20ac", "\u0081", "5", "6", "7", "8", "9", "na\u00c3\u00afve"};
    QTest::newRow("lone 0xEF is text")
        << QByteArray("\xEF" "a\n2\n3\n4\n5\n6\n7\n8\n9\n10\n") << Outcome::Complete
        << QStringList{"\u00efa", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 37 + 11) % 256);
    QTest::newRow("binary") << binary << Outcome::Complete << QStringList();
    QTest::newRow("NUL bytes") << QByteArray("a\0b\n2\n3\n4\n5\n6\n7\n8\n9\n10\n", 23)
                               << Outcome::Complete
                               << QStringList{QString("a") + QChar(0) + "b", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

    // Longer fields fail like a short file.
    const int limit = 65536;
    const QByteArray longest(limit, 'x');
    const QByteArray rest = "3\n4\n5\n6\n7\n8\n9\n10\n";
    const QStringList restFields{"3", "4", "5", "6", "7", "8", "9", "10"};
    QTest::newRow("65,536 bytes") << "1\n" + longest + "\n" + rest << Outcome::Complete
                                  << QStringList{"1", longest} + restFields;
    QTest::newRow("65,537 bytes") << "1\n" + longest + "x\n" + rest << Outcome::Failed
                                  << expect({"1"});
    QTest::newRow("65,536 bytes in quotes") << "1\n\"" + longest + "\"\n" + rest << Outcome::Complete
                                            << QStringList{"1", longest} + restFields;
    QTest::newRow("65,537 bytes in quotes") << "1\n\"" + longest + "x\"\n" + rest << Outcome::Failed
                                            << expect({"1"});
    QTest::newRow("100 KB, third") << "1\n2\n" + QByteArray(100000, 'y') + "\n" + rest << Outcome::Failed
                                   << expect({"1", "2"});
    QTest::newRow("unclosed quote over the limit") << "1\n\"" + longest + longest << Outcome::Failed
                                                   << expect({"1"});
    // Trailing blanks are dropped, not part of the field.
    QTest::newRow("65,536 bytes, then 100 KB of blanks")
        << "1\n" + longest + QByteArray(100000, ' ') + "\n" + rest << Outcome::Complete
        << QStringList{"1", longest} + restFields;
    QTest::newRow("blanks inside count")
        << "1\n" + longest.left(limit - 1) + QByteArray(100000, '\t') + "x\n" + rest << Outcome::Failed
        << expect({"1"});
    // Counted in the file's bytes: 65,536 of Windows-1252 grow to twice that.
    QTest::newRow("65,536 bytes of Windows-1252")
        << "1\n" + QByteArray(limit, '\xE9') + "\n" + rest << Outcome::Complete
        << QStringList{"1", QString(limit, QChar(0xE9))} + restFields;
}

void TestLessonFile::fields()
{
    QFETCH(QByteArray, bytes);
    QFETCH(Outcome, outcome);
    QFETCH(QStringList, fields);
    LessonFolder folder;
    folder.write("wordlist.txt", bytes);
    auto read = untouched();
    QCOMPARE(LessonFile::read("wordlist.txt", read), outcome);
    if (fields.isEmpty()) {
        // Arbitrary bytes: whatever came out is valid text and nothing crashed.
        for (const auto &field : read)
            QVERIFY(QString::fromStdString(field).toStdString() == field);
    } else {
        QCOMPARE(toList(read), fields);
    }
}

void TestLessonFile::missingAndUnreadable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Outcome>("outcome");

    QTest::newRow("no file") << "none" << Outcome::Missing;
    QTest::newRow("dangling link") << "link:nowhere.txt" << Outcome::Missing;
    QTest::newRow("link to a lesson file") << "link:lesson.txt" << Outcome::Complete;
    QTest::newRow("folder") << "folder" << Outcome::Failed;
    // None of these may hold the program: a pipe with no writer waits for
    // one, and the devices never end.
    QTest::newRow("pipe with no writer") << "pipe" << Outcome::Failed;
    QTest::newRow("link to /dev/zero") << "link:/dev/zero" << Outcome::Failed;
    QTest::newRow("link to /dev/urandom") << "link:/dev/urandom" << Outcome::Failed;
}

void TestLessonFile::missingAndUnreadable()
{
    QFETCH(QString, kind);
    QFETCH(Outcome, outcome);
    LessonFolder folder;
    folder.write("lesson.txt", tenLines("\n"));
    if (kind.startsWith("link:"))
        QVERIFY(QFile::link(kind.mid(5), "wordlist.txt"));
    else if (kind == "folder")
        QVERIFY(QDir().mkdir("wordlist.txt"));
    else if (kind == "pipe")
        QCOMPARE(mkfifo("wordlist.txt", 0600), 0);

    // On a thread, so a read that blocks or runs on fails the test instead
    // of hanging it; the thread owns what it touches.
    auto read = std::make_shared<std::array<std::string, 10>>(untouched());
    const std::string path = folder.path("wordlist.txt").toStdString();
    std::packaged_task<Outcome()> task([read, path] { return LessonFile::read(path, *read); });
    auto result = task.get_future();
    std::thread(std::move(task)).detach();
    QVERIFY2(result.wait_for(std::chrono::seconds(10)) == std::future_status::ready,
             "the read has not returned after 10 s");
    QCOMPARE(result.get(), outcome);
    QCOMPARE(toList(*read), outcome == Outcome::Complete ? f1to10 : expect({}));
}

void TestLessonFile::stopsAfterTheTenthField()
{
    LessonFolder folder;
    folder.write("small.txt", tenLines("\n"));
    // Ten fields, then 64 GiB of sparse zeros: reading on would never end.
    folder.write("huge.txt", tenLines("\n"));
    std::filesystem::resize_file(folder.path("huge.txt").toStdString(), 64ull << 30);
    // And ten fields followed by 100 MB of real text.
    {
        QFile file(folder.path("text.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(tenLines("\n"));
        const QByteArray line(99, 'x');
        for (int i = 0; i < 1000000; ++i)
            file.write(line + "\n");
    }
    bool allRight = true;
    auto reads = [&allRight](const char *name) {
        return [name, &allRight] {
            auto read = untouched();
            allRight = allRight && LessonFile::read(name, read) == Outcome::Complete && toList(read) == f1to10;
        };
    };
    for (const char *name : {"huge.txt", "text.txt"}) {
        const auto [small, big] = pairedMedians(reads("small.txt"), reads(name), 20);
        QVERIFY2(allRight, name);
        QVERIFY2(big <= 20 * small,
                 qPrintable(QString("%1: %2 ns, a small file %3 ns").arg(name).arg(big).arg(small)));
    }
}

QTEST_APPLESS_MAIN(TestLessonFile)
#include "tst_lessonfile.moc"
