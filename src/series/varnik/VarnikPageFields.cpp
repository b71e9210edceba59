/*
 * Passes each keyed read and write straight on to the settings image; nothing is buffered here, so
 * a value set is in the image at once, and the image must outlive this object.
 */
#include "series/varnik/VarnikPageFields.h"

#include "series/varnik/VarnikSettings.h"

QString TVarnikPageFields::Text(const QString &Key) const
{
    return FImage.Str(Key);
}

int TVarnikPageFields::Index(const QString &Key) const
{
    return FImage.Int(Key);
}

bool TVarnikPageFields::Flag(const QString &Key) const
{
    return FImage.Bool(Key);
}

void TVarnikPageFields::SetText(const QString &Key, const QString &Value)
{
    FImage.SetStr(Key, Value);
}

void TVarnikPageFields::SetIndex(const QString &Key, int Value)
{
    FImage.SetInt(Key, Value);
}

void TVarnikPageFields::SetFlag(const QString &Key, bool Value)
{
    FImage.SetBool(Key, Value);
}
