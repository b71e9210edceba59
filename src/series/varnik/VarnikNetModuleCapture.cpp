/*
 * Stores the register blocks read from the communication modules in the settings image. The key
 * rows are first turned into field descriptions with offsets into the block at hand, which the
 * shared network-field code then stores. Values that this scheme does not cover, namely the split
 * SMTP password, the mail bits, the baud rate and the MAC address, are picked out by fixed word
 * positions afterwards. The field and mail-bit lists also serve the writers, so reading and
 * writing follow the same rows.
 */
#include "series/varnik/VarnikNetModuleCapture.h"

#include "series/varnik/VarnikIdentification.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/settingsfile/MeterTextHelpers.h"
#include "shell/settingsfile/NetFieldCapture.h"

#include <iterator>
#include <optional>

// A rate's position in the list is its code, so the order of the row's choices matters; without
// such a row the list is empty.
QStringList VarnikBACnetBaudRates()
{
    for (const TVarnikKeyRow &Row : VarnikBACnetRows())
        if (Row.Coding == TVarnikCoding::RateCode)
            return QString::fromLatin1(Row.Limit.Choices).split(u' ');
    return {};
}

namespace {

using K = TNetFieldKind;

// The server block holds the SMTP password and the mail contents word.
const quint16 ServerBlock = 0x0261;

// The short SMTP password block ends after the password's first six registers; the long one
// holds ten more after the interval and content words.
const int ShortServerWords = 63;
// Counted from 0x0261: word 55 is register 0x0298, word 62 is 0x029F and word 63 is 0x02A0.
const int PasswordFirst = 55;
const int PasswordTail = 63;
const int ContentsWord = 62;

// The MS/TP rate's code and the MAC address in the BACnet block.
const int BaudWord = 13;
const int MACWord = 17;

// The words a coding takes and the kind it is stored as; no kind for a block's own coding.
struct TVarnikNetCoding
{
    // 0 means the length comes from the key row, as texts differ in size.
    int Words;
    std::optional<TNetFieldKind> Kind;
};

TVarnikNetCoding VarnikNetCodingOf(TVarnikCoding Coding)
{
    switch (Coding) {
    case TVarnikCoding::Flag: return {1, K::Flag};
    case TVarnikCoding::Address: return {2, K::Address};
    case TVarnikCoding::Number: return {1, K::Decimal};
    case TVarnikCoding::Code: return {1, K::Integer};
    case TVarnikCoding::Text:
    case TVarnikCoding::Password: return {0, K::Text};
    default: return {1, std::nullopt};
    }
}

}  // namespace

QVector<TNetField> VarnikNetFields(std::span<const TVarnikKeyRow> Rows, const TSettingsBlock &Block)
{
    QVector<TNetField> Fields;
    for (const TVarnikKeyRow &Row : Rows) {
        const TVarnikNetCoding Net = VarnikNetCodingOf(Row.Coding);
        // Rows outside the block or without a kind are skipped. A row at 0x010D in a block from
        // 0x0102 gets offset 11; with a block starting at 0 the offset is the register itself.
        if (Net.Kind && Block.Holds(Row.Register))
            Fields.push_back({Row.Key, Row.Register - Block.Start, Net.Words ? Net.Words : Row.Words,
                              *Net.Kind});
    }
    return Fields;
}

QVector<TNetMailBit> VarnikMailBits()
{
    QVector<TNetMailBit> Bits;
    for (const TVarnikKeyRow &Row : VarnikNetModule2Rows())
        if (Row.Coding == TVarnikCoding::MailBit)
            Bits.push_back({Row.Part, Row.Key});
    return Bits;
}

QString TVarnikNetModuleCapture::RegisterText(const QVector<quint16> &Values, int First, int Count)
{
    return TMeterTextHelpers::RegisterText(Values, First, Count);
}

QString TVarnikNetModuleCapture::AddressText(quint16 High, quint16 Low)
{
    return TMeterTextHelpers::IPAddressText(High, Low);
}

void TVarnikNetModuleCapture::CaptureNetModule(quint16 StartAddr, const QVector<quint16> &Values)
{
    StoreNetFields(Form().Settings,
                   VarnikNetFields(VarnikNetModuleRows(), {StartAddr, int(Values.size())}), Values);
}

void TVarnikNetModuleCapture::CaptureNetModule2(quint16 StartAddr,
                                                const QVector<quint16> &Values)
{
    TVarnikSettings &S = Form().Settings;
    StoreNetFields(S, VarnikNetFields(VarnikNetModule2Rows(), {StartAddr, int(Values.size())}),
                   Values);
    // The fixed positions below hold for the server block alone; in the other blocks the same
    // words mean something else.
    if (StartAddr != ServerBlock)
        return;
    QVector<quint16> Password = Values.mid(PasswordFirst, 6);
    // Only an answer longer than 63 words carries the tail. Words 61 and 62 lie between the two
    // parts, so they are joined before the text is decoded.
    if (Values.size() > ShortServerWords)
        Password += Values.mid(PasswordTail, 10);
    S.SetStr(u"MNet2_SMTPUserPassword", RegisterText(Password, 0, int(Password.size())));
    const quint16 Contents = Values.at(ContentsWord);
    StoreNetMailBits(S, VarnikMailBits(), Contents);
}

void TVarnikNetModuleCapture::CaptureBACnetModule(quint16 StartAddr, const QVector<quint16> &Values)
{
    TVarnikSettings &S = Form().Settings;
    StoreNetFields(S, VarnikNetFields(VarnikBACnetRows(), {StartAddr, int(Values.size())}), Values);
    const quint16 Baud = Values.at(BaudWord);
    // A code outside the list, such as 255, gives an empty text.
    S.SetStr(u"MBACnet_Baudrate", VarnikBACnetBaudRates().value(Baud));
    S.SetStr(u"BACnetModuleMACText", VarnikMacText(Values.mid(MACWord, 3)));
}

TFormVarnikForm &TVarnikNetModuleCapture::Form()
{
    return static_cast<TFormVarnikForm &>(*this);
}
