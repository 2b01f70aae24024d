#include "Form4.h"

#include "Twips.h"

Form4::Form4() : FormWindow("Form4", QStringLiteral("Add New Wordlist"), twips(1800,1890,6690,5940))
{
}
