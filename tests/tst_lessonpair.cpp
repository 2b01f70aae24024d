#include "LessonFile.h"
#include "LessonFileWriter.h"
#include "LessonFolder.h"
#include "LessonPair.h"
#include "OtherCopy.h"
#include "Unprivileged.h"
#include "WordlistRemover.h"
#include "WordlistSession.h"

#include <QtTest>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Fields = LessonStore::Fields;
using Outcome = LessonStore::Outcome;
using Stamp = LessonStore::Stamp;
using Call = LessonPair::Call;

Fields tagged(const std::string &tag)
{
    Fields fields;
    for (int k = 0; k < 10; ++k)
        fields[k] = tag + std::to_string(k + 1);
    return fields;
}

QByteArray lines(const std::string &tag)
{
    QByteArray bytes;
    for (const std::string &field : tagged(tag))
        bytes += QByteArray::fromStdString(field) + '\n';
    return bytes;
}

// A change stopped dead, as by a kill: nothing of the change runs after it.
struct Killed
{
};

// The pair with its system calls counted, and one of them failed or killed:
// the one counted stopAt, or the first of kind stopCall on stopPath.
class FailingPair : public LessonPair
{
public:
    int calls = 0;
    int stopAt = 0;
    Call stopCall{};
    std::string stopPath;
    int error = 0; // 0: kill
    QString stoppedPath;
    std::function<void(Call, const std::string &)> meanwhile;
    // Every call of this kind on the lock file fails with error.
    std::optional<Call> lockFault;

protected:
    int before(Call call, const std::string &path) override
    {
        if (meanwhile)
            meanwhile(call, path);
        if (lockFault == call && path == LessonPair::lockName)
            return error;
        const bool stop = ++calls == stopAt || (call == stopCall && path == stopPath);
        if (!stop)
            return 0;
        stopPath.clear();
        stoppedPath = QString::fromStdString(path);
        if (!error)
            throw Killed();
        return error;
    }
};

// The three changes, on lesson 7 of a folder that also holds lesson 6.
enum class Change { SaveOver, SaveNew, Delete };

void setUp(const LessonFolder &folder, Change change)
{
    folder.writeLesson(6, "f");
    if (change != Change::SaveNew)
        folder.writeLesson(7, "g");
}

Outcome run(LessonPair &pair, Change change, LessonStore::Failure &failure)
{
    if (change == Change::Delete)
        return pair.remove(7, failure);
    Stamp stamp;
    if (change == Change::SaveOver) {
        Fields words, definitions;
        pair.read(7, words, definitions, stamp, failure);
    }
    return pair.write(7, tagged("w"), tagged("d"), stamp, false, failure);
}

// The folder after a change of lesson 7 that did not happen, and one that did.
QMap<QString, QByteArray> before(Change change)
{
    QMap<QString, QByteArray> files = {{"wordlist6.txt", lines("fw")}, {"definitions6.txt", lines("fd")}};
    if (change != Change::SaveNew) {
        files["wordlist7.txt"] = lines("gw");
        files["definitions7.txt"] = lines("gd");
    }
    return files;
}

QMap<QString, QByteArray> after(Change change)
{
    QMap<QString, QByteArray> files = before(Change::SaveNew);
    if (change != Change::Delete) {
        files["wordlist7.txt"] = lines("w");
        files["definitions7.txt"] = lines("d");
    }
    return files;
}

// The folder's files but the lock, which may stay or not.
QMap<QString, QByteArray> unlocked()
{
    auto contents = folderContents();
    contents.remove(LessonPair::lockName);
    return contents;
}

// How many stopping points a change has, counted on a run that goes through.
int callsOf(Change change)
{
    LessonFolder folder;
    setUp(folder, change);
    FailingPair pair;
    LessonStore::Failure failure;
    run(pair, change, failure);
    return pair.calls;
}

void addStopRows()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<int>("stopAt");
    for (const auto &[change, name] : {std::pair{Change::SaveOver, "save over a pair"},
                                       std::pair{Change::SaveNew, "save of a new pair"},
                                       std::pair{Change::Delete, "delete"}}) {
        const int calls = callsOf(change);
        QVERIFY(calls > 10);
        for (int k = 1; k <= calls; ++k)
            QTest::addRow("%s, call %d of %d", name, k, calls) << change << k;
    }
}

// The adder of lesson 7, in an empty folder, while a program that takes no
// lock writes wordlist7.txt just before the adder renames its own there.
Outcome addWhileAnotherWrites(FailingPair &pair, const LessonFolder &folder, int *renameAt = nullptr)
{
    pair.meanwhile = [&](Call call, const std::string &path) {
        if (call == Call::Rename && path == "wordlist7.txt") {
            folder.write("wordlist7.txt", "theirs\n");
            if (renameAt)
                *renameAt = pair.calls + 1;
        }
    };
    LessonStore::Failure failure;
    Stamp none;
    return pair.write(7, tagged("w"), tagged("d"), none, false, failure);
}

