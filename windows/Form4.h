#pragma once

#include "FormWindow.h"

class Form4 : public FormWindow
{
public:
    Form4();
};
