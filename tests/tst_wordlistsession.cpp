/*
 * Drives WordlistSession, as adder and as editor, and WordlistRemover against Store, an in-memory
 * LessonStore. Store keeps each lesson's ten words and ten definitions, counts changes to build
 * the stamp, and has switches that make read, write or remove fail. A session takes one entry per
 * nextWord and writes once the tenth is taken. The editor reads a wordlist when a name is given
 * and compares stamps before saving. A Reply may carry a question; the next call to answer settles
 * it, and an answer with nothing pending does nothing. Each test checks the Reply fields (message,
 * question, fill, rename, word, definition) and what the store then holds.
 */
#include "WordlistRemover.h"
#include "WordlistSession.h"

#include <QtTest>

#include <cerrno>
#include <map>

using Kind = WordlistSession::Kind;
using Fields = LessonStore::Fields;
Q_DECLARE_METATYPE(Kind)

namespace {

// tagged("g") gives "g1" to "g10"; add(7, "g") therefore stores words "gw1" to "gw10" and
// definitions "gd1" to "gd10".
Fields tagged(const std::string &tag)
{
    Fields fields;
    for (int k = 0; k < 10; ++k)
        fields[k] = tag + std::to_string(k + 1);
    return fields;
}

// Lessons held in memory, each change counted in its stamp, with reads,
// writes and deletes that fail on demand.
class Store : public LessonStore
{
public:
    // Maps a lesson number to its pair of words and definitions.
    std::map<int, std::pair<Fields, Fields>> lessons;
    // Counts adds and writes per lesson. Remove leaves the count alone, so a lesson that is
    // deleted and added again never gets back an old stamp.
    std::map<int, int> changes;
    // The one lesson whose read fails; 0 names no lesson, since lessons start at 1.
    int unreadable = 0;
    // Reported in the read failure; the default EACCES appears in the messages as "Permission
    // denied".
    int readError = EACCES;
    // Any nonzero error makes every write fail with this failure.
    Failure writeFailure;
    Failure removeFailure;
    // Counts successful writes only; tests check that it stays 0 where nothing may be saved.
    int writes = 0;

    void add(int lesson, const std::string &tag)
    {
        lessons[lesson] = {tagged(tag + "w"), tagged(tag + "d")};
        ++changes[lesson];
    }

    // An existing lesson gets {1, changes}; a missing one gets a default Stamp. A wordlist deleted
    // after it was read therefore no longer matches the stamp the session holds.
    Stamp stampOf(int lesson)
    {
        Stamp stamp;
        if (exists(lesson))
            stamp.values = {1, changes[lesson]};
        return stamp;
    }

    bool exists(int lesson) override { return lessons.count(lesson); }

    bool read(int lesson, Fields &words, Fields &definitions, Stamp &stamp, Failure &failure) override
    {
        // Only the lesson named by unreadable fails, and its failure names the file
        // "wordlistN.txt".
        if (lesson == unreadable) {
            failure = {"wordlist" + std::to_string(lesson) + ".txt", readError};
            return false;
        }
        words = lessons.at(lesson).first;
        definitions = lessons.at(lesson).second;
        // The stamp handed out here is what a later write compares against.
        stamp = stampOf(lesson);
        return true;
    }

    Outcome write(int lesson, const Fields &words, const Fields &definitions, Stamp &stamp, bool overChanges,
                  Failure &failure) override
    {
        // Unless overChanges is set, a stale stamp is refused. For example, add(7) gives {1,1}; a
        // second add makes it {1,2}, so a write still holding {1,1} returns Changed.
        if (!overChanges && stamp != stampOf(lesson))
            return Outcome::Changed;
        // The stamp check comes first, so a stale write reports Changed even when writeFailure is
        // set.
        if (writeFailure.error) {
            failure = writeFailure;
            return Outcome::Failed;
        }
        ++writes;
        lessons[lesson] = {words, definitions};
        ++changes[lesson];
        // Updating the caller's stamp lets that session's next save pass the check without a
        // question.
        stamp = stampOf(lesson);
        return Outcome::Done;
    }

