#include "Form5.h"

#include "Twips.h"

Form5::Form5() : FormWindow("Form5", QStringLiteral("Edit Existing Wordlists"), twips(1710,1800,6690,5895))
{
}