// Runs body in a child process with little more address space than this one
// holds and a few seconds to live; true when it ended of itself, with 0.
bool inTightChild(const std::function<void()> &body)
{
    const pid_t child = ::fork();
    if (child == 0) {
        long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t limit = rlim_t(pages) * rlim_t(::sysconf(_SC_PAGESIZE)) + (rlim_t(256) << 20);
        const rlimit tight = {limit, limit};
        if (pages <= 0 || ::setrlimit(RLIMIT_AS, &tight) != 0)
            ::_exit(3);
        ::alarm(5);
        try {
            body();
        } catch (...) {
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

using Calls = std::vector<std::pair<Call, std::string>>;

// The index in calls of the first (or last) one of this kind on path, -1 for none.
int indexOf(const Calls &calls, Call call, const std::string &path, bool last = false)
{
    int found = -1;
    for (int k = 0; k < int(calls.size()); ++k) {
        if (calls[k] == std::pair(call, path)) {
            found = k;
            if (!last)
                break;
        }
    }
    return found;
}

// Whether the folder is synced between the calls at from and to.
bool folderSynced(const Calls &calls, int from, int to)
{
    for (int k = from + 1; k < to; ++k) {
        if (calls[k] == std::pair(Call::Sync, std::string(".")))
            return true;
    }
    return false;
}

} // namespace

Q_DECLARE_METATYPE(Change)
Q_DECLARE_METATYPE(LessonPair::Call)
Q_DECLARE_METATYPE(LessonStore::Outcome)

class TestLessonPair : public QObject
{
    Q_OBJECT

private slots:
    void writeReplacesBothAndNothingElse();
    void killedChangeIsWholeAfterRecovery_data();
    void killedChangeIsWholeAfterRecovery();
    void failedCallKeepsTheOldPairOrIsFinished_data();
    void failedCallKeepsTheOldPairOrIsFinished();
    void recoveryReadsOnlyWholeRecords_data();
    void recoveryReadsOnlyWholeRecords();
    void addKilledAfterALinkIsFinished();
    void recordNeverReachesOutsideTheFolder_data();
    void recordNeverReachesOutsideTheFolder();
    void recordOfNoRegularFileIsDropped_data();
    void recordOfNoRegularFileIsDropped();
    void anythingInTheRecordsPlaceIsDroppedAtOnce_data();
    void anythingInTheRecordsPlaceIsDroppedAtOnce();
    void syncsComeBeforeWhatTheyMakeLast_data();
    void syncsComeBeforeWhatTheyMakeLast();
    void recordThatCannotBeWrittenIsNamed_data();
    void recordThatCannotBeWrittenIsNamed();
    void earlierChangeThatCannotBeFinished();
    void editorsOwnUnfinishedSaveGoesOn();
    void writesOnlyOverWhatWasRead();
    void adderNeverReplaces_data();
    void adderNeverReplaces();
    void racingAddersSaveOnce();
    void takenBackAddNeverRollsForward_data();
    void takenBackAddNeverRollsForward();
    void removesWhatIsThere_data();
    void removesWhatIsThere();
    void readsWhatIsThere();
    void refusingFolder();
    void lockThatCannotBeHadRefuses_data();
    void lockThatCannotBeHadRefuses();
    void readsSeeWholePairs();
};

void TestLessonPair::writeReplacesBothAndNothingElse()
{
    LessonFolder folder;
    folder.writeLesson(6, "f");
    folder.writeLesson(7, "g");
    QCOMPARE(::chmod("wordlist7.txt", 0640), 0);

    LessonPair pair;
    LessonStore::Failure failure;
    Fields words, definitions;
    Stamp stamp;
    QVERIFY(pair.read(7, words, definitions, stamp, failure));
    QVERIFY(stamp != Stamp());
    QCOMPARE(pair.write(7, tagged("w"), tagged("d"), stamp, false, failure), Outcome::Done);
    Stamp none;
    QCOMPARE(pair.write(1, tagged("a"), tagged("b"), none, false, failure), Outcome::Done);

    // The stamp is the new pair's: a second save needs no question.
    Stamp read;
    QVERIFY(pair.read(7, words, definitions, read, failure));
    QVERIFY(read == stamp);
    QCOMPARE(words, tagged("w"));
    // The old file's permissions stay with the new one; no hidden file but the lock stays behind.
    struct stat info;
    QCOMPARE(::stat("wordlist7.txt", &info), 0);
    QCOMPARE(info.st_mode & 07777, 0640u);
    auto expected = after(Change::SaveOver);
    expected[LessonPair::lockName] = "";
    expected["wordlist.txt"] = lines("a");
    expected["definitions.txt"] = lines("b");
    QCOMPARE(folderContents(), expected);
    QVERIFY(pair.exists(1) && pair.exists(6) && pair.exists(7) && !pair.exists(8));
}

void TestLessonPair::killedChangeIsWholeAfterRecovery_data()
{
    addStopRows();
}

void TestLessonPair::killedChangeIsWholeAfterRecovery()
{
    QFETCH(Change, change);
    QFETCH(int, stopAt);
    LessonFolder folder;
    setUp(folder, change);

    FailingPair pair;
    pair.stopAt = stopAt;
    LessonStore::Failure failure;
    QVERIFY_THROWS_EXCEPTION(Killed, run(pair, change, failure));

    // A read before the next start sees one whole pair, as files hold it.
    Fields words, definitions;
    Stamp stamp;
    QVERIFY(LessonPair().read(7, words, definitions, stamp, failure));
    const auto fileOf = [](const Fields &fields) {
        return fields == Fields() ? QByteArray() : QByteArray::fromStdString(LessonFileWriter::format(fields));
    };
    const std::pair read(fileOf(words), fileOf(definitions));
    const auto pairIn = [](const QMap<QString, QByteArray> &files) {
        return std::pair(files.value("wordlist7.txt"), files.value("definitions7.txt"));
    };
    QVERIFY2(read == pairIn(before(change)) || read == pairIn(after(change)), read.first.left(12).constData());

    LessonPair().recover();
    const auto contents = unlocked();
    if (contents != after(change))
        QCOMPARE(contents, before(change));
}

void TestLessonPair::failedCallKeepsTheOldPairOrIsFinished_data()
{
    addStopRows();
}

void TestLessonPair::failedCallKeepsTheOldPairOrIsFinished()
{
    QFETCH(Change, change);
    QFETCH(int, stopAt);
    LessonFolder folder;
    setUp(folder, change);

    FailingPair pair;
    pair.stopAt = stopAt;
    pair.error = EIO;
    LessonStore::Failure failure;
    const Outcome outcome = run(pair, change, failure);
    if (outcome == Outcome::Done) {
        // Only the last syncs and clean-ups may fail unseen, and the change is made.
        LessonPair().recover();
        QCOMPARE(unlocked(), after(change));
        return;
    }
    QCOMPARE(outcome, Outcome::Failed);
    QCOMPARE(failure.error, EIO);
    const QString file = QString::fromStdString(failure.file);
    // A step of the record, its folder sync too, is told as the record's.
    QVERIFY2(file == pair.stoppedPath || (file == LessonPair::recordName && pair.stoppedPath == "."),
             qPrintable(file + " at " + pair.stoppedPath));
    if (!failure.unfinished) {
        // Told at once, with the old pair as it was and nothing left over.
        QCOMPARE(unlocked(), before(change));
        return;
    }
    // A recorded change: what holds the new text is named, and the next start finishes it.
    QCOMPARE(failure.hidden.empty(), change == Change::Delete);
    if (!failure.hidden.empty())
        QVERIFY(folderContents().contains(QString::fromStdString(failure.hidden)));
    LessonPair().recover();
    QCOMPARE(unlocked(), after(change));
}

void TestLessonPair::recoveryReadsOnlyWholeRecords_data()
{
    QTest::addColumn<QByteArray>("record");
    QTest::addColumn<bool>("finished");

    QTest::newRow("whole") << QByteArray("larkspan\nput .larkspan-aaaaaa definitions7.txt\n"
                                         "put .larkspan-bbbbbb wordlist7.txt\nend\n")
                           << true;
    QTest::newRow("cut short") << QByteArray("larkspan\nput .larkspan-aaaaaa definitions7.txt\nput .lark") << false;
    QTest::newRow("no end") << QByteArray("larkspan\nput .larkspan-aaaaaa definitions7.txt\n") << false;
    QTest::newRow("end cut") << QByteArray("larkspan\nput .larkspan-aaaaaa definitions7.txt\nen") << false;
    QTest::newRow("a file outside the lessons")
        << QByteArray("larkspan\nput .larkspan-aaaaaa ../definitions7.txt\nend\n") << false;
    QTest::newRow("a name not hidden") << QByteArray("larkspan\nput wordlist6.txt definitions7.txt\nend\n") << false;
    QTest::newRow("empty") << QByteArray() << false;
    // Whole in form, but longer than any record Larkspan writes.
    QTest::newRow("too long") << "larkspan\n" + QByteArray("put .larkspan-aaaaaa definitions7.txt\n").repeated(120)
            + "put .larkspan-bbbbbb wordlist7.txt\nend\n"
                              << false;
}

void TestLessonPair::recoveryReadsOnlyWholeRecords()
{
    QFETCH(QByteArray, record);
    QFETCH(bool, finished);
    LessonFolder folder;
    setUp(folder, Change::SaveOver);
    folder.write(".larkspan-aaaaaa", lines("d"));
    folder.write(".larkspan-bbbbbb", lines("w"));
    folder.write(".larkspan-stray1", "left by a kill");
    folder.write(LessonPair::recordName, record);

    LessonPair().recover();
    QCOMPARE(unlocked(), finished ? after(Change::SaveOver) : before(Change::SaveOver));
}

void TestLessonPair::addKilledAfterALinkIsFinished()
{
    // Where the folder cannot rename without replacing, an add links its
    // file into place and then removes the hidden name; killed in between.
    LessonFolder folder;
    setUp(folder, Change::SaveNew);
    folder.write(".larkspan-aaaaaa", lines("d"));
    folder.write(".larkspan-bbbbbb", lines("w"));
    QCOMPARE(::link(".larkspan-aaaaaa", "definitions7.txt"), 0);
    folder.write(LessonPair::recordName, "larkspan\nnew .larkspan-aaaaaa definitions7.txt\n"
                                         "new .larkspan-bbbbbb wordlist7.txt\nend\n");
    LessonPair().recover();
    QCOMPARE(unlocked(), after(Change::SaveNew));
}

void TestLessonPair::recordNeverReachesOutsideTheFolder_data()
{
    QTest::addColumn<QByteArray>("entry");

    // "@" stands for the folder above the lesson folder, named in full.
    QTest::newRow("put above") << QByteArray("put .larkspan-aaaaaa ../wordlist7.txt");
    QTest::newRow("put at a full path") << QByteArray("put .larkspan-aaaaaa @/wordlist7.txt");
    QTest::newRow("drop above") << QByteArray("drop ../definitions7.txt");
    QTest::newRow("drop at a full path") << QByteArray("drop @/definitions7.txt");
    QTest::newRow("a hidden file above") << QByteArray("put ../.larkspan-aaaaaa wordlist7.txt");
    QTest::newRow("a hidden file at a full path") << QByteArray("put @/.larkspan-aaaaaa wordlist7.txt");
}

void TestLessonPair::recordNeverReachesOutsideTheFolder()
{
    QFETCH(QByteArray, entry);
    LessonFolder above;
    above.writeLesson(7, "theirs");
    above.write(".larkspan-aaaaaa", "theirs too\n");
    QVERIFY(QDir().mkdir("lessons"));
    const auto outside = folderContents();

    QVERIFY(QDir::setCurrent("lessons"));
    above.write("lessons/.larkspan-aaaaaa", lines("d"));
    above.write("lessons/" + QString(LessonPair::recordName),
                "larkspan\n" + entry.replace('@', QFile::encodeName(above.path(""))) + "\nend\n");
    LessonPair().recover();
    QVERIFY(QDir::setCurrent(".."));
    QCOMPARE(folderContents(), outside);
}

void TestLessonPair::recordOfNoRegularFileIsDropped_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("a folder") << "folder";
    QTest::newRow("a link") << "link";
}

void TestLessonPair::recordOfNoRegularFileIsDropped()
{
    QFETCH(QString, kind);
    LessonFolder folder;
    setUp(folder, Change::SaveOver);
    folder.write(".larkspan-aaaaaa", lines("d"));
    if (kind == "folder")
        QVERIFY(QDir().mkdir(".larkspan-odd001"));
    else
        QCOMPARE(::symlink("wordlist6.txt", ".larkspan-odd001"), 0);
    folder.write(LessonPair::recordName, "larkspan\nput .larkspan-aaaaaa definitions7.txt\n"
                                         "put .larkspan-odd001 wordlist7.txt\nend\n");

    // No change writes such a record: it is damaged, and nothing of it is done.
    LessonPair pair;
    pair.recover();
    auto expected = before(Change::SaveOver);
    if (kind == "folder")
        expected[".larkspan-odd001"] = "(folder)";
    QCOMPARE(unlocked(), expected);

    // Nor does it hold up the next change.
    LessonStore::Failure failure;
    QCOMPARE(run(pair, Change::SaveOver, failure), Outcome::Done);
    expected.insert(after(Change::SaveOver));
    QCOMPARE(unlocked(), expected);
}

void TestLessonPair::anythingInTheRecordsPlaceIsDroppedAtOnce_data()
{
    QTest::addColumn<QString>("kind");

    QTest::newRow("a sparse file of 1 GiB") << "huge";
    QTest::newRow("a pipe") << "pipe";
    QTest::newRow("a folder") << "folder";
}

void TestLessonPair::anythingInTheRecordsPlaceIsDroppedAtOnce()
{
    QFETCH(QString, kind);
    LessonFolder folder;
    setUp(folder, Change::SaveOver);
    folder.write(".larkspan-aaaaaa", lines("d"));
    if (kind == "huge") {
        folder.write(LessonPair::recordName, "larkspan\nput .larkspan-aaaaaa definitions7.txt\n");
        QCOMPARE(::truncate(LessonPair::recordName, off_t(1) << 30), 0);
    } else if (kind == "pipe") {
        QCOMPARE(::mkfifo(LessonPair::recordName, 0600), 0);
    } else {
        QVERIFY(QDir().mkdir(LessonPair::recordName));
    }

    // Reading such a record whole would take more memory, or more time, than
    // the child is given.
    QVERIFY(inTightChild([] { LessonPair().recover(); }));
    auto expected = before(Change::SaveOver);
    if (kind == "folder")
        expected[LessonPair::recordName] = "(folder)";
    QCOMPARE(unlocked(), expected);
}

void TestLessonPair::syncsComeBeforeWhatTheyMakeLast_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<bool>("recovery");
    QTest::addColumn<int>("newFiles");

    QTest::newRow("save over a pair") << Change::SaveOver << false << 2;
    QTest::newRow("save of a new pair") << Change::SaveNew << false << 2;
    QTest::newRow("delete") << Change::Delete << false << 0;
    QTest::newRow("recovery of a killed save") << Change::SaveOver << true << 0;
}

