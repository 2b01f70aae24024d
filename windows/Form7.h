#pragma once

#include "FormWindow.h"

class Form7 : public FormWindow
{
public:
    Form7();
};