    Outcome remove(int lesson, Failure &failure) override
    {
        if (removeFailure.error) {
            failure = removeFailure;
            return Outcome::Failed;
        }
        // erase gives 1 for a lesson it removed (Done) and 0 for one already gone (Changed).
        return lessons.erase(lesson) ? Outcome::Done : Outcome::Changed;
    }
};

using Reply = WordlistSession::Reply;

QString said(const Reply &reply)
{
    return QString::fromStdString(reply.message);
}

} // namespace

class TestWordlistSession : public QObject
{
    Q_OBJECT

private slots:
    void refusals_data();
    void refusals();
    void entryText_data();
    void entryText();
    void adderKeepsEntriesUnderAnyName();
    void failedWriteKeepsNineEntries();
    void editorGoesRoundAndKeepsWhatTheFileHolds();
    void editorAsksBeforeDropping_data();
    void editorAsksBeforeDropping();
    void editorTellsAnUnreadableFile();
    void editorShowsTheSameNameAfresh();
    void editorAsksBeforeSavingOverChanges_data();
    void editorAsksBeforeSavingOverChanges();
    void remover_data();
    void remover();
};

// Each case is added once for the adder, on the absent Wordlist 9, and once for the editor, on the
// stored Wordlist 7. An empty message means the entry is taken.
void TestWordlistSession::refusals_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("word");
    QTest::addColumn<QString>("definition");
    QTest::addColumn<QString>("message");

    const QString badName = "Please type a wordlist name from Wordlist 1 to Wordlist 30.";
    const QString leading = " cannot begin with a double quote (\").";
    const QString needing =
        " that holds a comma, or begins or ends with a blank or a tab, cannot hold a double quote (\").";
    for (Kind kind : {Kind::Adder, Kind::Editor}) {
        const char *who = kind == Kind::Adder ? "adder" : "editor";
        const QString lesson = kind == Kind::Adder ? "Wordlist 9" : "Wordlist 7";
        for (const char *bad : {"", "Wordlist", "../x", "Wordlist 0", "Wordlist 31", "Wordlist 07", "wordlist7.txt"})
            QTest::addRow("%s, name \"%s\"", who, bad) << kind << bad << "w" << "d" << badName;
        QTest::addRow("%s, empty word", who) << kind << lesson << "" << "d" << "Please type a word.";
        // Blanks, tabs and a no-break space alone count as no word.
        QTest::addRow("%s, blank word", who) << kind << lesson << " \t\u00a0" << "d" << "Please type a word.";
        QTest::addRow("%s, empty definition", who) << kind << lesson << "w" << "" << "Please type a definition.";
        // Entry text drops the line breaks at both ends, which leaves a single blank, and a blank
        // alone counts as no definition.
        QTest::addRow("%s, line breaks only", who) << kind << lesson << "w" << "\n \r\n" << "Please type a definition.";
        QTest::addRow("%s, word begins with a quote", who) << kind << lesson << "\"hi\"" << "d" << "A word" + leading;
        QTest::addRow("%s, definition begins with a quote", who)
            << kind << lesson << "w" << "\"Hi,\" she said" << "A definition" + leading;
        QTest::addRow("%s, quote and comma", who) << kind << lesson << "w" << "say \"hi\", go" << "A definition" + needing;
        QTest::addRow("%s, quote and leading blank", who) << kind << lesson << " say \"hi\"" << "d" << "A word" + needing;
        QTest::addRow("%s, quote and trailing tab", who) << kind << lesson << "w" << "say \"hi\"\t" << "A definition" + needing;
        QTest::addRow("%s, definition too long", who)
            << kind << lesson << "w" << QString(65537, 'd') << "A definition cannot be longer than 65,536 bytes.";
        // Each of these characters takes two bytes in UTF-8: 32769 of them make 65538 bytes, so
        // the limit counts bytes, not characters.
        QTest::addRow("%s, word too long in bytes", who)
            << kind << lesson << QString(32769, QChar(0xE9)) << "d" << "A word cannot be longer than 65,536 bytes.";
        // Taken: what the file gives back exactly.
        QTest::addRow("%s, quotes inside", who) << kind << lesson << "say \"hi\"" << "a 12\" record" << "";
        // No quote inside, so the comma and the outer blanks only mean the writer quotes the
        // field.
        QTest::addRow("%s, comma and blanks", who) << kind << lesson << " a, b " << "\tc, d" << "";
        // The leading line break is dropped first, so the quote ends up first only as "say", not
        // as a leading quote, and the field is Stored.
        QTest::addRow("%s, quote after a leading line break", who) << kind << lesson << "w" << "\nsay \"hi\"" << "";
        // Dropping the outer line breaks leaves exactly 65536 bytes, the limit.
        QTest::addRow("%s, longest, line breaks aside", who) << kind << lesson << "w" << "\n" + QString(65536, 'd') + "\n" << "";
    }
    // "wordlist7" names the stored lesson 7; the message gives the name in its usual form.
    QTest::newRow("adder, name taken") << Kind::Adder << "wordlist7" << "w" << "d"
                                       << "Wordlist 7 already exists. Please type another wordlist name.";
    QTest::newRow("editor, no such wordlist") << Kind::Editor << "Wordlist 9" << "w" << "d" << "Sorry No Such Wordlist.";
}

