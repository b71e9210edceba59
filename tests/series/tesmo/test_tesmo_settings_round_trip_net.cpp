// Whatever a Tesmo meter's network module holds that its pages can show, in the register map
// below "3.01" and from it: its window's settings file loads into a fresh window of the same
// model and firmware, and the module's writers send the meter its words back from there. The
// pulse inputs' names, categories, units and ratios the page stores come back alike.
#include "TesmoTestSupport.h"

#include "SettingsRoundTrip.h"
#include "comm/protocol/glbMain.h"
#include "platform/TextConvert.h"

#include "ScriptedPrompt.h"

#include <QFile>
#include <QLocale>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace TesmoTest;
using namespace SettingsRoundTrip;

namespace {

// The contents words whose bits are all switches of Bits.
QVector<int> ContentWords(std::initializer_list<int> Bits)
{
    QVector<int> Words = {0};
    for (int Bit : Bits) {
        const int Count = int(Words.size());
        for (int I = 0; I < Count; ++I)
            Words << (Words.at(I) | 1 << Bit);
    }
    return Words;
}

struct TesmoNetCase
{
    const char *Name;
    const char *Firmware;
    int IP;           // the IP settings block
    int Module2;      // the description, language, mail and server blocks
    int ServerWords;
    int PasswordWords;
    int Restart;
    QVector<int> Contents;
};

// The blocks, any word but where the table says:
//   IP + 0                     automatic IP: 1 on, 0 off
//   texts                      any bytes (MeterTextWords): control characters, 0x7F, bytes from
//                              0x80, 0xFF, blanks at either end; up to the first 0 byte, since a
//                              meter's text ends there: the window keeps nothing past it, no page
//                              shows it, and the writers send 0 in its place (EndText)
//   Module2 + 0x10, SMTP password  no file keeps a password: exempt
//   contents                   the switches of the map; the other bits are written 0
QVector<TWordChoice> NetWords(const TesmoNetCase &C)
{
    static const QVector<int> Text = MeterTextWords();
    const int Server = C.Module2 + 0x61;
    return {{C.IP, 1, {0, 1}}, {C.IP + 1, 12},
            {C.Module2, 15, Text}, {C.Module2 + 0x0F, 1}, {C.Module2 + 0x10, 6, Text},
            {C.Module2 + 0x16, 75, Text},
            {Server, 55 + C.PasswordWords, Text}, {Server + C.ServerWords - 2, 1},
            {Server + C.ServerWords - 1, 1, C.Contents}};
}

TRoundTrip<TFormTesmoForm> TesmoNetTrip(const TesmoNetCase &C, Link &Serial)
{
    TRoundTrip<TFormTesmoForm> Trip;
    Trip.Make = [&C, &Serial] {
        auto Form = NewForm(lmC, &Serial, nullptr);
        Form->FirmwareText = QString::fromLatin1(C.Firmware);
        return Form;
    };
    Trip.Capture = [&C](TFormTesmoForm &Form, const RegisterImage &Meter) {
        Form.HandleReadRegisters(quint16(C.IP), Meter.Block(C.IP, 13));
        for (const auto &[Offset, Count] : {std::pair{0x00, 15}, {0x0F, 7}, {0x16, 75},
                                            {0x61, C.ServerWords}})
            Form.HandleReadRegisters(quint16(C.Module2 + Offset), Meter.Block(C.Module2 + Offset, Count));
    };
    Trip.SendAll = [](TFormTesmoForm &Form, QStringList &Requests) {
        Form.SendAllGathered = &Requests;
        Form.WriteNetModuleSettings();
        Form.WriteNetModuleSettings2();
        Form.SendAllGathered = nullptr;
        return true;
    };
    for (int I = 0; I < 6; ++I)
        Trip.Exempt[C.Module2 + 0x10 + I] = QStringLiteral("web password: no file keeps it");
    for (int I = 0; I < C.PasswordWords; ++I)
        Trip.Exempt[C.Module2 + 0x61 + 55 + I] = QStringLiteral("SMTP password: no file keeps it");
    Trip.Exempt[C.Restart] = QStringLiteral("the module's restart command");
    for (const auto &[Offset, Count] : {std::pair{0x00, 15}, {0x16, 15}, {0x25, 20}, {0x39, 20},
                                        {0x4D, 20}, {0x61, 15}, {0x70, 20}, {0x84, 20}})
        Trip.Texts.push_back({C.Module2 + Offset, Count});
    return Trip;
}

class TesmoNetRoundTrip : public ::testing::TestWithParam<TesmoNetCase>
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    Link Serial{false, false};
};

}  // namespace

