#pragma once

#include <cstdint>
#include <string>

// The few operations the drill performs on the main window. The window
// implements them with its widgets; tests implement them with a recorder.
class DrillFields
{
public:
    virtual ~DrillFields() = default;

    // Definition box.
    virtual void setText1(const std::string &text) = 0;
    virtual std::string text1() const = 0;
    // Answer box.
    virtual std::string text2() const = 0;
    virtual void clearText2() = 0;
    // Score box.
    virtual void setText3(const std::string &text) = 0;
    // Lesson caption label.
    virtual void setLabel7(const std::string &caption) = 0;
    // Selected index of the lesson list, -1 when nothing is selected.
    virtual std::int16_t list1Index() const = 0;
};