void TestWordlistSession::refusals()
{
    QFETCH(Kind, kind);
    QFETCH(QString, name);
    QFETCH(QString, word);
    QFETCH(QString, definition);
    QFETCH(QString, message);
    Store store;
    store.add(7, "g");
    // Kept to prove that neither a refusal nor a single taken entry changes the store.
    const auto before = store.lessons;
    WordlistSession session(kind, store);
    // The editor shows the wordlist at the first Next Word, taking nothing.
    if (kind == Kind::Editor && name == "Wordlist 7")
        QCOMPARE(session.nextWord(name.toStdString(), "", "").word, std::string("gw1"));

    const Reply reply = session.nextWord(name.toStdString(), word.toStdString(), definition.toStdString());
    QCOMPARE(said(reply), message);
    // Exactly one entry is taken when accepted, and none when refused.
    QCOMPARE(session.taken(), message.isEmpty() ? 1 : 0);
    QCOMPARE(reply.fill, message.isEmpty());
    QVERIFY(!reply.rename && reply.question.empty());
    QCOMPARE(store.writes, 0);
    QVERIFY(store.lessons == before);
}

// A run of line breaks (\r, \n, U+2028, U+2029) becomes one blank inside the text and is dropped
// at the start or end; blanks and tabs stay as typed.
void TestWordlistSession::entryText_data()
{
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("taken");

    QTest::newRow("as typed") << " a\tb, c " << " a\tb, c ";
    QTest::newRow("line breaks at the end") << "a\n\r\n" << "a";
    QTest::newRow("a run inside") << "a\r\n\nb\nc" << "a b c";
    QTest::newRow("a run first") << "\r\n\u2029a" << "a";
    // The run is not at the very start because a blank comes before it, so it becomes a blank: "
    // \na" gives two blanks and then "a".
    QTest::newRow("blank before a line break first") << " \na" << "  a";
    QTest::newRow("line and paragraph separators") << "a\u2028b\u2029" << "a b";
}

void TestWordlistSession::entryText()
{
    QFETCH(QString, box);
    QFETCH(QString, taken);
    QCOMPARE(QString::fromStdString(WordlistSession::entryText(box.toStdString())), taken);
}

// The adder keeps its taken entries while the name changes, and saves them under whatever name is
// given with the tenth.
void TestWordlistSession::adderKeepsEntriesUnderAnyName()
{
    Store store;
    store.add(6, "f");
    WordlistSession session(Kind::Adder, store);
    const Fields words = tagged("w"), definitions = tagged("d");
    for (int k = 0; k < 10; ++k) {
        // The name changes along the way; the taken entries stay.
        const std::string name = k < 4 ? "Wordlist 7" : k < 8 ? "wordlist 8" : "Wordlist9";
        // After five entries, a name that is already taken is refused without losing any of the
        // five.
        if (k == 5) {
            const Reply refused = session.nextWord("Wordlist 6", "x", "y");
            QCOMPARE(said(refused), QString("Wordlist 6 already exists. Please type another wordlist name."));
            QVERIFY(!refused.fill);
            QCOMPARE(session.taken(), 5);
        }
        const Reply reply = session.nextWord(name, words[k], definitions[k]);
        QVERIFY(reply.fill && reply.word.empty() && reply.definition.empty());
        // Counts 1 to 9, then falls to 0 when the tenth is saved.
        QCOMPARE(session.taken(), (k + 1) % 10);
        QCOMPARE(said(reply), k < 9 ? QString() : QString("Wordlist 9 was saved."));
    }
    // Only lesson 9 was written; 7 and 8 never were, so the store holds just 6 and 9.
    QCOMPARE(store.writes, 1);
    QCOMPARE(store.lessons.size(), std::size_t(2));
    QVERIFY(store.lessons.at(9) == std::make_pair(words, definitions));
}

