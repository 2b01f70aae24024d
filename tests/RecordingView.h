#pragma once

#include "DrillFields.h"
#include "MsgBox.h"
#include "RandomSource.h"

#include "LessonFolder.h"

#include <QStringList>

#include <deque>
#include <string>

// Stands in for the main window: records every field write and message in
// order, and lets a test type into the boxes and pick a list item.
class RecordingView : public DrillFields, public MsgBox
{
public:
    void setText1(const std::string &text) override { shownText1 = text; note("Text1=" + text); }
    std::string text1() const override { return shownText1; }
    std::string text2() const override { return typedText2; }
    void clearText2() override { typedText2.clear(); note("Text2="); }
    void setText3(const std::string &text) override { note("Text3=" + text); }
    void setLabel7(const std::string &caption) override { note("Label7=" + caption); }
    std::int16_t list1Index() const override { return selected; }
    void show(const std::string &text) override { note("box:" + text); }

    // What happened since the last call.
    QStringList take()
    {
        QStringList out = log;
        log.clear();
        return out;
    }

    std::string shownText1;
    std::string typedText2;
    std::int16_t selected = -1;

private:
    void note(const std::string &entry) { log << QString::fromStdString(entry); }
    QStringList log;
};

// Hands out the values a test lines up; after them, values that draw 1, 2,
// ... 10 over and over, so an unscripted pass presents def1 to def10 in order.
class ScriptedRandom : public RandomSource
{
public:
    void reseed() override { ++reseeds; }
    float next() override
    {
        if (values.empty())
            return (fallback++ % 10) / 10.0f + 0.05f;
        const float r = values.front();
        values.pop_front();
        return r;
    }

    // Values that draw the numbers given, in order.
    void lineUp(std::initializer_list<int> numbers)
    {
        for (int n : numbers)
            values.push_back((n - 1) / 10.0f + 0.05f);
    }

    std::deque<float> values;
    int reseeds = 0;

private:
    unsigned fallback = 0;
};
