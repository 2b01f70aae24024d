#include "Drill.h"

#include "DrillFields.h"
#include "LessonFile.h"
#include "LessonPair.h"
#include "LessonTable.h"
#include "MsgBox.h"
#include "Messages.h"
#include "RandomSource.h"

#include <cmath>
#include <limits>

namespace {
const char slotLetters[] = "ABCDEFGHIJ";
}

Drill::Drill(DrillFields &fields, MsgBox &message, RandomSource &random)
    : fields(fields), message(message), random(random)
{
}

LessonFile::Outcome Drill::readPair(std::array<std::string, 10> &words, std::array<std::string, 10> &definitions,
                                    LessonFile::Outcome &definitionOutcome)
{
    LessonPair::FileRead reads[2];
    LessonStore::Stamp stamp;
    LessonStore::Failure failure;
    // A lock that another program holds too long is one more failure that
    // passes in silence: neither file is read.
    if (!LessonPair().readPair("wordlist" + lesson + ".txt", "definitions" + lesson + ".txt", words, definitions,
                               reads, stamp, failure))
        reads[0].outcome = reads[1].outcome = LessonFile::Outcome::Failed;
    definitionOutcome = reads[1].outcome;
    return reads[0].outcome;
}

void Drill::openwordlist()
{
    // The pair is read here as one, and opendeflist takes the definitions
    // read with the words, so another program's save never gives words of
    // one pair and definitions of the other; no lock is held while the
    // message is up.
    readDefinitions = def;
    const auto outcome = readPair(word, readDefinitions, definitionOutcome);
    definitionsRead = true;
    if (outcome == LessonFile::Outcome::Missing)
        message.show(Messages::noWordlist);
}

void Drill::opendeflist()
{
    // Run on its own, it reads the pair itself and keeps only the definitions.
    if (!definitionsRead) {
        std::array<std::string, 10> words = word;
        readDefinitions = def;
        readPair(words, readDefinitions, definitionOutcome);
    }
    definitionsRead = false;
    if (definitionOutcome == LessonFile::Outcome::Missing) {
        message.show(Messages::noDefinitionList);
        return;
    }
    def = readDefinitions;
    if (definitionOutcome == LessonFile::Outcome::Complete)
        randomdefs();
}

std::int16_t Drill::drawSlot(float r)
{
    // A generator that rounds up to 1.0 would give 11.
    if (!(r >= 0.0f))
        r = 0.0f;
    if (!(r < 1.0f))
        r = std::nextafter(1.0f, 0.0f);
    const float highest = 10.0f;
    const float lowest = 1.0f;
    // volatile stores the product, so it is rounded to a float before the
    // lowest number is added even where the compiler keeps floats in wider
    // registers (GCC on x87 skips that rounding otherwise). With SSE floats,
    // as on amd64, it changes no slot.
    volatile float scaled = (highest - lowest + 1.0f) * r;
    const float value = scaled + lowest;
    return static_cast<std::int16_t>(value);
}

void Drill::randomdefs()
{
    random.reseed();
    for (std::size_t i = 0; i < slot.size(); ++i) {
        bool repeat;
        do {
            slot[i] = drawSlot(random.next());
            repeat = false;
            for (std::size_t earlier = i; earlier-- > 0;)
                repeat = repeat || slot[earlier] == slot[i];
        } while (repeat);
    }
    Definition = "A";
    Lister();
}

void Drill::Lister()
{
    fields.setText3(std::to_string(Right) + Messages::outOf10);
    fields.clearText2();
    Wrong = 0;
    // The presenter of each state letter, in the order of slotLetters.
    static constexpr std::array<void (Drill::*)(), 10> presenters{
        &Drill::defA, &Drill::defB, &Drill::defC, &Drill::defD, &Drill::defE,
        &Drill::defF, &Drill::defG, &Drill::defH, &Drill::defI, &Drill::defJ,
    };
    for (std::size_t i = 0; i < presenters.size(); ++i) {
        if (Definition == std::string(1, slotLetters[i])) {
            (this->*presenters[i])();
            return;
        }
    }
    if (Definition == "N")
        nextlesson();
}

void Drill::present(int slotIndex)
{
    const int k = slot[slotIndex];
    if (k >= 1 && k <= 10)
        fields.setText1(def[k - 1]);
    Definition = slotIndex == 9 ? std::string("N") : std::string(1, slotLetters[slotIndex + 1]);
}

void Drill::nextlesson()
{
    const int current = LessonTable::numberOfSuffix(lesson);
    if (current == 0)
        return;
    Right = 0;
    if (current == LessonTable::lessonCount) {
        message.show(Messages::allDone);
        return;
    }
    const int next = current + 1;
    lesson = LessonTable::suffix(next);
    message.show(Messages::nowOnBefore + LessonTable::caption(next));
    fields.setLabel7(LessonTable::caption(next));
    openwordlist();
    opendeflist();
}

void Drill::List1_Click()
{
    const int index = fields.list1Index();
    if (index < 0 || index >= LessonTable::lessonCount)
        return;
    lesson = LessonTable::suffix(index + 1);
    fields.setLabel7(LessonTable::caption(index + 1));
    openwordlist();
    opendeflist();
}

void Drill::Command1_Click()
{
    const std::string shown = fields.text1();
    std::size_t k = 0;
    while (k < def.size() && def[k] != shown)
        ++k;
    if (k == def.size()) {
        message.show(Messages::notOnList);
        return;
    }
    if (fields.text2() == word[k]) {
        message.show(Messages::goodJob);
        // The score stops at the top of its range instead of wrapping.
        if (Right < std::numeric_limits<std::int16_t>::max())
            ++Right;
        Lister();
        return;
    }
    message.show(Messages::notCorrect);
    ++Wrong;
    if (Wrong == 2) {
        message.show(Messages::wordWasBefore + word[k] + Messages::wordWasAfter);
        Lister();
    }
}

void Drill::Text2_KeyPress(std::int16_t &KeyAscii)
{
    if (KeyAscii == 13)
        Command1_Click();
}
