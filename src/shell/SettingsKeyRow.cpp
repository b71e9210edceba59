/*
 * Picks by field type what holds a value; strings, floats and dates share the default, text.
 */
#include "shell/SettingsKeyRow.h"

TFieldHold SettingsKeyRows::HoldOf(TSettingsFieldType Type)
{
    switch (Type) {
    case TSettingsFieldType::Integer: return TFieldHold::ItemIndex;
    case TSettingsFieldType::Boolean: return TFieldHold::Checked;
    case TSettingsFieldType::Time: return TFieldHold::TimeOfDay;
    default: return TFieldHold::Text;
    }
}
