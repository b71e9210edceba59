/*
 * Turns a model number into its name: 3 gives "Pyrel C".
 */
#include "series/pyrel/PyrelTypes.h"

QString PyrelModelName(int Model)
{
    if (Model < xmA || Model > xmD)
        return QString();
    return QStringLiteral("Pyrel ") + QChar(char16_t(u'A' + Model - xmA));
}
