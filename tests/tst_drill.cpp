/*
 * Drives Drill, the word drill's logic, through a Rig that puts a RecordingView in place of the
 * window and a ScriptedRandom in place of the draw, then compares the ordered log of field writes
 * and message boxes with what each step should show. Lessons come from a LessonFolder; after
 * writeLesson(n, tag), lesson n gives words such as tag + "w1" to tag + "w10" beside definitions
 * tag + "d1" to tag + "d10". The tests cover choosing a lesson, answering, scoring, the order of
 * questions, moving on to the next lesson, missing, short, odd or locked files, and load time
 * measured against bare reads. drawSlot, drawIsUniform and the ClockRandom tests check the draw on
 * its own.
 */
#include "ClockRandom.h"
#include "Drill.h"
#include "LessonFile.h"
#include "OtherCopy.h"
#include "PairedTiming.h"
#include "RecordingView.h"

#include <QtTest>

#include <cmath>
#include <random>
#include <set>
#include <vector>

namespace {

// The drill wired to a recorder, with the draw under the test's control.
struct Rig
{
    // Declared before the drill, so view and random already exist when the drill is built with
    // references to them; view serves as both its fields and its message box.
    RecordingView view;
    ScriptedRandom random;
    Drill drill{view, view, random};

    // Sets the list selection and then clicks the list, as a user picking lesson index + 1.
    void choose(int index)
    {
        view.selected = static_cast<std::int16_t>(index);
        drill.List1_Click();
    }
    // Types into the answer box and then presses OK.
    void answer(const QString &typed)
    {
        view.typedText2 = typed.toStdString();
        drill.Command1_Click();
    }
    // Answers every question of an in-order pass right.
    void answerPass(const QString &tag, int from = 1)
    {
        // Unscripted draws present def1 to def10 in order, so typing tag + "w" + k answers
        // question k; from skips the questions already answered.
        for (int k = from; k <= 10; ++k)
            answer(tag + "w" + QString::number(k));
    }
};

// The last n log entries.
QStringList tail(const QStringList &log, int n)
{
    return log.mid(log.size() - n);
}

// What presenting a question writes, in order: the score, the cleared answer box, then the
// definition.
QStringList firstQuestion(const QString &score, const QString &definition)
{
    return {"Text3=" + score + " out of 10", "Text2=", "Text1=" + definition};
}

// A generator with a fixed seed, drawing as the program's does.
class SeededRandom : public RandomSource
{
public:
    void reseed() override {}
    // The top 24 bits of a 32-bit draw scaled by 2^-24, so each value is a multiple of 1/16777216
    // in [0, 1) and never reaches 1.
    float next() override { return static_cast<float>(engine() >> 8) * (1.0f / 16777216.0f); }

private:
    // A fixed seed makes the uniformity counts the same on every run.
    std::mt19937 engine{20261214};
};

} // namespace

class TestDrill : public QObject
{
    Q_OBJECT

private slots:
    void startState();
    void roadOfOneLesson();
    void drawRedrawsRepeats();
    void drawSlot_data();
    void drawSlot();
    void drawIsUniform();
    void clockRandomStaysBelowOne();
    void clockRandomSeedsFromTheClock();
    void wrongTwiceRevealsTheWord();
    void answerMustMatchExactly_data();
    void answerMustMatchExactly();
    void definitionBoxDecidesTheQuestion();
    void notOnTheList();
    void okBeforeAnyLesson();
    void enterRunsTheCheck();
    void scoreCarriesAcrossAChoice();
    void scoreStopsAtItsLimit();
    void choiceOutsideTheList_data();
    void choiceOutsideTheList();
    void sameLessonAgainDrawsAgain();
    void progression_data();
    void progression();
    void doneWithAllLessons();
    void missingFiles_data();
    void missingFiles();
    void shortFilesKeepTheRest();
    void loadsSeeWholePairs();
    void heldLockPassesInSilence();
    void loadingIsFast();
};

void TestDrill::startState()
{
    Rig rig;
    // Nothing is loaded, drawn or scored before the first choice.
    QCOMPARE(rig.drill.lesson, std::string());
    QCOMPARE(rig.drill.Definition, std::string());
    QCOMPARE(rig.drill.Right, std::int16_t(0));
    for (int k = 0; k < 10; ++k) {
        QVERIFY(rig.drill.word[k].empty() && rig.drill.def[k].empty());
        QCOMPARE(rig.drill.slot[k], std::int16_t(0));
    }
    // Before any pass Lister writes the score and presents nothing.
    rig.drill.Lister();
    QCOMPARE(rig.view.take(), QStringList({"Text3=0 out of 10", "Text2="}));
    QCOMPARE(rig.drill.Definition, std::string());
}