void TestLessonPair::syncsComeBeforeWhatTheyMakeLast()
{
    QFETCH(Change, change);
    QFETCH(bool, recovery);
    QFETCH(int, newFiles);
    LessonFolder folder;
    setUp(folder, change);
    FailingPair pair;
    Calls calls;
    pair.meanwhile = [&](Call call, const std::string &path) { calls.emplace_back(call, path); };
    if (recovery) {
        folder.write(".larkspan-aaaaaa", lines("d"));
        folder.write(".larkspan-bbbbbb", lines("w"));
        folder.write(LessonPair::recordName, "larkspan\nput .larkspan-aaaaaa definitions7.txt\n"
                                             "put .larkspan-bbbbbb wordlist7.txt\nend\n");
        pair.recover();
    } else {
        LessonStore::Failure failure;
        QCOMPARE(run(pair, change, failure), Outcome::Done);
    }
    QCOMPARE(unlocked(), after(change));

    // The lesson files' renames or deletes, and the record's making and removal.
    int first = -1, last = -1;
    for (int k = 0; k < int(calls.size()); ++k) {
        const auto &[call, path] = calls[k];
        if ((call == Call::Rename || call == Call::Unlink) && path[0] != '.') {
            last = k;
            if (first < 0)
                first = k;
        }
    }
    QVERIFY(first >= 0);
    const int opened = indexOf(calls, Call::Open, LessonPair::recordName);
    const int synced = indexOf(calls, Call::Sync, LessonPair::recordName);
    const int removed = indexOf(calls, Call::Unlink, LessonPair::recordName, true);

    // Each new file is on disk before the record names it.
    int syncedFiles = 0;
    for (int k = 0; k < int(calls.size()); ++k) {
        const auto &[call, path] = calls[k];
        if (call == Call::Sync && path[0] != '.') {
            ++syncedFiles;
            QVERIFY2(k < opened, path.c_str());
        }
    }
    QCOMPARE(syncedFiles, newFiles);
    // The record, and its name in the folder, before any lesson file changes.
    if (!recovery) {
        QVERIFY(opened >= 0 && opened < synced && synced < first);
        QVERIFY(folderSynced(calls, synced, first));
    }
    // The lesson files' new names, or their going, before the record goes.
    QVERIFY(last < removed);
    QVERIFY(folderSynced(calls, last, removed));
}

