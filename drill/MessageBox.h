#pragma once

#include <string>

// Modal message with one OK button: returns once the user has dismissed it.
class MessageBox
{
public:
    virtual ~MessageBox() = default;
    virtual void show(const std::string &text) = 0;
};
