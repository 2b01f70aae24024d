/*
 * Tests LessonFile::read, which fills ten std::string fields from a word-list file and returns an
 * Outcome. Every read starts from ten fields set to "(as before)", so a field still holding that
 * text was never written. When a read fails, the fields read before the failure stay filled.
 * fields drives the parser with raw bytes: line ends, commas, quotes, blanks, encodings and a
 * 65,536-byte limit per field. missingAndUnreadable runs the read on a detached thread with a
 * timeout, covering paths that are not plain files and checking the error code it reports.
 * stopsAfterTheTenthField times reads against a small file to show that reading stops after ten
 * fields.
 */
#include "LessonFile.h"
#include "LessonFolder.h"
#include "PairedTiming.h"

#include <QtTest>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <future>
#include <memory>
#include <thread>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using Outcome = LessonFile::Outcome;
// Lets Outcome be a data column type for QFETCH.
Q_DECLARE_METATYPE(LessonFile::Outcome)

namespace {

// Marks a field the read left unwritten.
const char keep[] = "(as before)";

std::array<std::string, 10> untouched()
{
    std::array<std::string, 10> fields;
    fields.fill(keep);
    return fields;
}

// The fields' bytes: a QString would drop a leading U+FEFF and hide a
// byte-order mark that the reader kept.
QByteArrayList toBytes(const std::array<std::string, 10> &fields)
{
    QByteArrayList out;
    for (const auto &field : fields)
        out << QByteArray::fromStdString(field);
    return out;
}

// Turns the expected strings into UTF-8, so both sides are compared as byte lists.
QByteArrayList toBytes(const QStringList &fields)
{
    QByteArrayList out;
    for (const auto &field : fields)
        out << field.toUtf8();
    return out;
}

// The ten fields a test expects, the rest left as they were.
QStringList expect(QStringList fields)
{
    // For example, expect({"1", "2"}) gives "1" and "2" followed by eight "(as before)".
    while (fields.size() < 10)
        fields << keep;
    return fields;
}

// tenLines("\n") gives "f1\nf2\n…f10\n".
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
    // Dropping the last "\n" lets the end of file close f10.
    QTest::newRow("end of file closes the last field") << tenLines("\n").chopped(1)
                                                       << Outcome::Complete << f1to10;
    // Lines after the tenth field are ignored and the read is still Complete.
    QTest::newRow("twelve lines") << tenLines("\n") + "eleven\ntwelve\n" << Outcome::Complete << f1to10;
    // Blanks and tabs at the ends of a field are trimmed but an inner tab is kept; "\tc,   d  ,e"
    // gives c, d and e, so the tenth field is "5".
    QTest::newRow("blanks and tabs around fields")
        << QByteArray("  a b \t\n\tc,   d  ,e\ne\tf\t \n1\n2\n3\n4\n5\n6\n")
        << Outcome::Complete << QStringList{"a b", "c", "d", "e", "e\tf", "1", "2", "3", "4", "5"};
    // Traced: a, then "" for the empty line and the blank one, b and "" from "b,", c, "" from the
    // "\r\n" line, d, and two more empty lines make ten.
    QTest::newRow("empty lines are empty fields")
        << QByteArray("a\n\n   \nb,\nc\n\r\nd\n\n\n\n")
        << Outcome::Complete << QStringList{"a", "", "", "b", "", "c", "", "d", "", ""};
    QTest::newRow("a comma splits a line")
        << QByteArray("d1\nsmall, round\nd3\nd4\nd5\nd6\nd7\nd8\nd9\nd10\n")
        << Outcome::Complete << QStringList{"d1", "small", "round", "d3", "d4", "d5", "d6", "d7", "d8", "d9"};
    // Blanks before an opening quote are skipped: "  \"x\",y" gives x and y.
    QTest::newRow("quoted field holds commas")
        << QByteArray("\"small, round, red\"\n  \"x\",y\n3\n4\n5\n6\n7\n8\n9\n")
        << Outcome::Complete << QStringList{"small, round, red", "x", "y", "3", "4", "5", "6", "7", "8", "9"};
    // "\"c\"\"d\"" gives only c: the second quoted part comes after the closing quote, so it is
    // skipped to the line end rather than read as an escaped quote.
    QTest::newRow("after the closing quote, up to the comma, is skipped")
        << QByteArray("\"a\" junk, \"b\"junk\n\"c\"\"d\"\n4\n5\n6\n7\n8\n9\n10\n")
        << Outcome::Complete << QStringList{"a", "b", "c", "4", "5", "6", "7", "8", "9", "10"};
    QTest::newRow("line breaks inside quotes are kept as they are")
        << QByteArray("\"one\r\ntwo\rthree\nfour\"\n2\n3\n4\n5\n6\n7\n8\n9\n10\n")
        << Outcome::Complete << QStringList{"one\r\ntwo\rthree\nfour", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    // The third field takes everything after the quote, final newline included, and the read
    // fails.
    QTest::newRow("unclosed quote runs to the end")
        << QByteArray("1\n2\n\"three, and\nall, the rest\n")
        << Outcome::Failed << expect({"1", "2", "three, and\nall, the rest\n"});
    // A trailing comma opens an empty tenth field.
    QTest::newRow("trailing comma opens an empty field")
        << QByteArray("1,2,3,4,5,6,7,8,9,") << Outcome::Complete
        << QStringList{"1", "2", "3", "4", "5", "6", "7", "8", "9", ""};
    QTest::newRow("six fields") << QByteArray("1\n2\n3\n4\n5\n6\n") << Outcome::Failed
                                << expect({"1", "2", "3", "4", "5", "6"});
    // Blanks after the last line make no field, so only two are read.
    QTest::newRow("blanks after the last line") << QByteArray("1\n2\n  \t") << Outcome::Failed
                                                << expect({"1", "2"});
    QTest::newRow("empty file") << QByteArray() << Outcome::Failed << expect({});
    QTest::newRow("UTF-8 with byte-order mark")
        << QByteArray("\xEF\xBB\xBF" "caf\xC3\xA9\n2\n3\n4\n5\n6\n7\n8\n9\n\xE2\x82\xAC" "10\n")
        << Outcome::Complete << QStringList{"caf\u00e9", "2", "3", "4", "5", "6", "7", "8", "9", "\u20ac10"};
    // The second mark stays in the field as U+FEFF, which is why the fields are compared as bytes.
    QTest::newRow("only the first byte-order mark is skipped")
        << QByteArray("\xEF\xBB\xBF\xEF\xBB\xBF" "a\n2\n3\n4\n5\n6\n7\n8\n9\n10\n")
        << Outcome::Complete << QStringList{QChar(0xFEFF) + QString("a"), "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    // The file is not valid UTF-8, so all of it is read as Windows-1252. Even the valid UTF-8 in
    // line ten becomes two characters, and 0x81, which Windows-1252 leaves unassigned, is expected
    // as U+0081.
    QTest::newRow("not UTF-8: Windows-1252")
        << QByteArray("caf\xE9\n\x93q\x94\n\x80\n\x81\n5\n6\n7\n8\n9\nna\xC3\xAFve\n")
        << Outcome::Complete
        << QStringList{"caf\u00e9", "\u201cq\u201d", "\u20ac", "\u0081", "5", "6", "7", "8", "9", "na\u00c3\u00afve"};
    // 0xEF without the rest of a byte-order mark makes the file invalid UTF-8, so it is read as
    // Windows-1252.
    QTest::newRow("lone 0xEF is text")
        << QByteArray("\xEF" "a\n2\n3\n4\n5\n6\n7\n8\n9\n10\n") << Outcome::Complete
        << QStringList{"\u00efa", "2", "3", "4", "5", "6", "7", "8", "9", "10"};
    // 4096 bytes spread over all byte values. The empty expected list tells fields to check only
    // that every field is valid UTF-8.
    QByteArray binary;
    for (int i = 0; i < 4096; ++i)
        binary += char((i * 37 + 11) % 256);
    QTest::newRow("binary") << binary << Outcome::Complete << QStringList();
    // The length is given because the literal holds a NUL; the NUL is kept inside the field.
    QTest::newRow("NUL bytes") << QByteArray("a\0b\n2\n3\n4\n5\n6\n7\n8\n9\n10\n", 23)
                               << Outcome::Complete
                               << QStringList{QString("a") + QChar(0) + "b", "2", "3", "4", "5", "6", "7", "8", "9", "10"};

    // Longer fields fail like a short file.
    const int limit = 65536;
    // A field of exactly 65,536 bytes is read whole, and one more byte fails it. The fields read
    // before it stay and the rest stay untouched.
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
    // A too-long third field keeps the first two.
    QTest::newRow("100 KB, third") << "1\n2\n" + QByteArray(100000, 'y') + "\n" + rest << Outcome::Failed
                                   << expect({"1", "2"});
    // An unclosed quote fails once it passes the limit, instead of running to the end of the file.
    QTest::newRow("unclosed quote over the limit") << "1\n\"" + longest + longest << Outcome::Failed
                                                   << expect({"1"});
    // Inner tabs are counted: 65,535 x, 100,000 tabs and an x are far over the limit.
    QTest::newRow("blanks inside count")
        << "1\n" + longest.left(limit - 1) + QByteArray(100000, '\t') + "x\n" + rest << Outcome::Failed
        << expect({"1"});
    // So do the bytes the reader skips, or a file of blanks or junk would be
    // read to its end; only the quotes themselves do not.
    const QByteArray blanks(limit, ' ');
    // Adds two rows: atLimit takes the second field's slot and is read as stored, and overLimit,
    // one byte longer, fails.
    const auto limitRows = [&](const QString &name, const QByteArray &atLimit, const QByteArray &stored,
                               const QByteArray &overLimit) {
        QTest::newRow(qPrintable(name + ", 65,536 bytes")) << "1\n" + atLimit + "\n" + rest << Outcome::Complete
                                                           << QStringList{"1", stored} + restFields;
        QTest::newRow(qPrintable(name + ", 65,537 bytes")) << "1\n" + overLimit + "\n" + rest << Outcome::Failed
                                                           << expect({"1"});
    };
    // 65,535 spaces and an x make 65,536 bytes, read as "x".
    limitRows("blanks before a field", blanks.left(limit - 1) + "x", "x", blanks + "x");
    limitRows("blanks after a field", longest.left(limit - 1) + " ", longest.left(limit - 1), longest + " ");
    // 1 blank, a quote, 65,535 x and a quote are 65,538 bytes, but the two quotes are not counted,
    // which leaves exactly 65,536.
    limitRows("blanks before a quote", blanks.left(1) + "\"" + longest.left(limit - 1) + "\"",
              longest.left(limit - 1), blanks.left(1) + "\"" + longest + "\"");
    // The closing quote's skipped "j" is counted: 1 + 65,535 = 65,536, and "jj" makes 65,537.
    limitRows("after the closing quote", "\"" + longest.left(limit - 1) + "\"j", longest.left(limit - 1),
              "\"" + longest.left(limit - 1) + "\"jj");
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
    // Only the binary row has no expected fields.
    if (fields.isEmpty()) {
        // Arbitrary bytes: whatever came out is valid text and nothing crashed.
        for (const auto &field : read) {
            QStringDecoder utf8(QStringDecoder::Utf8);
            // A fresh decoder for each field, so an error in one field cannot be blamed on
            // another.
            const QString text = utf8(QByteArray::fromStdString(field));
            QVERIFY2(!utf8.hasError(), qPrintable(text));
        }
    } else {
        QCOMPARE(toBytes(read), toBytes(fields));
    }
}

void TestLessonFile::missingAndUnreadable_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<Outcome>("outcome");
    // The int that read stores through its third argument; 0 where the open succeeds or the file
    // is missing.
    QTest::addColumn<int>("openError");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("no file") << "none" << Outcome::Missing << 0 << expect({});
    // The link points to nothing that exists, so this reads like a missing file.
    QTest::newRow("dangling link") << "link:nowhere.txt" << Outcome::Missing << 0 << expect({});
    QTest::newRow("link to a lesson file") << "link:lesson.txt" << Outcome::Complete << 0 << f1to10;
    QTest::newRow("folder") << "folder" << Outcome::Failed << EISDIR << expect({});
    // None of these may hold the program: a pipe with no writer waits for
    // one, and the devices never end.
    QTest::newRow("pipe with no writer") << "pipe" << Outcome::Failed << LessonFile::notRegular << expect({});
    QTest::newRow("link to /dev/zero") << "link:/dev/zero" << Outcome::Failed << LessonFile::notRegular
                                       << expect({});
    QTest::newRow("link to /dev/urandom") << "link:/dev/urandom" << Outcome::Failed << LessonFile::notRegular
                                          << expect({});
    // A regular file whose reads fail: nothing is mapped at address 0 of the process.
    QTest::newRow("link to /proc/self/mem") << "link:/proc/self/mem" << Outcome::Failed << EIO << expect({});
    // A socket cannot even be opened.
    QTest::newRow("socket") << "socket" << Outcome::Failed << LessonFile::notRegular << expect({});
    // Sparse files: a few bytes, then a hole of zeros that takes no disk but
    // reads like any text, where the reader skips or counts every byte.
    QTest::newRow("16 GiB after a closing quote")
        << "sparse:\"a\"|16G|" << Outcome::Failed << LessonFile::fieldTooLong << expect({});
    QTest::newRow("1 TiB after the third field's closing quote")
        << "sparse:1\n2\n   \"3\"|1T|" << Outcome::Failed << LessonFile::fieldTooLong << expect({"1", "2"});
    // The zeros are text, not blanks, so the first field grows past the limit before the quote is
    // reached.
    QTest::newRow("16 GiB of zeros before the first field")
        << "sparse:|16G|\"a\"\n2\n3\n4\n5\n6\n7\n8\n9\n10\n" << Outcome::Failed << LessonFile::fieldTooLong
        << expect({});
}

void TestLessonFile::missingAndUnreadable()
{
    QFETCH(QString, kind);
    QFETCH(Outcome, outcome);
    QFETCH(int, openError);
    QFETCH(QStringList, fields);
    LessonFolder folder;
    folder.write("lesson.txt", tenLines("\n"));
    if (kind.startsWith("link:")) {
        // Creates wordlist.txt as a symbolic link to the rest of kind.
        QVERIFY(QFile::link(kind.mid(5), "wordlist.txt"));
    } else if (kind == "folder") {
        QVERIFY(QDir().mkdir("wordlist.txt"));
    } else if (kind == "pipe") {
        // A FIFO with no writer, which blocks a plain open for reading.
        QCOMPARE(mkfifo("wordlist.txt", 0600), 0);
    } else if (kind == "socket") {
        const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
        QVERIFY(fd >= 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strcpy(address.sun_path, "wordlist.txt");
        // Binding a Unix socket creates a socket file named wordlist.txt. The descriptor is closed
        // before the check, so a failing QCOMPARE does not leave it open.
        const int bound = bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address);
        ::close(fd);
        QCOMPARE(bound, 0);
    } else if (kind.startsWith("sparse:")) {
        // "sparse:head|size|tail": head, zeros up to size, then tail.
        const QStringList parts = kind.mid(7).split('|');
        const QString size = parts[1];
        // For example, "sparse:\"a\"|16G|" gives head "\"a\"", size "16G" and an empty tail, so
        // the file is resized to 16 × 2^30 bytes.
        const qint64 unit = size.endsWith('T') ? 1ll << 40 : 1ll << 30;
        folder.write("wordlist.txt", parts[0].toUtf8());
        QFile file("wordlist.txt");
        QVERIFY2(file.resize(size.chopped(1).toLongLong() * unit), qPrintable(file.errorString()));
        // The tail is appended after the zeros, so it lies beyond the hole.
        QVERIFY(file.open(QIODevice::Append) && file.write(parts[2].toUtf8()) == parts[2].size());
    }

    // On a thread, so a read that blocks or runs on fails the test instead
    // of hanging it; the thread owns what it touches.
    auto read = std::make_shared<std::array<std::string, 10>>(untouched());
    // Shared so that, after a timeout, the detached thread still owns live storage once the test
    // function has returned.
    auto error = std::make_shared<int>(0);
    const std::string path = folder.path("wordlist.txt").toStdString();
    std::packaged_task<Outcome()> task([read, error, path] { return LessonFile::read(path, *read, error.get()); });
    auto result = task.get_future();
    // Detached because a read that never returns could not be joined.
    std::thread(std::move(task)).detach();
    QVERIFY2(result.wait_for(std::chrono::seconds(10)) == std::future_status::ready,
             "the read has not returned after 10 s");
    QCOMPARE(result.get(), outcome);
    QCOMPARE(*error, openError);
    QCOMPARE(toBytes(*read), toBytes(fields));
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
    // Shared by every read in both timing runs; one wrong read leaves it false.
    bool allRight = true;
    // reads(name) returns a closure that reads name and requires Complete with f1 to f10.
    auto reads = [&allRight](const char *name) {
        return [name, &allRight] {
            auto read = untouched();
            allRight = allRight && LessonFile::read(name, read) == Outcome::Complete && toBytes(read) == toBytes(f1to10);
        };
    };
    for (const char *name : {"huge.txt", "text.txt"}) {
        // Each big file is timed against small.txt over 20 runs; the message reports both times in
        // ns.
        const auto [small, big] = pairedMedians(reads("small.txt"), reads(name), 20);
        QVERIFY2(allRight, name);
        // A read that ran on through 64 GiB of zeros or 100 MB of text would take far more than 20
        // times as long as the small file.
        QVERIFY2(big <= 20 * small,
                 qPrintable(QString("%1: %2 ns, a small file %3 ns").arg(name).arg(big).arg(small)));
    }
}

QTEST_APPLESS_MAIN(TestLessonFile)
#include "tst_lessonfile.moc"