void TestDrill::roadOfOneLesson()
{
    LessonFolder folder;
    folder.writeLesson(3, "c");
    folder.writeLesson(4, "d");
    Rig rig;

    // List index 2 is lesson 3.
    rig.choose(2);
    QCOMPARE(rig.view.take(), QStringList{"Label7=Wordlist 3"} + firstQuestion("0", "cd1"));
    QCOMPARE(rig.drill.lesson, std::string("3"));
    // "B" right after a load; by the tenth question it is "N", as checked below.
    QCOMPARE(rig.drill.Definition, std::string("B"));
    QCOMPARE(rig.drill.word[9], std::string("cw10"));

    for (int k = 1; k <= 9; ++k) {
        rig.answer("cw" + QString::number(k));
        QCOMPARE(rig.view.take(), QStringList{"box:Good Job!"}
                 + firstQuestion(QString::number(k), "cd" + QString::number(k + 1)));
    }
    QCOMPARE(rig.drill.Definition, std::string("N"));

    rig.answer("cw10");
    // The tenth right answer scores 10 and then moves straight on: it announces lesson 4, loads
    // it, and starts over at 0.
    QCOMPARE(rig.view.take(), QStringList({"box:Good Job!", "Text3=10 out of 10", "Text2=",
                                           "box:You are now on Wordlist 4", "Label7=Wordlist 4"})
             + firstQuestion("0", "dd1"));
    QCOMPARE(rig.drill.lesson, std::string("4"));
    QCOMPARE(rig.drill.Definition, std::string("B"));
    QCOMPARE(rig.drill.Right, std::int16_t(0));
    // One reseed for each load: the choice and the move on to lesson 4.
    QCOMPARE(rig.random.reseeds, 2);
    // Moving on leaves the list selection where the user put it.
    QCOMPARE(rig.view.selected, std::int16_t(2));
}

void TestDrill::drawRedrawsRepeats()
{
    LessonFolder folder;
    folder.writeLesson(1, "a");
    Rig rig;
    // Fourteen values for ten slots: a number already in an earlier slot is thrown away and drawn
    // again. Traced: 4 takes slot 1, 4 again is dropped, 2 takes slot 2, 4 and 2 are dropped, then
    // 9, 1, 3, 5; the second 3 is dropped, then 6, 7, 8, 10.
    rig.random.lineUp({4, 4, 2, 4, 2, 9, 1, 3, 5, 3, 6, 7, 8, 10});
    rig.choose(0);
    const std::array<std::int16_t, 10> expected{4, 2, 9, 1, 3, 5, 6, 7, 8, 10};
    QCOMPARE(rig.drill.slot, expected);
    // The first question presents the definition in the first slot, number 4.
    QCOMPARE(rig.view.take().last(), QString("Text1=ad4"));
    rig.answer("aw4");
    QCOMPARE(rig.view.take().last(), QString("Text1=ad2"));
}

void TestDrill::drawSlot_data()
{
    // r is the generator's value and slot the number drawSlot must give for it, 1 to 10; values at
    // or past either end land on 10 or on 1, and so does NaN.
    QTest::addColumn<float>("r");
    QTest::addColumn<int>("slot");
    QTest::newRow("zero") << 0.0f << 1;
    QTest::newRow("0.09") << 0.09f << 1;
    // 10 x r + 1 lands halfway between two floats and rounds to even.
    QTest::newRow("just below a tenth, in single precision") << std::nextafter(0.1f, 0.0f) << 2;
    QTest::newRow("a tenth") << 0.1f << 2;
    QTest::newRow("a half") << 0.5f << 6;
    QTest::newRow("largest below one") << std::nextafter(1.0f, 0.0f) << 10;
    QTest::newRow("one, rounded up by a generator") << 1.0f << 10;
    QTest::newRow("negative") << -0.25f << 1;
    QTest::newRow("not a number") << std::nanf("") << 1;
}