void TestLessonPair::recordThatCannotBeWrittenIsNamed_data()
{
    QTest::addColumn<Change>("change");

    QTest::newRow("save") << Change::SaveOver;
    QTest::newRow("delete") << Change::Delete;
}

void TestLessonPair::recordThatCannotBeWrittenIsNamed()
{
    QFETCH(Change, change);
    LessonFolder folder;
    setUp(folder, change);
    QVERIFY(QDir().mkdir(LessonPair::recordName));

    LessonPair pair;
    LessonStore::Failure failure;
    QCOMPARE(run(pair, change, failure), Outcome::Failed);
    QCOMPARE(failure.file, std::string(LessonPair::recordName));
    QCOMPARE(failure.error, EISDIR);
    QVERIFY(!failure.unfinished);
    auto expected = before(change);
    expected[LessonPair::recordName] = "(folder)";
    QCOMPARE(unlocked(), expected);
}

void TestLessonPair::earlierChangeThatCannotBeFinished()
{
    LessonFolder folder;
    folder.writeLesson(3, "c");
    folder.writeLesson(7, "g");
    // A save of Wordlist 3 killed once it was recorded, and then a folder
    // where its definitions go.
    {
        FailingPair killed;
        killed.stopCall = Call::Rename;
        killed.stopPath = "definitions3.txt";
        LessonStore::Failure failure;
        Stamp stamp;
        Fields words, definitions;
        QVERIFY(killed.read(3, words, definitions, stamp, failure));
        QVERIFY_THROWS_EXCEPTION(Killed, killed.write(3, tagged("w"), tagged("d"), stamp, false, failure));
    }
    QVERIFY(QFile::remove("definitions3.txt") && QDir().mkdir("definitions3.txt"));

    LessonPair pair;
    WordlistSession editor(WordlistSession::Kind::Editor, pair);
    editor.nextWord("Wordlist 7", "", "");
    for (int k = 0; k < 9; ++k)
        editor.nextWord("Wordlist 7", "new", "d");
    const QString why = "an earlier change to Wordlist 3 could not be finished (definitions3.txt: Is a directory). "
                        "Larkspan tries that change again at the next save, delete or start in this folder.";
    WordlistSession::Reply reply = editor.nextWord("Wordlist 7", "last", "d");
    QCOMPARE(QString::fromStdString(reply.message), "Wordlist 7 could not be saved: " + why);
    QVERIFY(!reply.fill);
    QCOMPARE(editor.taken(), 9);

    WordlistRemover remover(pair);
    remover.deleteClicked("Wordlist 7");
    QCOMPARE(QString::fromStdString(remover.answer(true).message), "Wordlist 7 could not be deleted: " + why);
    QCOMPARE(folderContents()["wordlist7.txt"], lines("gw"));

    // Once the folder is gone, the same click finishes that change and makes this one.
    QVERIFY(QDir().rmdir("definitions3.txt"));
    reply = editor.nextWord("Wordlist 7", "last", "d");
    QCOMPARE(QString::fromStdString(reply.message), QString("Wordlist 7 was saved."));
    QCOMPARE(folderContents()["definitions3.txt"], lines("d"));
    QCOMPARE(folderContents()["wordlist3.txt"], lines("w"));
}

