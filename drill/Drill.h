#pragma once

#include "LessonFile.h"

#include <array>
#include <cstdint>
#include <string>

class DrillFields;
class MsgBox;
class RandomSource;

// The lesson drill: the state the main window carries and the procedures
// that load lessons, draw the question order, present questions, judge
// answers and move from lesson to lesson. The procedures call one another
// as plain nested calls, so what an inner run sets is what the user sees.
class Drill
{
public:
    Drill(DrillFields &fields, MsgBox &message, RandomSource &random);

    // The drill state, with its start values.
    std::string lesson;                          // lesson suffix
    std::array<std::string, 10> word;            // word1 to word10
    std::array<std::string, 10> def;             // def1 to def10
    std::array<std::int16_t, 10> slot{};         // question slots A to J
    std::string Definition;                      // state letter
    std::int16_t Right = 0;                      // score
    std::int16_t Wrong = 0;                      // wrong tries on this question

    // Presenters, one a question slot.
    void defA() { present(0); }
    void defB() { present(1); }
    void defC() { present(2); }
    void defD() { present(3); }
    void defE() { present(4); }
    void defF() { present(5); }
    void defG() { present(6); }
    void defH() { present(7); }
    void defI() { present(8); }
    void defJ() { present(9); }
    void Lister();
    void nextlesson();
    void opendeflist();
    void openwordlist();
    void randomdefs();

    // What the main window's events run.
    void Command1_Click();                       // the answer check
    void Text2_KeyPress(std::int16_t &KeyAscii);
    void List1_Click();                          // the lesson choice

    // One draw of the question order from r in [0, 1).
    static std::int16_t drawSlot(float r);

private:
    void present(int slotIndex);
    LessonFile::Outcome readPair(std::array<std::string, 10> &words, std::array<std::string, 10> &definitions,
                                 LessonFile::Outcome &definitionOutcome);

    DrillFields &fields;
    MsgBox &message;
    RandomSource &random;

    // The definitions openwordlist read with the words, for opendeflist.
    bool definitionsRead = false;
    std::array<std::string, 10> readDefinitions;
    LessonFile::Outcome definitionOutcome = LessonFile::Outcome::Failed;
};