void TestDrill::drawSlot()
{
    QFETCH(float, r);
    QFETCH(int, slot);
    QCOMPARE(int(Drill::drawSlot(r)), slot);
}

void TestDrill::drawIsUniform()
{
    // randomdefs needs no lesson, only the draw, so this test builds its drill with no folder.
    RecordingView view;
    SeededRandom random;
    Drill drill(view, view, random);
    constexpr int runs = 20000;
    int count[10][10] = {};
    for (int run = 0; run < runs; ++run) {
        drill.randomdefs();
        std::set<int> seen;
        for (int s = 0; s < 10; ++s) {
            const int k = drill.slot[s];
            QVERIFY(k >= 1 && k <= 10);
            seen.insert(k);
            ++count[s][k - 1];
        }
        // Every run must give all ten numbers, each once.
        QCOMPARE(int(seen.size()), 10);
        QCOMPARE(drill.Definition, std::string("B"));
    }
    // Expected 2000 each; the bounds lie about five standard deviations out.
    for (int s = 0; s < 10; ++s) {
        for (int k = 0; k < 10; ++k) {
            QVERIFY2(count[s][k] > 1800 && count[s][k] < 2200,
                     qPrintable(QString("slot %1 took %2 %3 times").arg(s).arg(k + 1).arg(count[s][k])));
        }
    }
}

void TestDrill::clockRandomStaysBelowOne()
{
    ClockRandom random;
    random.reseed();
    float lowest = 1.0f, highest = 0.0f;
    // 200000 draws must each lie in [0, 1) and must come close to both ends, so a generator stuck
    // in a narrow band fails.
    for (int i = 0; i < 200000; ++i) {
        const float r = random.next();
        QVERIFY(r >= 0.0f && r < 1.0f);
        lowest = std::min(lowest, r);
        highest = std::max(highest, r);
    }
    QVERIFY(lowest < 0.01f && highest > 0.99f);
}

void TestDrill::clockRandomSeedsFromTheClock()
{
    // Each generator freshly reseeded, so a fixed seed, or a reseed that
    // does nothing, gives the same values every time.
    const auto freshDraws = [] {
        ClockRandom random;
        random.reseed();
        std::vector<float> values(32);
        for (float &value : values)
            value = random.next();
        return values;
    };
    const auto first = freshDraws();
    // Within one tick of the clock the seeds may match; once it moves on,
    // 32 draws of 24 bits cannot repeat by chance.
    QDeadlineTimer deadline(5000);
    bool differs = false;
    while (!differs && !deadline.hasExpired())
        differs = freshDraws() != first;
    QVERIFY2(differs, "every reseed over 5 s gave the same values");
}

void TestDrill::wrongTwiceRevealsTheWord()
{
    LessonFolder folder;
    folder.writeLesson(1, "a");
    Rig rig;
    rig.choose(0);
    rig.view.take();

    // A first wrong answer keeps the typed text and counts Wrong 1, without moving on.
    rig.answer("nope");
    QCOMPARE(rig.view.take(), QStringList{"box:Oops, Not Correct!"});
    QCOMPARE(rig.drill.Wrong, std::int16_t(1));
    QCOMPARE(rig.view.typedText2, std::string("nope"));

    rig.answer("still nope");
    // A second wrong answer shows the word and moves on to the next question with the score
    // unchanged, resetting Wrong to 0.
    QCOMPARE(rig.view.take(), QStringList({"box:Oops, Not Correct!", "box:The word was aw1 ."})
             + firstQuestion("0", "ad2"));
    QCOMPARE(rig.drill.Wrong, std::int16_t(0));

    // A right answer at the second try scores like one at the first.
    rig.answer("nope");
    rig.answer("aw2");
    QCOMPARE(rig.view.take(), QStringList({"box:Oops, Not Correct!", "box:Good Job!"})
             + firstQuestion("1", "ad3"));
}

void TestDrill::answerMustMatchExactly_data()
{
    // The answer is compared exactly: no case folding, no trimming, and an empty answer fails once
    // def1 has text.
    QTest::addColumn<QString>("typed");
    QTest::newRow("letter case") << "AW1";
    QTest::newRow("blank before") << " aw1";
    QTest::newRow("blank after") << "aw1 ";
    QTest::newRow("empty") << "";
}