void TestWordlistSession::failedWriteKeepsNineEntries()
{
    for (Kind kind : {Kind::Adder, Kind::Editor}) {
        Store store;
        store.add(7, "g");
        // The failure's file name is fixed, so the adder's message for lesson 8 still says
        // wordlist7.txt, while the number in it comes from the session.
        store.writeFailure = {"wordlist7.txt", ENOSPC};
        WordlistSession session(kind, store);
        const std::string name = kind == Kind::Adder ? "Wordlist 8" : "Wordlist 7";
        const int lesson = kind == Kind::Adder ? 8 : 7;
        // The editor's first Next Word with empty boxes only shows the wordlist.
        if (kind == Kind::Editor)
            session.nextWord(name, "", "");
        for (int k = 0; k < 9; ++k)
            session.nextWord(name, tagged("n")[k], "d");
        const Reply reply = session.nextWord(name, "last", "d");
        QCOMPARE(said(reply), QString("Wordlist %1 could not be saved (wordlist7.txt: No space left on device).")
                                  .arg(lesson));
        // A change stopped after it was recorded says what is left to finish.
        store.writeFailure = {"wordlist7.txt", EIO, true, ".larkspan-Ab12Cd"};
        // The failure's third and fourth fields add the sentence about a change left to finish,
        // naming the file given in the fourth.
        QCOMPARE(said(session.nextWord(name, "last", "d")),
                 QString("Wordlist %1 could not be saved (wordlist7.txt: Input/output error). Larkspan finishes this "
                         "change at the next save, delete or start in this folder; until then the new wordlist7.txt "
                         "is .larkspan-Ab12Cd.")
                     .arg(lesson));
        // Checked on the first failed reply: the boxes are not cleared and the nine entries stay.
        QVERIFY(!reply.fill);
        QCOMPARE(session.taken(), 9);

        // The same click again, once the disk has room.
        store.writeFailure = {};
        // Clicking again with the same last entry saves all ten: the nine kept plus "last".
        QCOMPARE(said(session.nextWord(name, "last", "d")), QString("Wordlist %1 was saved.").arg(lesson));
        Fields words = tagged("n");
        words[9] = "last";
        QVERIFY(store.lessons.at(lesson).first == words);
    }
}

void TestWordlistSession::editorGoesRoundAndKeepsWhatTheFileHolds()
{
    Store store;
    store.add(7, "g");
    // These fields cannot all come back unchanged: entry 3's word is Stored, entry 5's definition
    // starts with a blank and holds quotes, and entry 6's definition holds a CRLF that entry text
    // turns into a blank.
    store.lessons[7].first[2] = "say \"hi\"";
    store.lessons[7].second[4] = " \"a\" b";
    store.lessons[7].second[5] = "line one\r\nline two";
    const auto file = store.lessons[7];
    WordlistSession session(Kind::Editor, store);

    // Nothing is shown yet, so this call shows the wordlist and takes nothing, whatever the boxes
    // hold.
    Reply reply = session.nextWord("wordlist 7", "typed", "over");
    QCOMPARE(session.lesson(), 7);
    Fields words = file.first, definitions = file.second;
    for (int k = 0; k < 10; ++k) {
        QVERIFY(reply.fill);
        QCOMPARE(reply.word, file.first[k]);
        QCOMPARE(reply.definition, file.second[k]);
        QCOMPARE(session.taken(), k);
        if (k == 3)
            words[k] = "changed";
        reply = session.nextWord("Wordlist 7", words[k], definitions[k]);
        // What cannot be kept as the file has it is told, not dropped.
        if (k == 4) {
            QCOMPARE(said(reply), QString("A definition" " that holds a comma, or begins or ends with a blank or a "
                                          "tab, cannot hold a double quote (\")."));
            definitions[k] = "the \"a\" b";
            reply = session.nextWord("Wordlist 7", words[k], definitions[k]);
        }
    }
    QCOMPARE(said(reply), QString("Wordlist 7 was saved."));
    // The CRLF in entry 6 was saved as one blank.
    definitions[5] = "line one line two";
    QVERIFY(store.lessons.at(7).first == words);
    QVERIFY(store.lessons.at(7).second == definitions);
    // Round again from the first entry of what was saved.
    QCOMPARE(reply.word, std::string("gw1"));
    QCOMPARE(session.taken(), 0);
}