TEST_P(TesmoNetRoundTrip, EveryImageThePagesShowGoesBackAsTheMeterHeldIt)
{
    const TesmoNetCase &C = GetParam();
    const QStringList Faults = RoundTripSweep(TesmoNetTrip(C, Serial), NetWords(C), 250);
    EXPECT_TRUE(Faults.isEmpty()) << Faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Maps, TesmoNetRoundTrip,
    ::testing::Values(TesmoNetCase{"NetModule250", "2.50", 0x2002, 0x2100, 63, 6, 0x0119,
                                   ContentWords({15, 14, 13, 12, 11, 0})},
                      TesmoNetCase{"NetModule301", "3.01", 0x1C03, 0x1D00, 73, 16, 0x1C02,
                                   ContentWords({15, 14, 13, 12, 11, 10, 9, 8, 2, 1, 0})}),
    [](const auto &Info) { return std::string(Info.param.Name); });

namespace {

// A text as the pulse input page stores what is typed: cleaned of the characters an item name
// may not hold, spaces and signs of other scripts kept.
QString PulseInputText(QRandomGenerator &Random)
{
    static const QString Typed = QStringLiteral(
        "abcXYZ019 _-/()#%&'@$~`^{}!*+,.:;<=>?[]|\"\u00B0\u00B5\u00E9\u03A9\u00B2\u4E2D");
    QString Text;
    const int Length = int(Random.bounded(41));
    for (int I = 0; I < Length; ++I)
        Text += Typed.at(int(Random.bounded(int(Typed.size()))));
    return CleanItemName(Text);
}

// A ratio the page takes from a text of as many digits as it shows; never 0, which it makes 1.
double PulseInputRatio(QRandomGenerator &Random)
{
    const double Mantissa = double(Random.bounded(1, 1000000000)) * (Random.bounded(2) ? 1 : -1);
    const int Exponent = int(Random.bounded(-12, 12));
    double Ratio = 0;
    TextConvert::TryStrToFloat(QStringLiteral("%1e%2").arg(Mantissa, 0, 'f', 0).arg(Exponent), Ratio);
    return Ratio;
}

const char *const PulseInputFields[] = {"Name", "Category", "Unit"};

class TesmoPulseInputRoundTrip : public ::testing::Test
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QStringLiteral("de_DE"))); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    Link Serial{false, false};
};

}  // namespace

TEST_F(TesmoPulseInputRoundTrip, EveryNameAndRatioThePageStoresComesBackThroughAFile)
{
    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("inputs.pmt"));
    QStringList Faults;
    for (quint32 Seed = 1; Seed <= 300 && Faults.size() < 10; ++Seed) {
        QRandomGenerator Random(Seed);
        auto First = NewForm(lmC, &Serial, nullptr);
        First->FirmwareText = QStringLiteral("3.01");
        for (int Input = 1; Input <= TesmoPulseInputCount; ++Input) {
            for (const char *Field : PulseInputFields)
                First->Settings.SetStr(TesmoPulseInputKey(Input, Field), PulseInputText(Random));
            First->Settings.SetFloat(TesmoPulseInputKey(Input, "Ratio"), PulseInputRatio(Random));
        }
        QFile::remove(File);
        First->ExportSettings(File, false);
        auto Sister = NewForm(lmC, &Serial, nullptr);
        Sister->FirmwareText = QStringLiteral("3.01");
        ScriptedPrompt Quiet;
        if (!Sister->ImportSettings(File)) {
            Faults << QStringLiteral("seed %1: import refused").arg(Seed);
            continue;
        }
        for (int Input = 1; Input <= TesmoPulseInputCount; ++Input) {
            for (const char *Field : PulseInputFields) {
                const QString Key = TesmoPulseInputKey(Input, Field);
                if (Sister->Settings.Str(Key) != First->Settings.Str(Key))
                    Faults << QStringLiteral("seed %1: %2 '%3' came back as '%4'")
                                  .arg(Seed).arg(Key, First->Settings.Str(Key), Sister->Settings.Str(Key));
            }
            const QString Key = TesmoPulseInputKey(Input, "Ratio");
            if (Sister->Settings.Float(Key) != First->Settings.Float(Key))
                Faults << QStringLiteral("seed %1: %2 %3 came back as %4")
                              .arg(Seed).arg(Key).arg(First->Settings.Float(Key), 0, 'g', 17)
                              .arg(Sister->Settings.Float(Key), 0, 'g', 17);
        }
    }
    EXPECT_TRUE(Faults.isEmpty()) << Faults.join(QLatin1Char('\n')).toStdString();
}
