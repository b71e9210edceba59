#include "shell/settingsfile/SettingsKeyRow.h"

#include <QByteArray>
#include <QString>

#include <cstring>
#include <deque>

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

const char *SettingsKeyRows::NumberedText(const char *Pattern, int Number, int Inner)
{
    // A deque keeps every text where it was made while more are added.
    static std::deque<QByteArray> Texts;
    // A text that numbers nothing stays as it is.
    if (!Pattern || !std::strchr(Pattern, '%'))
        return Pattern;
    QString Text = QString::fromLatin1(Pattern).arg(Number);
    // A selector of a run's rows names the run, not a row of it.
    if (Inner != 0 && Text.contains(QLatin1String("%2")))
        Text = Text.arg(Inner);
    Texts.push_back(Text.toLatin1());
    return Texts.back().constData();
}
