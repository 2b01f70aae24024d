#pragma once

#include "FormWindow.h"

class Form5 : public FormWindow
{
public:
    Form5();
};
