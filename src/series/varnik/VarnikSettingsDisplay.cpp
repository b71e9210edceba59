// The settings blocks of the Varnik display table: which page they reload, and the enabling
// that the module, module-type and identification blocks drive on settings pages.
#include "series/varnik/VarnikDisplayDecoders.h"
#include "series/varnik/VarnikSettingsReload.h"

#include "series/varnik/VarnikFirmware.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/pages/InputChannelsPage.h"
#include "tou/TOUStatusMessages.h"

#include <cstring>

namespace {

const char *const QBGeneral = "TFrameQB_BaseSettings";
const char *const QBGGeneral = "TFrameQBG_BaseSettings";
const char *const QBNGeneral = "TFrameQBN_BaseSettings";

const char *GeneralOfModel(int Model)
{
    return Model >= imA && Model <= imC ? QBGGeneral : QBGeneral;
}

void ReloadGeneral(const TVarnikBlock &Block, TVarnikDisplay &Display, const char *PageClass)
{
    const char *Class =
        VarnikGeneralReloadClass(Block.Start, Block.Device.FirmwareText, Block.Device.SubType);
    if (Class && std::strcmp(Class, PageClass) == 0)
        Display.Actions << TVarnikViewAction::ReloadSettingsPage;
}

// The digital inputs of each module in the 109E block: the register of its type word, its
// inputs, the name part of its inputs ("DI11" + input number) and its place in ModulePresent.
struct TInputModule
{
    int Register;
    int Inputs;
    const char *Name;
    int Presence;
};
const TInputModule InputModules[] = {
    {0, 6, "DI11", 0},  {5, 4, "DI21", 2},  {12, 4, "DI31", 4},
    {18, 6, "DI12", 1}, {23, 4, "DI22", 3}, {30, 4, "DI32", 5},
};

// The controls of one input channel of the Pulse Input or Analog Input page.
void GreyChannel(TPageDisplay &Page, const QString &Channel, bool WithOffset)
{
    for (const QString &Control : InputChannelControls(Channel, WithOffset))
        Page.Grey(Control);
}

// The analog inputs by module: IO31 (place 4 of ModulePresent) and IO32 (place 5).
struct TAnalogModule
{
    int Presence;
    const char *Channels[2];
};
const TAnalogModule AnalogModules[] = {{4, {"AI311", "AI312"}}, {5, {"AI321", "AI322"}}};

// The two characters of a register, high byte first.
QString RegisterChars(quint16 Word)
{
    return QString(QChar(Word >> 8)) + QChar(Word & 0xFF);
}

int ItemOfCode(const QString &Code, std::initializer_list<std::pair<const char *, int>> Codes)
{
    for (const auto &[Text, Item] : Codes) {
        if (Code == QLatin1String(Text))
            return Item;
    }
    return -1;
}

}  // namespace

const char *VarnikGeneralReloadClass(quint16 Start, const QString &Firmware, int Model)
{
    const bool From301 = VarnikFirmware::AtLeast(Firmware, "3.01");
    switch (Start) {
    case 0x0FFD:
    case 0x1038: return QBNGeneral;
    case 0x1000: return GeneralOfModel(Model);
    case 0x101D: return From301 ? QBNGeneral : GeneralOfModel(Model);
    case 0x102F:
        if (From301)
            return QBNGeneral;
        if (Model == imBase)
            return QBGeneral;
        return Model >= imA && Model <= imC ? QBGGeneral : nullptr;
    default: return nullptr;
    }
}

const char *VarnikSettingsPageClasses()
{
    return "TFrameQB_BaseSettings TFrameQBG_BaseSettings TFrameQBN_BaseSettings "
           "TFrameQB_IOModules1Settings TFrameQB_IOModules2Settings TFrameQB_AlarmSettings "
           "TFrameQB_NetModuleSettings TFrameQB_NetModuleSettings2 TFrameQBN_BACnetModuleSettings "
           "TFrameQBG_DataLog1Settings TFrameQBG_DataLog2Settings TFrameQBG_DataLog3Settings "
           "TFrameQBT_TOUSettings TFrameQBT_TOUHolidaySettings TFrameQB_PulseInputSettings "
           "TFrameQB_AnalogInputSettings TFrameQBV_WaveSettings";
}