// A row names how the other name is given, how many entries were taken, the word box's text,
// whether a question is expected, and the answer. "gw1\n" still matches the shown word once its
// line break is dropped, so it is no change.
void TestWordlistSession::editorAsksBeforeDropping_data()
{
    QTest::addColumn<bool>("byNextWord");
    QTest::addColumn<int>("taken");
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("asked");
    QTest::addColumn<bool>("yes");

    for (bool byNextWord : {false, true}) {
        const char *how = byNextWord ? "Next Word" : "name left";
        QTest::addRow("%s, nothing changed", how) << byNextWord << 0 << "gw1" << false << false;
        QTest::addRow("%s, a line break added", how) << byNextWord << 0 << "gw1\n" << false << false;
        QTest::addRow("%s, word typed over, No", how) << byNextWord << 0 << "typed" << true << false;
        QTest::addRow("%s, word typed over, Yes", how) << byNextWord << 0 << "typed" << true << true;
        // The box matches the file, but taken entries alone count as unsaved changes.
        QTest::addRow("%s, two taken, No", how) << byNextWord << 2 << "gw3" << true << false;
        QTest::addRow("%s, two taken, Yes", how) << byNextWord << 2 << "gw3" << true << true;
    }
}

void TestWordlistSession::editorAsksBeforeDropping()
{
    QFETCH(bool, byNextWord);
    QFETCH(int, taken);
    QFETCH(QString, word);
    QFETCH(bool, asked);
    QFETCH(bool, yes);
    Store store;
    store.add(7, "g");
    store.add(1, "a");
    WordlistSession session(Kind::Editor, store);
    // With nothing shown, nameLeft shows Wordlist 7 whatever the boxes hold.
    QCOMPARE(session.nameLeft("Wordlist7", "x", "y").word, std::string("gw1"));
    for (int k = 0; k < taken; ++k)
        session.nextWord("Wordlist7", tagged("gw")[k], tagged("gd")[k]);
    // The definition box matches the shown entry, so only the word box or taken entries can make a
    // change.
    const std::string definition = tagged("gd")[taken];

    const auto name = [&](const std::string &other) {
        return byNextWord ? session.nextWord(other, word.toStdString(), definition)
                          : session.nameLeft(other, word.toStdString(), definition);
    };
    // Names of no wordlist and of the one shown change nothing.
    if (!byNextWord) {
        // For nameLeft, an absent wordlist (8) and a refused name (0) leave everything as it was.
        for (const char *same : {"Wordlist 8", "Wordlist 0"}) {
            const Reply quiet = name(same);
            QVERIFY(!quiet.fill && !quiet.rename && quiet.message.empty() && quiet.question.empty());
        }
    }
    Reply reply = name("wordlist 1");
    if (asked) {
        QCOMPARE(QString::fromStdString(reply.question),
                 QString("Your changes to Wordlist 7 are not saved. Drop them and show Wordlist 1?"));
        QVERIFY(!reply.fill && !reply.rename);
        reply = session.answer(yes);
    }
    QVERIFY(reply.question.empty() && reply.message.empty());
    if (!asked || yes) {
        QVERIFY(reply.fill && !reply.rename);
        QCOMPARE(reply.word, std::string("aw1"));
        QCOMPARE(reply.definition, std::string("ad1"));
        QCOMPARE(session.lesson(), 1);
        QCOMPARE(session.taken(), 0);
    } else {
        // No: the old name back, the boxes and the entries as they were.
        QVERIFY(!reply.fill && reply.rename);
        // rename gives back the name exactly as it was typed before, not in its usual form.
        QCOMPARE(reply.name, std::string("Wordlist7"));
        QCOMPARE(session.lesson(), 7);
        QCOMPARE(session.taken(), taken);
    }
    QCOMPARE(store.writes, 0);
    // A stray answer does nothing.
    const Reply stray = session.answer(true);
    QVERIFY(!stray.fill && !stray.rename && stray.message.empty());
}

