/*
 * Reads each shipped lesson through LessonFile::read, with LessonTable giving the count and file
 * suffix, and checks that both files of every lesson are complete. It also checks that each lesson
 * holds ten distinct, non-empty words and definitions, that no definition holds a double quote,
 * and that no word appears in two lessons.
 */
#include "LessonFile.h"
#include "LessonTable.h"

#include <QtTest>

#include <set>

// The thirty lessons that ship with the program, read as the drill reads them.
class TestLessons : public QObject
{
    Q_OBJECT

private slots:
    void everyLessonIsWhole();
};

void TestLessons::everyLessonIsWhole()
{
    std::set<std::string> allWords;
    for (int n = 1; n <= LessonTable::lessonCount; ++n) {
        const std::string dir = LARKSPAN_LESSONS_DIR "/";
        const std::string suffix = LessonTable::suffix(n);
        std::array<std::string, 10> words, definitions;
        QCOMPARE(LessonFile::read(dir + "wordlist" + suffix + ".txt", words), LessonFile::Outcome::Complete);
        QCOMPARE(LessonFile::read(dir + "definitions" + suffix + ".txt", definitions), LessonFile::Outcome::Complete);
        const std::set<std::string> distinctWords(words.begin(), words.end());
        const std::set<std::string> distinctDefinitions(definitions.begin(), definitions.end());
        QVERIFY2(distinctWords.size() == 10 && distinctDefinitions.size() == 10, qPrintable(QString::number(n)));
        for (int k = 0; k < 10; ++k) {
            QVERIFY(!words[k].empty() && !definitions[k].empty());
            QVERIFY2(definitions[k].find('"') == std::string::npos, definitions[k].c_str());
            QVERIFY2(allWords.insert(words[k]).second, words[k].c_str());
        }
    }
    // Thirty lessons of ten words give 300 only if every insert above added a new word.
    QCOMPARE(int(allWords.size()), 300);
}

QTEST_APPLESS_MAIN(TestLessons)
#include "tst_lessons.moc"
