#include "Form7.h"

#include "Twips.h"

Form7::Form7() : FormWindow("Form7", QStringLiteral("How to Use Larkspan"), twips(930,1560,8190,6540))
{
}