void TestLessonPair::editorsOwnUnfinishedSaveGoesOn()
{
    LessonFolder folder;
    setUp(folder, Change::SaveOver);
    FailingPair pair;
    pair.stopCall = Call::Rename;
    pair.stopPath = "wordlist7.txt";
    pair.error = EIO;
    WordlistSession editor(WordlistSession::Kind::Editor, pair);
    editor.nextWord("Wordlist 7", "", "");
    for (int k = 0; k < 9; ++k)
        editor.nextWord("Wordlist 7", tagged("w")[k], tagged("d")[k]);
    const QString message = QString::fromStdString(editor.nextWord("Wordlist 7", "w10", "d10").message);
    const QStringList left = folderContents().keys().filter(QRegularExpression("^\\.larkspan-.{6}$"));
    QCOMPARE(left.size(), 1);
    const QString hidden = left.front();
    QCOMPARE(message, "Wordlist 7 could not be saved (wordlist7.txt: Input/output error). Larkspan finishes this "
                      "change at the next save, delete or start in this folder; until then the new wordlist7.txt is "
                          + hidden + ".");

    // The next Next Word finishes the editor's own change, and saves again
    // without asking about it.
    const WordlistSession::Reply reply = editor.nextWord("Wordlist 7", "w10", "d10");
    QVERIFY(reply.question.empty());
    QCOMPARE(QString::fromStdString(reply.message), QString("Wordlist 7 was saved."));
    QCOMPARE(unlocked(), after(Change::SaveOver));
}

