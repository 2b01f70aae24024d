#include "LessonFile.h"
#include "LessonFolder.h"
#include "LessonPair.h"
#include "Unprivileged.h"

#include <QtTest>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>

namespace {

using Fields = LessonStore::Fields;

Fields tagged(const std::string &tag)
{
    Fields fields;
    for (int k = 0; k < 10; ++k)
        fields[k] = tag + std::to_string(k + 1);
    return fields;
}

QString reason(const char *file, int error)
{
    return QString("%1: %2").arg(file, std::strerror(error));
}

// The pair with its system calls made to fail: the renames counted from 1,
// and the writes once a number of bytes is on the disk.
class FailingPair : public LessonPair
{
public:
    QList<int> failingRenames;
    qint64 roomLeft = -1;

protected:
    int renameFile(const char *from, const char *to) override
    {
        if (failingRenames.contains(++renames)) {
            errno = EIO;
            return -1;
        }
        return LessonPair::renameFile(from, to);
    }

    ssize_t writeBytes(int fd, const void *bytes, size_t count) override
    {
        if (roomLeft < 0)
            return LessonPair::writeBytes(fd, bytes, count);
        if (roomLeft == 0) {
            errno = ENOSPC;
            return -1;
        }
        count = std::min<size_t>(count, roomLeft);
        roomLeft -= count;
        return LessonPair::writeBytes(fd, bytes, count);
    }

private:
    int renames = 0;
};

} // namespace

class TestLessonPair : public QObject
{
    Q_OBJECT

private slots:
    void writeReplacesBothAndNothingElse();
    void failedCommitKeepsTheOldPair_data();
    void failedCommitKeepsTheOldPair();
    void fullDiskNamesItsCause();
    void removesBothOrNeither_data();
    void removesBothOrNeither();
    void readsWhatIsThere();
    void refusingFolder();
};

void TestLessonPair::writeReplacesBothAndNothingElse()
{
    LessonFolder folder;
    folder.writeLesson(6, "f");
    folder.writeLesson(7, "g");
    QCOMPARE(::chmod("wordlist7.txt", 0640), 0);
    auto expected = folderContents();

    LessonPair pair;
    LessonStore::Failure failure;
    QVERIFY(pair.write(7, tagged("new w"), tagged("new d"), failure));
    QVERIFY(pair.write(1, tagged("a"), tagged("b"), failure));
    QCOMPARE(failure.reason, std::string());

    Fields words, definitions;
    QVERIFY(pair.read(7, words, definitions, failure));
    QCOMPARE(words, tagged("new w"));
    QCOMPARE(definitions, tagged("new d"));
    // The old file's permissions stay with the new one; no temporary file stays behind.
    struct stat info;
    QCOMPARE(::stat("wordlist7.txt", &info), 0);
    QCOMPARE(info.st_mode & 07777, 0640u);
    expected["wordlist7.txt"] = folderContents()["wordlist7.txt"];
    expected["definitions7.txt"] = folderContents()["definitions7.txt"];
    expected["wordlist.txt"] = "a1\na2\na3\na4\na5\na6\na7\na8\na9\na10\n";
    expected["definitions.txt"] = "b1\nb2\nb3\nb4\nb5\nb6\nb7\nb8\nb9\nb10\n";
    QCOMPARE(folderContents(), expected);
    QVERIFY(pair.exists(1) && pair.exists(6) && pair.exists(7) && !pair.exists(8));
}

