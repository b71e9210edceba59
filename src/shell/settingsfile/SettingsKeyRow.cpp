#include "shell/settingsfile/SettingsKeyRow.h"

TFieldHold SettingsKeyRows::HoldOf(TSettingsFieldType Type)
{
    switch (Type) {
    case TSettingsFieldType::Integer: return TFieldHold::ItemIndex;
    case TSettingsFieldType::Boolean: return TFieldHold::Checked;
    case TSettingsFieldType::Time: return TFieldHold::TimeOfDay;
    default: return TFieldHold::Text;
    }
}

bool SettingsKeyRows::GivesLimit(const TFieldLimit &Limit)
{
    return Limit.Min != 0 || Limit.Max != 0 || Limit.Sent != TFieldSent::Page || Limit.Text
        || Limit.Choices;
}