void TestDrill::answerMustMatchExactly()
{
    QFETCH(QString, typed);
    LessonFolder folder;
    folder.writeLesson(1, "a");
    Rig rig;
    rig.choose(0);
    rig.view.take();
    rig.answer(typed);
    QCOMPARE(rig.view.take(), QStringList{"box:Oops, Not Correct!"});
    QCOMPARE(rig.drill.Right, std::int16_t(0));
}

void TestDrill::definitionBoxDecidesTheQuestion()
{
    LessonFolder folder;
    folder.write("wordlist.txt", "one\ntwo\nthree\nfour\nfive\nsix\nseven\neight\nnine\nten\n");
    folder.write("definitions.txt", "d1\nsame\nd3\nd4\nd5\nd6\nd7\nsame\nd9\nd10\n");
    Rig rig;
    // Puts definition 8, "same", in the first slot; the rest follow unscripted.
    rig.random.lineUp({8});
    rig.choose(0);
    QCOMPARE(rig.view.take().last(), QString("Text1=same"));
    // Slot A presented definition 8, but the first equal definition is 2.
    rig.answer("eight");
    rig.answer("eight");
    QCOMPARE(rig.view.take().mid(0, 3), QStringList({"box:Oops, Not Correct!", "box:Oops, Not Correct!",
                                                      "box:The word was two ."}));

    // Edited to another definition of the lesson, the box is judged as that one.
    rig.view.shownText1 = "d5";
    // "d5" is definition 5, so "five" is right even though another question was presented.
    rig.answer("five");
    QCOMPARE(rig.view.take().first(), QString("box:Good Job!"));
    QCOMPARE(rig.drill.Right, std::int16_t(1));
}

void TestDrill::notOnTheList()
{
    LessonFolder folder;
    folder.writeLesson(1, "a");
    Rig rig;
    rig.choose(0);
    rig.answer("wrong once");
    rig.view.take();
    rig.view.shownText1 = "ad1 edited";
    rig.answer("aw1");
    QCOMPARE(rig.view.take(), QStringList{"box:That word isnt even on the list!"});
    QCOMPARE(rig.drill.Wrong, std::int16_t(1));
    QCOMPARE(rig.drill.Right, std::int16_t(0));
    // Still "B" from the load: no question was presented or finished.
    QCOMPARE(rig.drill.Definition, std::string("B"));
    QCOMPARE(rig.view.typedText2, std::string("aw1"));
}

void TestDrill::okBeforeAnyLesson()
{
    // Before any lesson every word and definition is empty.
    Rig rig;
    // The empty box equals the empty def1, so the empty word1 is the answer.
    rig.answer("");
    QCOMPARE(rig.view.take(), QStringList({"box:Good Job!", "Text3=1 out of 10", "Text2="}));
    rig.answer("");
    QCOMPARE(rig.view.take(), QStringList({"box:Good Job!", "Text3=2 out of 10", "Text2="}));
    rig.answer("x");
    rig.answer("y");
    // The empty word shows as nothing between the two spaces of the message.
    QCOMPARE(rig.view.take(), QStringList({"box:Oops, Not Correct!", "box:Oops, Not Correct!",
                                           "box:The word was  .", "Text3=2 out of 10", "Text2="}));
    QCOMPARE(rig.drill.Definition, std::string());
}

void TestDrill::enterRunsTheCheck()
{
    // Keys other than 13, the carriage return, do nothing.
    Rig rig;
    std::int16_t key = 'a';
    rig.drill.Text2_KeyPress(key);
    QCOMPARE(rig.view.take(), QStringList());
    key = 13;
    rig.drill.Text2_KeyPress(key);
    QCOMPARE(rig.view.take().first(), QString("box:Good Job!"));
    // The key code is handed back unchanged.
    QCOMPARE(key, std::int16_t(13));
}

void TestDrill::scoreCarriesAcrossAChoice()
{
    LessonFolder folder;
    folder.writeLesson(2, "b");
    folder.writeLesson(5, "e");
    Rig rig;
    // Lesson 2, then seven right answers.
    rig.choose(1);
    for (int k = 1; k <= 7; ++k)
        rig.answer("bw" + QString::number(k));
    rig.view.take();
    rig.choose(4);
    // Choosing another lesson shows the score carried over, 7, rather than resetting it.
    QCOMPARE(rig.view.take(), QStringList{"Label7=Wordlist 5"} + firstQuestion("7", "ed1"));
    rig.answerPass("e");
    // Ten more make 17; the move to lesson 6 resets the score though neither of its files exists,
    // so each missing file gives its message.
    QCOMPARE(tail(rig.view.take(), 7), QStringList({"box:Good Job!", "Text3=17 out of 10", "Text2=",
                                "box:You are now on Wordlist 6", "Label7=Wordlist 6",
                                "box:Sorry No Such Wordlist.", "box:Sorry No Such Definition List."}));
    QCOMPARE(rig.drill.Right, std::int16_t(0));
}