void TestWordlistSession::editorTellsAnUnreadableFile()
{
    Store store;
    store.add(7, "g");
    store.add(1, "a");
    store.unreadable = 7;
    WordlistSession session(Kind::Editor, store);
    for (bool byNextWord : {true, false}) {
        const Reply reply = byNextWord ? session.nextWord("Wordlist 7", "w", "d") : session.nameLeft("Wordlist 7", "w", "d");
        QCOMPARE(said(reply), QString("Wordlist 7 could not be read (wordlist7.txt: Permission denied)."));
        QVERIFY(!reply.fill);
        // Nothing was shown before, so no lesson becomes current.
        QCOMPARE(session.lesson(), 0);
    }
    // The wordlist shown stays when the next one cannot be read.
    session.nameLeft("Wordlist 1", "w", "d");
    // The boxes still hold Wordlist 1's first entry, so nothing is asked; the read fails and
    // lesson 1 stays shown.
    const Reply reply = session.nameLeft("Wordlist 7", "aw1", "ad1");
    QCOMPARE(said(reply), QString("Wordlist 7 could not be read (wordlist7.txt: Permission denied)."));
    QCOMPARE(session.lesson(), 1);
    // Wordlist 1 is still at its first entry: this Next Word takes it and shows the second.
    QCOMPARE(session.nextWord("Wordlist 1", "aw1", "ad1").word, std::string("aw2"));

    // A file the reader gives up on part-way is told the same way.
    store.readError = LessonFile::fieldTooLong;
    WordlistSession fresh(Kind::Editor, store);
    QCOMPARE(said(fresh.nameLeft("Wordlist 7", "w", "d")),
             QString("Wordlist 7 could not be read (wordlist7.txt: A field is longer than 65,536 bytes)."));
}

void TestWordlistSession::editorShowsTheSameNameAfresh()
{
    Store store;
    store.add(7, "g");
    WordlistSession session(Kind::Editor, store);
    QCOMPARE(session.nameLeft("Wordlist 7", "x", "y").word, std::string("gw1"));
    store.add(7, "h");
    // Something typed stays; with nothing changed, the files are shown as they are now.
    const Reply kept = session.nameLeft("wordlist7", "typed", "gd1");
    QVERIFY(!kept.fill && kept.question.empty());
    // Once its line break is dropped, "gw1\n" matches what was shown, so the name is read again
    // and shows the new contents.
    const Reply fresh = session.nameLeft("wordlist7", "gw1\n", "gd1");
    QVERIFY(fresh.fill);
    QCOMPARE(fresh.word, std::string("hw1"));
    QCOMPARE(fresh.definition, std::string("hd1"));
    // Saved over the files it showed, without a question.
    for (int k = 0; k < 10; ++k)
        session.nextWord("wordlist7", "n", "m");
    // The stamp from that reread matches, so the save asks no question.
    QCOMPARE(store.writes, 1);
}

void TestWordlistSession::editorAsksBeforeSavingOverChanges_data()
{
    QTest::addColumn<bool>("deleted");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");

    const QString changed = "Wordlist 7 has been changed since it was shown. Save over it?";
    const QString gone = "Wordlist 7 has been deleted since it was shown. Save it again?";
    QTest::newRow("changed, No") << false << false << changed;
    QTest::newRow("changed, Yes") << false << true << changed;
    QTest::newRow("deleted, No") << true << false << gone;
    QTest::newRow("deleted, Yes") << true << true << gone;
}

