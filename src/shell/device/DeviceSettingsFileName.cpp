/*
 * Builds the settings path by cutting, cleaning and then trimming the caption: "Varnik A (5) hall"
 * yields "Varnik A (5).pmt".
 */
#include "shell/device/DeviceSettingsFileName.h"

#include "comm/protocol/glbMain.h"

QString DeviceSettingsFileName(const QString &Caption)
{
    const qsizetype Close = Caption.indexOf(QLatin1Char(')'));
    QString Name = CleanFileName(Close >= 0 ? Caption.left(Close + 1) : Caption);
    Name.removeIf([](QChar C) { return C.unicode() < 0x20 || C.unicode() == 0x7F; });
    // Trimming comes last because a deletion can expose a leading dot.
    qsizetype Lead = 0;
    while (Lead < Name.size() && (Name.at(Lead) == QLatin1Char('.') || Name.at(Lead) == QLatin1Char(' ')))
        ++Lead;
    return AppPath + QStringLiteral("PMT/") + Name.mid(Lead) + QStringLiteral(".pmt");
}