void ThenReloadSettings(const TVarnikBlock &, TVarnikDisplay &Display)
{
    Display.Actions << TVarnikViewAction::ReloadSettingsPage;
}

void ReloadQBGeneralPage(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    ReloadGeneral(Block, Display, QBGeneral);
}

void ReloadQBGGeneralPage(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    ReloadGeneral(Block, Display, QBGGeneral);
}

void ReloadQBNGeneralPage(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    ReloadGeneral(Block, Display, QBNGeneral);
}

void ThenKeepSettingsTree(const TVarnikBlock &, TVarnikDisplay &Display)
{
    Display.Actions << TVarnikViewAction::KeepSettingsTree;
}

// Each input shows whether it counts; an input that does not, or whose module is absent, has
// nothing to name: its controls are greyed. Inputs that count keep their state.
void DecodePulseInputTypes(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    for (const TInputModule &Module : InputModules) {
        const quint16 Types = Block.Words.at(Module.Register);
        const bool Present = Block.Device.ModulePresent[std::size_t(Module.Presence)];
        for (int Input = 1; Input <= Module.Inputs; ++Input) {
            const QString Channel = QLatin1String(Module.Name) + QString::number(Input);
            const bool Counts = Types & (1u << (Input - 1));
            Display.Page.SetText(QStringLiteral("Label") + Channel,
                                 Counts ? QStringLiteral("Counter") : QStringLiteral("State"));
            if (!Counts || !Present)
                GreyChannel(Display.Page, Channel, false);
        }
    }
}

// The module-presence flags come from this block; the inputs of an absent module are greyed.
void DecodeAnalogInputPresence(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    for (const TAnalogModule &Module : AnalogModules) {
        if (Block.Device.ModulePresent[std::size_t(Module.Presence)])
            continue;
        for (const char *Channel : Module.Channels)
            GreyChannel(Display.Page, QLatin1String(Channel), true);
    }
}

void DecodeModuleTypes(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    const QString Slot1 = RegisterChars(Block.Words.at(0));
    const QString Slot3 = RegisterChars(Block.Words.at(2));
    Display.Page.SetChoice(QStringLiteral("ComboIOM1_Type"), ItemOfCode(Slot1, {{"A0", 0}, {"D0", 1}}));
    Display.Page.SetChoice(QStringLiteral("ComboIOM3_Type"),
                           ItemOfCode(Slot3, {{"C0", 0}, {"C1", 0}, {"F0", 1}, {"F1", 1}}));
    Display.Page.SetText(QStringLiteral("LabelIOM3_AIFlag"), VarnikPrintableText(Slot3.mid(1)));
}

void DecodeBaudrate2Enabling(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    Display.Page.SetEnabled(QStringLiteral("ComboDevBaud2"),
                            Block.Device.Settings.Bool(u"Baudrate2Enabled"));
}

void DecodeParityEnabling(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    const bool From210 = Block.Device.FirmwareAtLeast("2.10");
    Display.Page.SetEnabled(QStringLiteral("RadioGroupParity1"), From210);
    Display.Page.SetEnabled(QStringLiteral("RadioGroupParity2"), From210);
}

// The firmware with the short SMTP password block takes at most 12 characters.
void DecodeNet2Enabling(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    const TFormVarnikForm &Device = Block.Device;
    Display.Page.SetEnabled(QStringLiteral("ButtonSetNetModuleSettings"),
                            Device.Settings.Bool(u"NetModule2WriteEnabled"));
    if (!VarnikFirmware::LongSmtpPassword(Device.FirmwareText))
        Display.Page.SetHint(QStringLiteral("EditSMTPUserPassword"),
                             QStringLiteral("At most 12 chars (ASCII)"));
}

// Register 14: the meter's time-of-use fault status word, reported with every answer.
void DecodeTOUFaultStatus(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    const QString Message = TOUStatusMessage(Block.Words.at(14));
    if (!Message.isEmpty())
        Display.Messages.append({QStringLiteral("Confirm"), Message});
}
