// The identification blocks: the Device Information page, and the current-demand panel of the
// Real-Time Metering page, which only meters from "1.40" fill.
#include "series/varnik/VarnikDisplayDecoders.h"

#include "series/varnik/VarnikFirmware.h"
#include "series/varnik/VarnikIdentification.h"
#include "series/varnik/frmVarnikForm.h"

namespace {

const QString DeviceName = QStringLiteral("LabelDevName");
const QString ModuleList = QStringLiteral("ListViewModule");
const QString DeviceNameRead = QStringLiteral("01,03,F0,50,00,10");

// Characters of a block, two per register, high byte first; from character From (1-based),
// Count of them.
QString BlockChars(const QVector<quint16> &Words, int From, int Count)
{
    return TVarnikIdentification::FromRegisters(Words).mid(From - 1, Count);
}

QString UpToNul(const QString &Text)
{
    const qsizetype Nul = Text.indexOf(QChar(0));
    return Nul < 0 ? Text : Text.left(Nul);
}

// Firmware whose meters have a name of their own at 0xF050.
bool HasDeviceName(const QString &Firmware)
{
    return VarnikFirmware::InRange(Firmware, "3.15", "3.20")
        || VarnikFirmware::AtLeast(Firmware, "3.30");
}

// Module types by the first code character; an analog module's second character tells volts
// ("0") from amperes ("1").
struct TModuleType
{
    char Code;
    const char *Name;
    bool Analog;
};

const TModuleType IOModuleTypes[] = {
    {'A', "Pluvex-IO11", false}, {'B', "Pluvex-IO21", true}, {'C', "Pluvex-IO31", true},
    {'D', "Pluvex-IO12", false}, {'E', "Pluvex-IO22", true}, {'F', "Pluvex-IO32", true},
};
const TModuleType NetModuleTypes[] = {{'E', "Pluvex-Net", false}, {'P', "Pluvex-Profi", false}};

const int IOModuleRecords = 6;   // records 6 and 7 are the network module slots

template <std::size_t N>
QString ModuleTypeName(const TModuleType (&Types)[N], QChar Type, QChar Variant)
{
    for (const TModuleType &Row : Types) {
        if (Type != QLatin1Char(Row.Code))
            continue;
        QString Name = QLatin1String(Row.Name);
        if (Row.Analog && Variant == QLatin1Char('0'))
            Name += QStringLiteral(" (V)");
        else if (Row.Analog && Variant == QLatin1Char('1'))
            Name += QStringLiteral(" (A)");
        return Name;
    }
    return QStringLiteral("Unknown");
}

// A module version of three characters, "." after the first ("1.20").
QString ModuleVersion(const QString &Chars)
{
    QString Version = VarnikPrintableText(Chars);
    if (!Version.isEmpty())
        Version.insert(1, QLatin1Char('.'));
    return Version;
}

}  // namespace

QString VarnikPrintableText(const QString &Text)
{
    return TMeterIdentification::PrintableText(Text);
}

QString VarnikModelNameOfIdent(const QString &IdentText)
{
    const TVarnikModel Model = VarnikModelOfIdent(IdentText);
    return Model == imUnknown ? QStringLiteral("Unknown") : VarnikModelName(Model);
}

// Characters 1-4 model code, 5-8 hardware version, 9-12 firmware version, 13-18 release date.
void DecodeMeterInfo(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    const QString Text = TVarnikIdentification::FromRegisters(Block.Words);
    const QString Code = VarnikPrintableText(Text.left(4));
    Display.ModelCodeText = Code;
    TPageDisplay &Page = Display.Page;
    Page.SetText(QStringLiteral("LabelFirmVersion"), VarnikPrintableText(Text.mid(4, 4)));
    Page.SetText(QStringLiteral("LabelSoftVersion"), VarnikPrintableText(Text.mid(8, 4)));
    Page.SetText(QStringLiteral("LabelReleaseDate"),
                 VarnikPrintableText(QStringLiteral("20") + Text.mid(12, 2) + QLatin1Char('-')
                                     + Text.mid(14, 2) + QLatin1Char('-') + Text.mid(16, 2)));
    if (HasDeviceName(TVarnikIdentification::FirmwareVersion(Text)))
        Display.Requests << DeviceNameRead;   // the name comes with that block
    else
        Page.SetText(DeviceName, Code + QStringLiteral(" (") + VarnikModelNameOfIdent(Text)
                                     + QLatin1Char(')'));
}

void DecodeDemandPanel(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    const QString Firmware =
        TVarnikIdentification::FirmwareVersion(TVarnikIdentification::FromRegisters(Block.Words));
    Display.Page.SetShown(QStringLiteral("PanelDmd_I"), VarnikFirmware::AtLeast(Firmware, "1.40"));
}

// Eight records of eight characters: code (type and variant), hardware and software version.
void DecodeModuleList(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    for (int Record = 0; Record < 8; ++Record) {
        const QString Chars = BlockChars(Block.Words, 8 * Record + 1, 8);
        const QString Code = VarnikPrintableText(Chars.left(2));
        const QString Caption = Code.isEmpty()
            ? QString()
            : Code + QStringLiteral(" (")
                + (Record < IOModuleRecords ? ModuleTypeName(IOModuleTypes, Chars.at(0), Chars.at(1))
                                            : ModuleTypeName(NetModuleTypes, Chars.at(0), Chars.at(1)))
                + QLatin1Char(')');
        Display.Page.SetRow(ModuleList, Record,
                            {Caption, ModuleVersion(Chars.mid(2, 3)), ModuleVersion(Chars.mid(5, 3))});
    }
}

void DecodeSerialNumber(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    const QString Serial = Block.Device.FirmwareBelow("1.40")
        ? QString()
        : UpToNul(BlockChars(Block.Words, 1, 32));
    Display.Page.SetText(QStringLiteral("LabelSerialNo"), Serial);
}

void DecodeDeviceName(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    Display.Page.SetText(DeviceName, Block.Device.ModelCodeText + QStringLiteral(" (")
                                         + UpToNul(BlockChars(Block.Words, 1, 32)) + QLatin1Char(')'));
}

void DecodeSystemFrequency(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    Display.Page.SetText(QStringLiteral("LabelSysFreq"),
                         Block.Words.at(0) == 1 ? QStringLiteral("60 Hz") : QStringLiteral("50 Hz"));
}