void TestLessonPair::failedCommitKeepsTheOldPair_data()
{
    QTest::addColumn<bool>("old");
    QTest::addColumn<QList<int>>("failing");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("note");

    // Renames of a pair that exists: 1 old definitions aside, 2 new
    // definitions in, 3 new words in, 4 old definitions back.
    const QString io = std::strerror(EIO);
    QTest::newRow("old definitions stay") << true << QList<int>{1} << reason("definitions7.txt", EIO) << "";
    QTest::newRow("new definitions stay out") << true << QList<int>{2} << reason("definitions7.txt", EIO) << "";
    QTest::newRow("new words stay out") << true << QList<int>{3} << reason("wordlist7.txt", EIO) << "";
    QTest::newRow("old definitions not put back")
        << true << QList<int>{3, 4} << reason("wordlist7.txt", EIO)
        << "definitions7.txt could not be put back (" + io + "); it is now ";
    // A new pair: 1 definitions in, 2 words in.
    QTest::newRow("new pair, words stay out") << false << QList<int>{2} << reason("wordlist7.txt", EIO) << "";
}

void TestLessonPair::failedCommitKeepsTheOldPair()
{
    QFETCH(bool, old);
    QFETCH(QList<int>, failing);
    QFETCH(QString, reason);
    QFETCH(QString, note);
    LessonFolder folder;
    folder.writeLesson(6, "f");
    if (old)
        folder.writeLesson(7, "g");
    const auto before = folderContents();

    FailingPair pair;
    pair.failingRenames = failing;
    LessonStore::Failure failure;
    QVERIFY(!pair.write(7, tagged("w"), tagged("d"), failure));
    QCOMPARE(QString::fromStdString(failure.reason), reason);
    QCOMPARE(QString::fromStdString(failure.note).left(note.size()), note);
    if (note.isEmpty()) {
        QCOMPARE(failure.note, std::string());
        QCOMPARE(folderContents(), before);
        return;
    }
    // The message names the hidden file that holds the old definitions.
    const QString aside = QString::fromStdString(failure.note).mid(note.size()).chopped(1);
    QCOMPARE(aside.size(), QString(".larkspan-XXXXXX").size());
    auto after = folderContents();
    QCOMPARE(after.take(aside), before["definitions7.txt"]);
    QCOMPARE(after.take("definitions7.txt"), QByteArray("d1\nd2\nd3\nd4\nd5\nd6\nd7\nd8\nd9\nd10\n"));
    auto rest = before;
    rest.remove("definitions7.txt");
    QCOMPARE(after, rest);
}

void TestLessonPair::fullDiskNamesItsCause()
{
    LessonFolder folder;
    folder.writeLesson(7, "g");
    const auto before = folderContents();
    for (qint64 room : {0, 5, 40}) {
        FailingPair pair;
        pair.roomLeft = room;
        LessonStore::Failure failure;
        QVERIFY(!pair.write(7, tagged("w"), tagged("d"), failure));
        const char *file = room < 31 ? "definitions7.txt" : "wordlist7.txt";
        QCOMPARE(QString::fromStdString(failure.reason), reason(file, ENOSPC));
        QCOMPARE(folderContents(), before);
    }
}

void TestLessonPair::removesBothOrNeither_data()
{
    QTest::addColumn<bool>("words");
    QTest::addColumn<bool>("definitions");
    QTest::addColumn<QString>("folderInstead");
    QTest::addColumn<QList<int>>("failing");
    QTest::addColumn<QString>("reason");
    QTest::addColumn<QString>("note");

    const QString io = std::strerror(EIO);
    QTest::newRow("both") << true << true << "" << QList<int>{} << "" << "";
    QTest::newRow("words only") << true << false << "" << QList<int>{} << "" << "";
    QTest::newRow("definitions only") << false << true << "" << QList<int>{} << "" << "";
    QTest::newRow("a folder for the definitions")
        << true << false << "definitions7.txt" << QList<int>{} << reason("definitions7.txt", EISDIR) << "";
    QTest::newRow("a folder for the words")
        << false << true << "wordlist7.txt" << QList<int>{} << reason("wordlist7.txt", EISDIR) << "";
    QTest::newRow("definitions stay") << true << true << "" << QList<int>{2} << reason("definitions7.txt", EIO) << "";
    QTest::newRow("words not put back")
        << true << true << "" << QList<int>{2, 3} << reason("definitions7.txt", EIO)
        << "wordlist7.txt could not be put back (" + io + "); it is now ";
}