void TestLessonPair::writesOnlyOverWhatWasRead()
{
    LessonFolder folder;
    folder.writeLesson(7, "g");
    LessonPair first, second;
    LessonStore::Failure failure;
    Fields words, definitions;
    Stamp firstStamp, secondStamp;
    QVERIFY(first.read(7, words, definitions, firstStamp, failure));
    QVERIFY(second.read(7, words, definitions, secondStamp, failure));

    // Two editors of one wordlist: the second finds it changed and writes nothing.
    QCOMPARE(first.write(7, tagged("w"), tagged("d"), firstStamp, false, failure), Outcome::Done);
    const Stamp stale = secondStamp;
    QCOMPARE(second.write(7, tagged("x"), tagged("y"), secondStamp, false, failure), Outcome::Changed);
    QVERIFY(secondStamp == stale);
    QCOMPARE(folderContents()["wordlist7.txt"], lines("w"));

    // A change in place by another program, with the same size, counts too.
    folder.write("definitions7.txt", lines("e"));
    QCOMPARE(first.write(7, tagged("v"), tagged("u"), firstStamp, false, failure), Outcome::Changed);
    QCOMPARE(folderContents()["definitions7.txt"], lines("e"));
    // So does a file replaced by one of the same size and time, as rsync -a does.
    QVERIFY(first.read(7, words, definitions, firstStamp, failure));
    struct stat old;
    QCOMPARE(::stat("definitions7.txt", &old), 0);
    folder.write("definitions7.new", lines("f"));
    const timespec times[2] = {old.st_atim, old.st_mtim};
    QCOMPARE(::utimensat(AT_FDCWD, "definitions7.new", times, 0), 0);
    QCOMPARE(::rename("definitions7.new", "definitions7.txt"), 0);
    QCOMPARE(first.write(7, tagged("v"), tagged("u"), firstStamp, false, failure), Outcome::Changed);
    QCOMPARE(folderContents()["definitions7.txt"], lines("f"));
    // So does a pair that is gone.
    QVERIFY(QFile::remove("wordlist7.txt") && QFile::remove("definitions7.txt"));
    QCOMPARE(first.write(7, tagged("v"), tagged("u"), firstStamp, false, failure), Outcome::Changed);
    QVERIFY(!first.exists(7));

    // Told to, it writes over whatever is there.
    QCOMPARE(second.write(7, tagged("x"), tagged("y"), secondStamp, true, failure), Outcome::Done);
    QCOMPARE(folderContents()["wordlist7.txt"], lines("x"));
}

void TestLessonPair::adderNeverReplaces_data()
{
    QTest::addColumn<QString>("appearing");

    QTest::newRow("before the check") << "";
    QTest::newRow("definitions, after the check") << "definitions7.txt";
    QTest::newRow("words, after the check") << "wordlist7.txt";
}

void TestLessonPair::adderNeverReplaces()
{
    QFETCH(QString, appearing);
    LessonFolder folder;
    if (appearing.isEmpty())
        folder.write("wordlist7.txt", "theirs\n");
    // A program that takes no lock puts a file there just before it is renamed into place.
    FailingPair pair;
    pair.meanwhile = [&](Call call, const std::string &path) {
        if (call == Call::Rename && QString::fromStdString(path) == appearing)
            folder.write(appearing, "theirs\n");
    };
    LessonStore::Failure failure;
    Stamp none;
    QCOMPARE(pair.write(7, tagged("w"), tagged("d"), none, false, failure), Outcome::Changed);
    QMap<QString, QByteArray> expected = {{appearing.isEmpty() ? "wordlist7.txt" : appearing, "theirs\n"},
                                          {LessonPair::lockName, ""}};
    QCOMPARE(folderContents(), expected);
}

void TestLessonPair::racingAddersSaveOnce()
{
    LessonFolder folder;
    for (int round = 0; round < 30; ++round) {
        std::atomic<int> ready{0};
        Outcome outcomes[2];
        const auto adder = [&](int k) {
            LessonPair pair;
            LessonStore::Failure failure;
            Stamp none;
            const std::string tag(1, char('a' + k));
            ++ready;
            while (ready < 2) {
            }
            outcomes[k] = pair.write(7, tagged(tag + "w"), tagged(tag + "d"), none, false, failure);
        };
        std::thread one(adder, 0), other(adder, 1);
        one.join();
        other.join();
        QCOMPARE(int(outcomes[0] == Outcome::Done) + int(outcomes[1] == Outcome::Done), 1);
        QCOMPARE(int(outcomes[0] == Outcome::Changed) + int(outcomes[1] == Outcome::Changed), 1);
        const std::string winner = outcomes[0] == Outcome::Done ? "a" : "b";
        auto contents = folderContents();
        QCOMPARE(contents.take("wordlist7.txt"), lines(winner + "w"));
        QCOMPARE(contents.take("definitions7.txt"), lines(winner + "d"));
        QCOMPARE(contents.keys(), QStringList{LessonPair::lockName});
        QVERIFY(QFile::remove("wordlist7.txt") && QFile::remove("definitions7.txt"));
    }
}

void TestLessonPair::takenBackAddNeverRollsForward_data()
{
    QTest::addColumn<int>("stopAt");
    QTest::addColumn<int>("error");

    LessonFolder folder;
    FailingPair pair;
    int renameAt = 0;
    QCOMPARE(addWhileAnotherWrites(pair, folder, &renameAt), Outcome::Changed);
    QVERIFY(renameAt > 0 && pair.calls > renameAt);
    // From the rename that finds their file on.
    for (int k = renameAt; k <= pair.calls; ++k) {
        QTest::addRow("killed at call %d of %d", k, pair.calls) << k << 0;
        QTest::addRow("failed at call %d of %d", k, pair.calls) << k << EIO;
    }
}

