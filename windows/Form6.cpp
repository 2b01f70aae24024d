#include "Form6.h"

#include "Twips.h"

Form6::Form6() : FormWindow("Form6", QStringLiteral("Delete Wordlists"), twips(1770,2010,6690,4815))
{
}