void TestWordlistSession::editorAsksBeforeSavingOverChanges()
{
    QFETCH(bool, deleted);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    Store store;
    store.add(7, "g");
    WordlistSession session(Kind::Editor, store);
    // Shows Wordlist 7 with empty boxes, which takes nothing.
    session.nameLeft("Wordlist 7", "", "");
    for (int k = 0; k < 9; ++k)
        session.nextWord("Wordlist 7", "n", "m");
    // Another editor saves, or the remover deletes, before the tenth Next Word.
    if (deleted)
        store.lessons.erase(7);
    else
        store.add(7, "h");
    const auto other = store.lessons;

    // The stamp no longer matches: the count rose from 1 to 2, or the lesson is gone and has a
    // default stamp. The tenth Next Word therefore asks.
    Reply reply = session.nextWord("Wordlist 7", "last", "m");
    QCOMPARE(QString::fromStdString(reply.question), question);
    QVERIFY(!reply.fill && reply.message.empty());
    reply = session.answer(yes);
    if (!yes) {
        // Nothing written; the boxes and the nine entries stay, and the next Next Word asks again.
        QVERIFY(!reply.fill && !reply.rename && reply.message.empty() && reply.question.empty());
        QCOMPARE(session.taken(), 9);
        QVERIFY(store.lessons == other);
        QCOMPARE(QString::fromStdString(session.nextWord("Wordlist 7", "last", "m").question), question);
        reply = session.answer(false);
        QCOMPARE(store.writes, 0);
        return;
    }
    QCOMPARE(said(reply), QString("Wordlist 7 was saved."));
    QVERIFY(reply.fill);
    // Yes saves over the other change, with the tenth entry in place.
    QCOMPARE(store.lessons.at(7).first[9], std::string("last"));
    QCOMPARE(store.writes, 1);
    // The question was settled, so a further answer reports nothing.
    QCOMPARE(session.answer(true).message, std::string());
}

void TestWordlistSession::remover_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<bool>("goneMeanwhile");
    QTest::addColumn<int>("error");
    QTest::addColumn<bool>("unfinished");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("deleted");

    const QString ask = "Do you really want to delete Wordlist 7?";
    QTest::newRow("no name") << "Wordlist" << true << false << 0 << false << "" << "Please type a wordlist name from Wordlist 1 to Wordlist 30." << false;
    QTest::newRow("a file name") << "wordlist7.txt" << true << false << 0 << false << "" << "Please type a wordlist name from Wordlist 1 to Wordlist 30." << false;
    QTest::newRow("no such wordlist") << "Wordlist 8" << true << false << 0 << false << "" << "Sorry No Such Wordlist." << false;
    // The outer blanks are trimmed and the name is accepted; the question gives it in its usual
    // form, and No deletes nothing.
    QTest::newRow("No") << " wordlist7 " << false << false << 0 << false << ask << "" << false;
    QTest::newRow("Yes") << "Wordlist 7" << true << false << 0 << false << ask << "Wordlist 7 was deleted." << true;
    // Erased between the question and the answer: remove returns Changed, which the remover
    // reports as no such wordlist. The lesson still counts as deleted.
    QTest::newRow("deleted meanwhile") << "Wordlist 7" << true << true << 0 << false << ask << "Sorry No Such Wordlist." << true;
    QTest::newRow("failed") << "Wordlist 7" << true << false << EACCES << false << ask
                            << "Wordlist 7 could not be deleted (wordlist7.txt: Permission denied)." << false;
    QTest::newRow("left to finish") << "Wordlist 7" << true << false << EIO << true << ask
                                    << "Wordlist 7 could not be deleted (wordlist7.txt: Input/output error). Larkspan "
                                       "finishes this change at the next save, delete or start in this folder."
                                    << false;
}

void TestWordlistSession::remover()
{
    QFETCH(QString, name);
    QFETCH(bool, yes);
    QFETCH(bool, goneMeanwhile);
    QFETCH(int, error);
    QFETCH(bool, unfinished);
    QFETCH(QString, question);
    QFETCH(QString, message);
    QFETCH(bool, deleted);
    Store store;
    store.add(7, "g");
    store.add(6, "f");
    // An error of 0 lets remove succeed.
    store.removeFailure = {"wordlist7.txt", error, unfinished};
    WordlistRemover remover(store);

    WordlistRemover::Reply reply = remover.deleteClicked(name.toStdString());
    QCOMPARE(QString::fromStdString(reply.question), question);
    if (!question.isEmpty()) {
        QVERIFY(reply.message.empty());
        if (goneMeanwhile)
            store.lessons.erase(7);
        reply = remover.answer(yes);
        QVERIFY(reply.question.empty());
    }
    QCOMPARE(QString::fromStdString(reply.message), message);
    QCOMPARE(store.exists(7), !deleted);
    // Lesson 6 must survive every case.
    QVERIFY(store.exists(6));
    // A stray answer does nothing.
    QVERIFY(remover.answer(true).message.empty());
}

QTEST_APPLESS_MAIN(TestWordlistSession)
#include "tst_wordlistsession.moc"