void TestLessonPair::takenBackAddNeverRollsForward()
{
    QFETCH(int, stopAt);
    QFETCH(int, error);
    LessonFolder folder;
    FailingPair pair;
    pair.stopAt = stopAt;
    pair.error = error;
    // The adder finds the other program's file and takes its change back,
    // or fails at the rename that would have found it.
    if (error)
        QVERIFY(addWhileAnotherWrites(pair, folder) != Outcome::Done);
    else
        QVERIFY_THROWS_EXCEPTION(Killed, addWhileAnotherWrites(pair, folder));

    LessonPair().recover();
    auto contents = unlocked();
    QCOMPARE(contents.take("wordlist7.txt"), QByteArray("theirs\n"));
    // Its own first file may be left, when the change was stopped before its
    // undo; nothing else of it.
    contents.remove("definitions7.txt");
    QCOMPARE(contents, (QMap<QString, QByteArray>()));
}

void TestLessonPair::removesWhatIsThere_data()
{
    QTest::addColumn<bool>("words");
    QTest::addColumn<bool>("definitions");
    QTest::addColumn<QString>("folderInstead");
    QTest::addColumn<Outcome>("outcome");

    QTest::newRow("both") << true << true << "" << Outcome::Done;
    QTest::newRow("words only") << true << false << "" << Outcome::Done;
    QTest::newRow("definitions only") << false << true << "" << Outcome::Done;
    QTest::newRow("neither") << false << false << "" << Outcome::Changed;
    QTest::newRow("a folder for the definitions") << true << false << "definitions7.txt" << Outcome::Failed;
    QTest::newRow("a folder for the words") << false << true << "wordlist7.txt" << Outcome::Failed;
}

void TestLessonPair::removesWhatIsThere()
{
    QFETCH(bool, words);
    QFETCH(bool, definitions);
    QFETCH(QString, folderInstead);
    QFETCH(Outcome, outcome);
    LessonFolder folder;
    folder.writeLesson(6, "f");
    folder.writeLesson(7, "g", words, definitions);
    if (!folderInstead.isEmpty())
        QVERIFY(QDir().mkdir(folderInstead));
    auto expected = folderContents();
    expected[LessonPair::lockName] = "";

    LessonPair pair;
    LessonStore::Failure failure;
    QCOMPARE(pair.remove(7, failure), outcome);
    if (outcome == Outcome::Failed) {
        QCOMPARE(QString::fromStdString(failure.file), folderInstead);
        QCOMPARE(failure.error, EISDIR);
    } else {
        expected.remove("wordlist7.txt");
        expected.remove("definitions7.txt");
    }
    QCOMPARE(folderContents(), expected);
}

void TestLessonPair::readsWhatIsThere()
{
    LessonFolder folder;
    folder.write("wordlist7.txt", "one, two\nthree\n");
    LessonPair pair;
    Fields words = tagged("old"), definitions = tagged("old");
    Stamp stamp;
    LessonStore::Failure failure;
    QVERIFY(pair.read(7, words, definitions, stamp, failure));
    QCOMPARE(words, (Fields{"one", "two", "three"}));
    QCOMPARE(definitions, Fields{});

    // A file that stops part-way is a failure, not blank entries.
    folder.write("definitions7.txt", "short\n" + QByteArray(LessonFile::longestField + 1, 'x') + "\nnext\n");
    QVERIFY(!pair.read(7, words, definitions, stamp, failure));
    QCOMPARE(failure.file, std::string("definitions7.txt"));
    QCOMPARE(failure.error, LessonFile::fieldTooLong);

    QVERIFY(QFile::remove("definitions7.txt") && QDir().mkdir("definitions7.txt"));
    QVERIFY(!pair.read(7, words, definitions, stamp, failure));
    QCOMPARE(failure.error, EISDIR);

    // A pipe with no writer is refused at once, not waited on.
    QVERIFY(QDir().rmdir("definitions7.txt"));
    QCOMPARE(::mkfifo("definitions7.txt", 0600), 0);
    QVERIFY(!pair.read(7, words, definitions, stamp, failure));
    QCOMPARE(failure.error, LessonFile::notRegular);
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
    Stamp stamp;
    QVERIFY(QFile::setPermissions("wordlist8.txt", {}));
    QVERIFY(!pair.read(8, words, definitions, stamp, failure));
    QCOMPARE(failure.file, std::string("wordlist8.txt"));
    QCOMPARE(failure.error, EACCES);

    // A read-only folder: a save names the lesson file it could not make, a
    // delete the record, and recovery leaves a hidden file it cannot remove.
    folder.write(".larkspan-stray1", "left by a kill");
    QVERIFY(pair.read(7, words, definitions, stamp, failure));
    const QString path = QDir::currentPath();
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ExeOwner));
    const auto before = folderContents();
    QCOMPARE(pair.write(7, tagged("w"), tagged("d"), stamp, false, failure), Outcome::Failed);
    QCOMPARE(failure.file, std::string("definitions7.txt"));
    QCOMPARE(failure.error, EACCES);
    QCOMPARE(pair.remove(7, failure), Outcome::Failed);
    QCOMPARE(failure.file, std::string(LessonPair::recordName));
    QCOMPARE(failure.error, EACCES);
    pair.recover();
    QCOMPARE(folderContents(), before);
    // With no lock file, nothing can change the pair there: it reads as ever.
    QVERIFY(pair.read(7, words, definitions, stamp, failure));
    QCOMPARE(words, tagged("gw"));
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    // A lock file that is there but cannot be opened may be held: no change
    // goes on without it, and no read.
    folder.write(LessonPair::lockName, "");
    QVERIFY(QFile::setPermissions(LessonPair::lockName, {}));
    QCOMPARE(pair.write(7, tagged("w"), tagged("d"), stamp, false, failure), Outcome::Failed);
    QCOMPARE(failure.file, std::string(LessonPair::lockName));
    QCOMPARE(failure.error, EACCES);
    QCOMPARE(pair.remove(7, failure), Outcome::Failed);
    QCOMPARE(failure.file, std::string(LessonPair::lockName));
    QVERIFY(!pair.read(7, words, definitions, stamp, failure));
    QCOMPARE(failure.file, std::string(LessonPair::lockName));
    QCOMPARE(failure.error, EACCES);
    QCOMPARE(folderContents()["wordlist7.txt"], lines("gw"));
}