void TestDrill::scoreStopsAtItsLimit()
{
    Rig rig;
    // 32767 is the largest std::int16_t; another right answer must leave it there rather than wrap
    // it.
    rig.drill.Right = 32767;
    rig.answer("");
    QCOMPARE(rig.drill.Right, std::int16_t(32767));
    QCOMPARE(rig.view.take(), QStringList({"box:Good Job!", "Text3=32767 out of 10", "Text2="}));
}

void TestDrill::choiceOutsideTheList_data()
{
    QTest::addColumn<int>("index");
    QTest::newRow("nothing selected") << -1;
    QTest::newRow("past the last") << 30;
}

void TestDrill::choiceOutsideTheList()
{
    QFETCH(int, index);
    LessonFolder folder;
    folder.writeLesson(1, "a");
    Rig rig;
    rig.choose(index);
    // An index outside the list does nothing: no caption, no load, no reseed.
    QCOMPARE(rig.view.take(), QStringList());
    QCOMPARE(rig.drill.lesson, std::string());
    QCOMPARE(rig.drill.word[0], std::string());
    QCOMPARE(rig.random.reseeds, 0);
}

void TestDrill::sameLessonAgainDrawsAgain()
{
    LessonFolder folder;
    folder.writeLesson(1, "a");
    Rig rig;
    rig.choose(0);
    rig.answer("aw1");
    rig.answer("wrong");
    rig.view.take();
    // The new draw puts definition 7 first.
    rig.random.lineUp({7});
    rig.choose(0);
    // Choosing the same lesson again keeps the score of 1 but draws afresh and clears the Wrong
    // count.
    QCOMPARE(rig.view.take(), QStringList{"Label7=Wordlist 1"} + firstQuestion("1", "ad7"));
    QCOMPARE(rig.random.reseeds, 2);
    QCOMPARE(rig.drill.Wrong, std::int16_t(0));
}

void TestDrill::progression_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<QString>("suffix");
    QTest::newRow("lesson 1 to 2") << 1 << "2";
    QTest::newRow("lesson 9 to 10") << 9 << "10";
    QTest::newRow("lesson 29 to 30") << 29 << "30";
}

void TestDrill::progression()
{
    QFETCH(int, from);
    QFETCH(QString, suffix);
    LessonFolder folder;
    folder.writeLesson(from, "p");
    folder.writeLesson(from + 1, "q");
    Rig rig;
    rig.choose(from - 1);
    rig.answerPass("p");
    const QStringList log = rig.view.take();
    QCOMPARE(tail(log, 5), QStringList({"box:You are now on Wordlist " + suffix,
                                                    "Label7=Wordlist " + suffix})
             + firstQuestion("0", "qd1"));
    QCOMPARE(QString::fromStdString(rig.drill.lesson), suffix);
    QCOMPARE(rig.drill.word[0], std::string("qw1"));
}

void TestDrill::doneWithAllLessons()
{
    LessonFolder folder;
    // Only lesson 30 exists, the last.
    folder.writeLesson(30, "z");
    Rig rig;
    rig.choose(29);
    rig.answerPass("z");
    // After lesson 30 no load follows; the last message stands in for one.
    QCOMPARE(tail(rig.view.take(), 4), QStringList({"box:Good Job!", "Text3=10 out of 10", "Text2=",
                                                   "box:You are done with all the Wordlists!!!"}));
    QCOMPARE(rig.drill.Definition, std::string("N"));
    QCOMPARE(rig.drill.lesson, std::string("30"));
    QCOMPARE(rig.drill.Right, std::int16_t(0));
    // The box still shows the tenth definition, so later answers are judged against it.
    QCOMPARE(rig.view.shownText1, std::string("zd10"));

    rig.answer("zw10");
    // Each finished answer repeats the message; the score counts again from 0.
    QCOMPARE(rig.view.take(), QStringList({"box:Good Job!", "Text3=1 out of 10", "Text2=",
                                           "box:You are done with all the Wordlists!!!"}));
    rig.answer("no");
    QCOMPARE(rig.view.take(), QStringList{"box:Oops, Not Correct!"});
    rig.answer("no");
    QCOMPARE(rig.view.take(), QStringList({"box:Oops, Not Correct!", "box:The word was zw10 .",
                                           "Text3=0 out of 10", "Text2=",
                                           "box:You are done with all the Wordlists!!!"}));
    QCOMPARE(rig.drill.Definition, std::string("N"));
}

