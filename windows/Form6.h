#pragma once

#include "FormWindow.h"

class Form6 : public FormWindow
{
public:
    Form6();
};