void TestLessonPair::lockThatCannotBeHadRefuses_data()
{
    QTest::addColumn<bool>("held");
    QTest::addColumn<Call>("call");
    QTest::addColumn<int>("error");

    QTest::newRow("held by another program") << true << Call::Open << int(LessonStore::lockBusy);
    QTest::newRow("lock file cannot be opened") << false << Call::Open << EACCES;
    QTest::newRow("lock file cannot be made") << false << Call::Open << ENOSPC;
    QTest::newRow("lock cannot be taken") << false << Call::Lock << ENOLCK;
}

void TestLessonPair::lockThatCannotBeHadRefuses()
{
    QFETCH(bool, held);
    QFETCH(Call, call);
    QFETCH(int, error);
    LessonFolder folder;
    setUp(folder, Change::SaveOver);
    LessonStore::Failure failure;
    Fields words, definitions;
    Stamp stamp;
    QVERIFY(LessonPair().read(7, words, definitions, stamp, failure));
    folder.write(".larkspan-stray1", "left by a kill");
    std::optional<OtherCopy::HeldLock> lock;
    if (held)
        lock.emplace();
    const auto before = unlocked();

    // Each way in, all at once so that their waits overlap: a save, a
    // delete, a read and the clean-up at start; each gives whether it was
    // refused.
    const std::function<bool(FailingPair &, LessonStore::Failure &)> ways[] = {
        [&](FailingPair &pair, LessonStore::Failure &f) {
            Stamp shown = stamp;
            return pair.write(7, tagged("w"), tagged("d"), shown, false, f) == Outcome::Failed;
        },
        [](FailingPair &pair, LessonStore::Failure &f) { return pair.remove(7, f) == Outcome::Failed; },
        [](FailingPair &pair, LessonStore::Failure &f) {
            Fields w, d;
            Stamp s;
            return !pair.read(7, w, d, s, f);
        },
        [](FailingPair &pair, LessonStore::Failure &) {
            pair.recover();
            return false;
        },
    };
    struct Result
    {
        bool refused = false;
        LessonStore::Failure failure;
        qint64 took = 0;
    };
    Result results[std::size(ways)];
    std::vector<std::thread> threads;
    for (std::size_t k = 0; k < std::size(ways); ++k) {
        threads.emplace_back([&, k] {
            FailingPair pair;
            if (!held) {
                pair.lockFault = call;
                pair.error = error;
            }
            QElapsedTimer clock;
            clock.start();
            results[k].refused = ways[k](pair, results[k].failure);
            results[k].took = clock.elapsed();
        });
    }
    for (std::thread &thread : threads)
        thread.join();

    const qint64 wait = std::chrono::milliseconds(LessonPair::lockWait).count();
    for (const Result &result : results) {
        // A held lock is waited for, but only so long; a lock that cannot be had at all, not at all.
        QVERIFY2(result.took <= (held ? wait + 2000 : wait / 2), qPrintable(QString::number(result.took)));
        if (held)
            QVERIFY2(result.took >= wait - 100, qPrintable(QString::number(result.took)));
    }
    for (const Result &change : {results[0], results[1]}) {
        QVERIFY(change.refused);
        QCOMPARE(change.failure.file, std::string(LessonPair::lockName));
        QCOMPARE(change.failure.error, error);
        QVERIFY(!change.failure.unfinished);
    }
    // Reads take the lock shared and never through the changes' calls.
    QCOMPARE(results[2].refused, held);
    if (held)
        QCOMPARE(results[2].failure.error, error);
    QCOMPARE(unlocked(), before);

    // What the start could not clean up, the next change does.
    lock.reset();
    QCOMPARE(LessonPair().write(7, tagged("w"), tagged("d"), stamp, false, failure), Outcome::Done);
    QCOMPARE(unlocked(), after(Change::SaveOver));
}

void TestLessonPair::readsSeeWholePairs()
{
    LessonFolder folder;
    folder.writeLesson(7, "a");
    LessonPair pair;
    const QString mixed = OtherCopy::mixedWhileSaving(7, [&pair] {
        Fields words, definitions;
        Stamp stamp;
        LessonStore::Failure failure;
        if (!pair.read(7, words, definitions, stamp, failure))
            words = {};
        return std::pair(words, definitions);
    });
    QVERIFY2(mixed.isEmpty(), qPrintable(mixed));
}

QTEST_GUILESS_MAIN(TestLessonPair)
#include "tst_lessonpair.moc"
