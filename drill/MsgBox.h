#pragma once

#include <string>

// Modal message with one OK button: returns once the user has dismissed it.
class MsgBox
{
public:
    virtual ~MsgBox() = default;
    virtual void show(const std::string &text) = 0;
};