void TestDrill::missingFiles_data()
{
    // Eight rows: each mix of present and missing files for lesson 2, reached by a choice or by
    // moving on.
    QTest::addColumn<bool>("byProgression");
    QTest::addColumn<bool>("hasWords");
    QTest::addColumn<bool>("hasDefinitions");
    for (const bool byProgression : {false, true}) {
        const char *route = byProgression ? "progression" : "choice";
        QTest::addRow("%s, both present", route) << byProgression << true << true;
        QTest::addRow("%s, no word file", route) << byProgression << false << true;
        QTest::addRow("%s, no definition file", route) << byProgression << true << false;
        QTest::addRow("%s, neither", route) << byProgression << false << false;
    }
}

void TestDrill::missingFiles()
{
    QFETCH(bool, byProgression);
    QFETCH(bool, hasWords);
    QFETCH(bool, hasDefinitions);
    LessonFolder folder;
    folder.writeLesson(1, "a");
    // The two flags leave out the word or the definition file of lesson 2.
    folder.writeLesson(2, "b", hasWords, hasDefinitions);
    Rig rig;
    rig.choose(0);
    QStringList expected;
    QString shownBefore;
    if (byProgression) {
        rig.answerPass("a");
        expected = QStringList{"box:You are now on Wordlist 2"};
        shownBefore = "ad10";
    } else {
        rig.answer("aw1");
        rig.choose(1);
        shownBefore = "ad2";
    }
    const QStringList log = rig.view.take();
    expected << "Label7=Wordlist 2";
    if (!hasWords)
        expected << "box:Sorry No Such Wordlist.";
    if (!hasDefinitions)
        expected << "box:Sorry No Such Definition List.";
    else
        expected << firstQuestion(byProgression ? "0" : "1", "bd1");
    // Compared from the lesson 2 caption, or the announcement before it, to the end of the log.
    QCOMPARE(log.mid(log.indexOf(expected.first())), expected);

    QCOMPARE(rig.drill.lesson, std::string("2"));
    // A missing file keeps the previous lesson's fields; the other file still loads.
    QCOMPARE(rig.drill.word[0], std::string(hasWords ? "bw1" : "aw1"));
    QCOMPARE(rig.drill.def[0], std::string(hasDefinitions ? "bd1" : "ad1"));
    // With no definitions no pass starts, so the letter from before the load stays: "N" after a
    // finished pass, "C" after one answer into a pass.
    const std::string letterWithoutPass = byProgression ? "N" : "C";
    QCOMPARE(rig.drill.Definition, hasDefinitions ? std::string("B") : letterWithoutPass);
    // The definition box keeps the question shown before the load.
    if (!hasDefinitions)
        QCOMPARE(QString::fromStdString(rig.view.shownText1), shownBefore);

    if (byProgression && !hasDefinitions) {
        // Still on "N": the next finished answer moves on one lesson more.
        rig.answer(hasWords ? "bw10" : "aw10");
        QCOMPARE(rig.view.take().mid(3, 2), QStringList({"box:You are now on Wordlist 3", "Label7=Wordlist 3"}));
        QCOMPARE(rig.drill.lesson, std::string("3"));
    }
}

