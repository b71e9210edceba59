/*
 * Passes each page access by key straight on to the settings image, whose typed accessors do the
 * checking; it holds a reference, so the image must outlive it and a change is seen there at once.
 */
#include "shell/settingsfile/SettingsImageFields.h"

#include "shell/settingsfile/SettingsImage.h"

QString TSettingsImageFields::Text(const QString &Key) const
{
    return FImage.Str(Key);
}

int TSettingsImageFields::Index(const QString &Key) const
{
    return FImage.Int(Key);
}

bool TSettingsImageFields::Flag(const QString &Key) const
{
    return FImage.Bool(Key);
}

void TSettingsImageFields::SetText(const QString &Key, const QString &Value)
{
    FImage.SetStr(Key, Value);
}

// The index is stored unchecked against any list's item count.
void TSettingsImageFields::SetIndex(const QString &Key, int Value)
{
    FImage.SetInt(Key, Value);
}

void TSettingsImageFields::SetFlag(const QString &Key, bool Value)
{
    FImage.SetBool(Key, Value);
}

TDateTime TSettingsImageFields::Time(const QString &Key) const
{
    return FImage.Time(Key);
}

void TSettingsImageFields::SetTime(const QString &Key, TDateTime Value)
{
    FImage.SetTime(Key, Value);
}
