// A settings file moves one meter's settings into another over real connections to the meter
// simulator: the first meter's window reads it and exports, the second meter's window imports
// and sends all, and the second meter then holds the first one's words, also where the first
// was never configured (a zero data-log interval) or holds what the page's range leaves out (a
// negative power factor of the wiring check).
#include "KelvonLinkFixture.h"
#include "ScriptedPrompt.h"
#include "TesmoLinkFixture.h"

#include <QTemporaryDir>

namespace {

// The registers of the blocks (start, count) where unit 6 holds another word than unit 5, but
// the Modbus address each keeps of its own.
QStringList UnitDifferences(const MeterSimulator &Sim, std::initializer_list<std::pair<int, int>> Blocks,
                            int AddressRegister)
{
    QStringList Out;
    for (const auto &[Start, Count] : Blocks) {
        const QVector<quint16> First = UnitRegisters(Sim, 5, quint16(Start), Count);
        const QVector<quint16> Second = UnitRegisters(Sim, 6, quint16(Start), Count);
        if (First.size() != Count || Second.size() != Count) {
            Out << QStringLiteral("no answer at %1").arg(Start, 4, 16);
            continue;
        }
        for (int I = 0; I < Count; ++I)
            if (Start + I != AddressRegister && First.at(I) != Second.at(I))
                Out << QString::asprintf("%04X: %d, the first meter %d", Start + I, Second.at(I),
                                         First.at(I));
    }
    return Out;
}

// Sends every group of Form's settings through the password gate (1234), the question of
// clearing the data log answered Yes.
template <class TForm>
bool SendAllOnLink(TForm *Form)
{
    ScriptedPrompt Prompts;
    Prompts.reply(PromptOK, QStringLiteral("1234"));
    Prompts.reply(PromptYes);
    return Form->SendAllSettings() && Prompts.pending() == 0;
}

// Two Kelvon B from "2.01": the first one's data log with a zero interval, as a meter that was
// never configured holds it, and a zero baud rate, parity and current input; the second as the
// image has it, at its own address.
QString TwoKelvonB()
{
    QString First = KelvonMeterImage(KelvonB201, 5);
    First.replace(QStringLiteral("hr 0x0500 = 1 1 15 "), QStringLiteral("hr 0x0500 = 0 2 0 "));
    First.replace(QStringLiteral("= 1234 5 19200 3 500 75"), QStringLiteral("= 1234 5 0 0 0 0"));
    // The second meter answers at its own address.
    return First + KelvonMeterImage(KelvonB201, 6).replace(QStringLiteral("= 1234 5 "),
                                                           QStringLiteral("= 1234 6 "));
}

class KelvonFileBetweenMeters : public KelvonLinkTest
{
protected:
    KelvonFileBetweenMeters() : KelvonLinkTest(TwoKelvonB()) {}
};

// Two Tesmo C at "3.01": the first one's wiring check expecting a power factor of -0.800 and a
// zero demand interval.
QString TwoTesmoC()
{
    QString First = TesmoMeterImage(TesmoC301, 5);
    First.replace(QStringLiteral(" 0 0 0 0 0 0 0 0 15 1 0 0*13"),
                  QStringLiteral(" 0 0 0 0 0 0 0 0 0 1 0 0*13"));
    First.replace(QStringLiteral("10 82 500\n"), QStringLiteral("10 82 64736\n"));
    return First + TesmoMeterImage(TesmoC301, 6).replace(QStringLiteral("= 1234 5 "),
                                                         QStringLiteral("= 1234 6 "));
}

class TesmoFileBetweenMeters : public TesmoLinkTest
{
protected:
    TesmoFileBetweenMeters() : TesmoLinkTest(TwoTesmoC()) {}
};

}  // namespace

TEST_F(KelvonFileBetweenMeters, TheSecondMeterTakesTheFirstOnesWords)
{
    auto *First = AddDevice<TFormKelvonForm>(KelvonFirstDeviceType + kmB, 5, QStringLiteral("First"));
    auto *Second = AddDevice<TFormKelvonForm>(KelvonFirstDeviceType + kmB, 6, QStringLiteral("Second"));
    ASSERT_TRUE(First && Second);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor([&] {
        return First->DataLogPresent && Second->DataLogPresent && First->PriorityQueue.isEmpty()
            && Second->PriorityQueue.isEmpty();
    }));
    for (TFormKelvonForm *Form : {First, Second})
        Form->CommandQueue << QStringLiteral("01,03,01,00,00,22") << QStringLiteral("01,03,01,25,00,01")
                           << QStringLiteral("01,03,05,00,00,25");
    ASSERT_TRUE(WaitForCommandsDone({First, Second}));
    ASSERT_EQ(First->Settings.Str(u"LoggingInterval"), "0");

    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("first.pmt"));
    First->ExportSettings(File, false);
    {
        ScriptedPrompt Quiet;   // any box fails the test
        ASSERT_TRUE(Second->ImportSettings(File));
    }
    ASSERT_TRUE(SendAllOnLink(Second));
    // The meter is left alone a while after its General block; the data log's read-back ends it.
    ASSERT_TRUE(WaitForCommandsDone({Second}, 30000));
    EXPECT_EQ(Second->ErrorCount, 0);
    EXPECT_EQ(UnitDifferences(Sim, {{0x0100, 34}, {0x0125, 1}, {0x0500, 37}}, 0x0101), QStringList());
}

TEST_F(TesmoFileBetweenMeters, TheSecondMeterTakesTheFirstOnesWords)
{
    TFormTesmoForm *First = AddTesmo(6, 5, QStringLiteral("First"));
    TFormTesmoForm *Second = AddTesmo(6, 6, QStringLiteral("Second"));
    ASSERT_TRUE(First && Second);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor([&] {
        return First->FirmwareText == "3.01" && Second->FirmwareText == "3.01"
            && First->PriorityQueue.isEmpty() && Second->PriorityQueue.isEmpty();
    }));
    for (TFormTesmoForm *Form : {First, Second})
        Form->CommandQueue << QStringLiteral("01,03,10,00,00,2D") << QStringLiteral("01,03,10,80,00,06");
    ASSERT_TRUE(WaitForCommandsDone({First, Second}));
    ASSERT_EQ(First->Settings.Str(u"WiringCheckPF"), "-0.800");
    ASSERT_EQ(First->Settings.Str(u"DemandWndInterval"), "0");

    QTemporaryDir Dir;
    const QString File = Dir.filePath(QStringLiteral("first.pmt"));
    First->ExportSettings(File, false);
    {
        ScriptedPrompt Quiet;
        ASSERT_TRUE(Second->ImportSettings(File));
    }
    {
        ScriptedPrompt Quiet;
        ASSERT_TRUE(Second->WriteGeneralSettings());
    }
    ASSERT_TRUE(WaitForCommandsDone({Second}, 30000));
    EXPECT_EQ(Second->ErrorCount, 0);
    EXPECT_EQ(UnitDifferences(Sim, {{0x1000, 45}, {0x1080, 6}}, 0x1001), QStringList());
}