void TestDrill::shortFilesKeepTheRest()
{
    LessonFolder folder;
    folder.writeLesson(1, "a");
    // Six words and a definition file with four fields, three of them split by commas on one line.
    folder.write("wordlist2.txt", "b1\nb2\nb3\nb4\nb5\nb6\n");
    folder.write("definitions2.txt", "e1,e2,e3\ne4\n");
    Rig rig;
    rig.choose(0);
    rig.view.take();
    rig.choose(1);
    // Short files are not missing ones: nothing is shown, no pass starts.
    QCOMPARE(rig.view.take(), QStringList{"Label7=Wordlist 2"});
    // Fields the short files give are replaced; the rest keep lesson 1's values: word 7 and
    // definition 5 are still "aw7" and "ad5".
    QCOMPARE(rig.drill.word[5], std::string("b6"));
    QCOMPARE(rig.drill.word[6], std::string("aw7"));
    QCOMPARE(rig.drill.def[3], std::string("e4"));
    QCOMPARE(rig.drill.def[4], std::string("ad5"));
    QCOMPARE(rig.drill.Definition, std::string("B"));
    // A draw would have reseeded; the count is still 1, from lesson 1.
    QCOMPARE(rig.random.reseeds, 1);

    // Files that are no regular files cannot be read at all: nothing is
    // shown and no pass starts, though a device would give ten fields.
    QVERIFY(QDir().mkdir("wordlist3.txt"));
    // A folder stands for the word file and a link to a device for the definition file.
    QVERIFY(QFile::link("/dev/urandom", "definitions3.txt"));
    rig.choose(2);
    QCOMPARE(rig.view.take(), QStringList{"Label7=Wordlist 3"});
    // Both arrays still hold lesson 2's fields.
    QCOMPARE(rig.drill.word[0], std::string("b1"));
    QCOMPARE(rig.drill.def[0], std::string("e1"));
    QCOMPARE(rig.drill.Definition, std::string("B"));
    QCOMPARE(rig.random.reseeds, 1);
}

void TestDrill::loadsSeeWholePairs()
{
    LessonFolder folder;
    folder.writeLesson(7, "a");
    Rig rig;
    // The callback loads lesson 7 and hands back both arrays; a non-empty result is the failure
    // text.
    const QString mixed = OtherCopy::mixedWhileSaving(7, [&rig] {
        rig.choose(6);
        rig.view.take();
        return std::pair(rig.drill.word, rig.drill.def);
    });
    QVERIFY2(mixed.isEmpty(), qPrintable(mixed));
}

void TestDrill::heldLockPassesInSilence()
{
    LessonFolder folder;
    folder.writeLesson(1, "a");
    folder.writeLesson(2, "b");
    Rig rig;
    rig.choose(0);
    rig.answer("aw1");
    rig.view.take();

    // Another program holds the folder's lock for longer than a read waits:
    // a failure like any but a missing file, so nothing is shown, read or
    // started, even for a lesson with no files.
    OtherCopy::HeldLock lock;
    // Lesson 2 has files and lesson 3 has none; both act the same while the lock is held.
    for (const int index : {1, 2}) {
        QElapsedTimer clock;
        clock.start();
        rig.choose(index);
        // A choice may wait no longer than the lock wait plus 2 seconds of slack.
        QVERIFY2(clock.elapsed() <= std::chrono::milliseconds(LessonPair::lockWait).count() + 2000,
                 qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(rig.view.take(), QStringList{"Label7=Wordlist " + QString::number(index + 1)});
        QCOMPARE(rig.drill.word[0], std::string("aw1"));
        QCOMPARE(rig.drill.def[0], std::string("ad1"));
        // Still "C" from the answer before the lock: no new pass started.
        QCOMPARE(rig.drill.Definition, std::string("C"));
        QCOMPARE(rig.random.reseeds, 1);
    }
}

void TestDrill::loadingIsFast()
{
    LessonFolder folder;
    folder.writeLesson(1, "a");
    Rig rig;
    std::array<std::string, 10> fields;
    // A whole load (both files, the draw, the first question) against a bare
    // read of its two files: the drill itself adds next to nothing.
    const auto [load, reads] = pairedMedians(
        [&] { rig.choose(0); },
        [&] {
            LessonFile::read("wordlist.txt", fields);
            LessonFile::read("definitions.txt", fields);
        },
        100, 31);
    // Both sides really read the lesson, so neither median is of a step that did nothing.
    QCOMPARE(rig.drill.def[9], std::string("ad10"));
    QCOMPARE(fields[9], std::string("ad10"));
    // A whole load may cost at most five times the two bare reads.
    QVERIFY2(load <= 5 * reads, qPrintable(QString("a load %1 ns, reading its files %2 ns").arg(load).arg(reads)));
}

// The drill runs without an application object.
QTEST_APPLESS_MAIN(TestDrill)
#include "tst_drill.moc"