void TestLessonPair::removesBothOrNeither()
{
    QFETCH(bool, words);
    QFETCH(bool, definitions);
    QFETCH(QString, folderInstead);
    QFETCH(QList<int>, failing);
    QFETCH(QString, reason);
    QFETCH(QString, note);
    LessonFolder folder;
    folder.writeLesson(6, "f");
    folder.writeLesson(7, "g", words, definitions);
    if (!folderInstead.isEmpty())
        QVERIFY(QDir().mkdir(folderInstead));
    const auto before = folderContents();

    FailingPair pair;
    pair.failingRenames = failing;
    LessonStore::Failure failure;
    QCOMPARE(pair.remove(7, failure), reason.isEmpty());
    QCOMPARE(QString::fromStdString(failure.reason), reason);
    QCOMPARE(QString::fromStdString(failure.note).left(note.size()), note);
    auto after = folderContents();
    if (reason.isEmpty()) {
        auto expected = before;
        expected.remove("wordlist7.txt");
        expected.remove("definitions7.txt");
        QCOMPARE(after, expected);
        QVERIFY(!pair.exists(7));
    } else if (note.isEmpty()) {
        QCOMPARE(failure.note, std::string());
        QCOMPARE(after, before);
    } else {
        const QString aside = QString::fromStdString(failure.note).mid(note.size()).chopped(1);
        QCOMPARE(after.take(aside), before["wordlist7.txt"]);
        auto rest = before;
        rest.remove("wordlist7.txt");
        QCOMPARE(after, rest);
    }
}

void TestLessonPair::readsWhatIsThere()
{
    LessonFolder folder;
    folder.write("wordlist7.txt", "one, two\nthree\n");
    LessonPair pair;
    Fields words = tagged("old"), definitions = tagged("old");
    LessonStore::Failure failure;
    QVERIFY(pair.read(7, words, definitions, failure));
    QCOMPARE(words, (Fields{"one", "two", "three"}));
    QCOMPARE(definitions, Fields{});

    QVERIFY(QDir().mkdir("definitions7.txt"));
    QVERIFY(!pair.read(7, words, definitions, failure));
    QCOMPARE(QString::fromStdString(failure.reason), reason("definitions7.txt", EISDIR));

    // A pipe with no writer is refused at once, not waited on.
    QVERIFY(QDir().rmdir("definitions7.txt"));
    QCOMPARE(::mkfifo("definitions7.txt", 0600), 0);
    QVERIFY(!pair.read(7, words, definitions, failure));
    QCOMPARE(QString::fromStdString(failure.reason), QString("definitions7.txt: Not a regular file"));
}

void TestLessonPair::refusingFolder()
{
    if (Unprivileged::needed()) {
        QVERIFY(Unprivileged::rerun());
        return;
    }
    LessonFolder folder;
    folder.writeLesson(7, "g");
    folder.writeLesson(8, "h");
    LessonPair pair;
    LessonStore::Failure failure;

    Fields words, definitions;
    QVERIFY(QFile::setPermissions("wordlist8.txt", {}));
    QVERIFY(!pair.read(8, words, definitions, failure));
    QCOMPARE(QString::fromStdString(failure.reason), reason("wordlist8.txt", EACCES));

    const QString path = QDir::currentPath();
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner));
    const auto before = folderContents();
    QVERIFY(!pair.write(7, tagged("w"), tagged("d"), failure));
    QCOMPARE(QString::fromStdString(failure.reason), reason("definitions7.txt", EACCES));
    QVERIFY(!pair.remove(7, failure));
    QCOMPARE(QString::fromStdString(failure.reason), reason("wordlist7.txt", EACCES));
    QCOMPARE(folderContents(), before);
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

QTEST_GUILESS_MAIN(TestLessonPair)
#include "tst_lessonpair.moc"
