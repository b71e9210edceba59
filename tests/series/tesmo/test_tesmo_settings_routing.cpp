// The settings blocks of the Tesmo display decoder: which block reloads which settings page,
// the General blocks re-applying the wiring whatever page is on show, the digital-input type word
// on the Pulse Input page and the TOU fault word reported through the view.
#include "TesmoViewFixture.h"

#include "ScriptedPrompt.h"
#include "series/tesmo/TesmoDisplay.h"
#include "series/tesmo/TesmoDisplayDecoders.h"
#include "series/tesmo/TesmoPage.h"

#include <QCoreApplication>

#include <set>
#include <string>

using namespace TesmoTest;

namespace {

using A = TTesmoViewAction;

enum class TRoute {
    Reload,          // LoadSettings of the page on show
    ReloadWiring,    // LoadSettings, then the wiring
    ReloadFault,     // LoadSettings, then the TOU fault word
    InputTypes,      // the digital-input types on the Pulse Input page
};

struct TRouteRow
{
    QVector<quint16> Starts;
    QVector<int> Counts;   // one per start, or one for all
    const char *PageClass;
    TRoute Route;
};

// Starts Base, Base + Step, ... (Runs of them), read with Even registers at even k, Odd at odd k.
TRouteRow Run(std::initializer_list<quint16> Bases, int Runs, int Step, int Even, int Odd, const char *Class)
{
    TRouteRow Row{{}, {}, Class, TRoute::Reload};
    for (quint16 Base : Bases) {
        for (int K = 0; K < Runs; ++K) {
            Row.Starts << quint16(Base + Step * K);
            Row.Counts << (K % 2 == 0 ? Even : Odd);
        }
    }
    return Row;
}

// Every settings block of both register maps, the page class it serves and what it does there.
QVector<TRouteRow> RouteRows()
{
    const char *TOU = "TFrameQC_TOUSettings";
    const char *Holidays = "TFrameQC_TOUHolidaySettings";
    const char *Net = "TFrameQFN_NetModuleSettings";
    const char *Net2 = "TFrameQFN_NetModuleSettings2";
    using R = TRoute;
    return {
        {{0x0100}, {13}, "TFrameQF_BaseSettings", R::ReloadWiring},
        {{0x0100}, {20}, "TFrameQC_BaseSettings", R::ReloadWiring},
        {{0x0100}, {19}, "TFrameQD_BaseSettings", R::ReloadWiring},
        {{0x1000}, {45}, "TFrameQF3_BaseSettings", R::ReloadWiring},
        {{0x1080}, {6}, "TFrameQF3_BaseSettings", R::Reload},
        {{0x03C0}, {14}, "TFrameQF_OutputSettings", R::Reload},
        {{0x03C0}, {13}, "TFrameQC_OutputSettings", R::Reload},
        {{0x03CD}, {3}, "TFrameQC_OutputSettings", R::Reload},
        {{0x03D0}, {2}, "TFrameQC_OutputSettings", R::Reload},
        {{0x03D0}, {2}, "TFrameQC_PulseInputSettings", R::InputTypes},
        {{0x1900}, {17}, "TFrameQF3_OutputSettings", R::Reload},
        {{0x1900}, {17}, "TFrameQC_PulseInputSettings", R::InputTypes},
        {{0x2002, 0x1C03}, {13}, Net, R::Reload},
        {{0xF060}, {3}, Net, R::Reload},
        {{0x2100, 0x1D00}, {15}, Net2, R::Reload},
        {{0x210F, 0x1D0F}, {7}, Net2, R::Reload},
        {{0x2116, 0x1D16}, {75}, Net2, R::Reload},
        {{0x2161}, {63}, Net2, R::Reload},
        {{0x1D61}, {73}, Net2, R::Reload},
        {{0x0700, 0x1100}, {24}, TOU, R::Reload},
        {{0x0800, 0x1120}, {15}, TOU, R::ReloadFault},
        {{0x0820, 0x1140}, {36}, TOU, R::Reload},
        Run({0x0844, 0x1164}, 14, 0x2A, 43, 42, TOU),
        {{0x0A90, 0x13B0}, {46}, TOU, R::Reload},
        {{0x0ABD, 0x13DD}, {45}, TOU, R::Reload},
        {{0x0AEA, 0x112F}, {3}, Holidays, R::Reload},
        Run({0x0B00, 0x1500}, 10, 0x5C, 93, 92, Holidays),
        {{0xF600}, {100}, Holidays, R::Reload},
        {{0xF664}, {50}, Holidays, R::Reload},
    };
}

int CountOf(const TRouteRow &Row, int I)
{
    return Row.Counts.size() == 1 ? Row.Counts.first() : Row.Counts.at(I);
}

// The General blocks re-apply the wiring whatever page is on show, or none.
bool WiringBlock(quint16 Start, int Count)
{
    return Start == 0x0100 || (Start == 0x1000 && Count == 45);
}

class TesmoSettingsRouting : public ::testing::Test
{
protected:
    void SetUp() override
    {
        Form = NewForm(lmC, nullptr, nullptr);
        Form->FirmwareText = QStringLiteral("3.01");
    }

    TTesmoDisplay Decode(const char *PageClass, quint16 Start, const QVector<quint16> &Words) const
    {
        TTesmoDisplay Display;
        const QStringList Classes = PageClass ? QStringList{QLatin1String(PageClass)} : QStringList{};
        DecodeTesmoBlock(*Form, Classes, Start, Words, Display);
        return Display;
    }

    std::unique_ptr<TFormTesmoForm> Form;
};

QVector<A> ExpectedActions(TRoute Route)
{
    switch (Route) {
    case TRoute::Reload:
    case TRoute::ReloadFault: return {A::ReloadSettingsPage};
    case TRoute::ReloadWiring: return {A::ReloadSettingsPage, A::ShowWiringPanels};
    case TRoute::InputTypes: return {};
    }
    return {};
}

}  // namespace

// Each block on its page does what its route says, and nothing on a page of another class or at
// one register more; only the General blocks still re-apply the wiring there.
TEST_F(TesmoSettingsRouting, EverySettingsBlockReachesItsPageOnly)
{
    for (const TRouteRow &Row : RouteRows()) {
        for (int I = 0; I < Row.Starts.size(); ++I) {
            const quint16 Start = Row.Starts.at(I);
            const int Count = CountOf(Row, I);
            SCOPED_TRACE(testing::Message() << std::hex << "0x" << Start << std::dec << " x" << Count
                                            << " on " << Row.PageClass);
            QVector<quint16> Words(Count, 0);
            if (Row.Route == TRoute::ReloadFault)
                Words[14] = 0x0001;
            if (Row.Route == TRoute::InputTypes)
                Words[0] = 0x0001;
            const TTesmoDisplay Shown = Decode(Row.PageClass, Start, Words);
            EXPECT_EQ(Shown.Actions, ExpectedActions(Row.Route));
            EXPECT_EQ(Shown.Messages.size(), Row.Route == TRoute::ReloadFault ? 1 : 0);
            EXPECT_EQ(Shown.Page.IsEmpty(), Row.Route != TRoute::InputTypes);
            if (Row.Route == TRoute::InputTypes) {
                EXPECT_EQ(Shown.Page.TextOf("LabelDI1"), "Counter");
                EXPECT_EQ(Shown.Page.TextOf("LabelDI2"), "State");
            }

            const QVector<A> WiringOnly = WiringBlock(Start, Count) ? QVector<A>{A::ShowWiringPanels} : QVector<A>{};
            for (const char *Other : {"TFrameQC_Base", "TFrameQC_SOE", static_cast<const char *>(nullptr)}) {
                const TTesmoDisplay Elsewhere = Decode(Other, Start, Words);
                EXPECT_EQ(Elsewhere.Actions, WiringOnly) << (Other ? Other : "no page");
                EXPECT_TRUE(Elsewhere.Page.IsEmpty());
                EXPECT_TRUE(Elsewhere.Messages.isEmpty());
            }
            const TTesmoDisplay Longer = Decode(Row.PageClass, Start, QVector<quint16>(Count + 1, 0));
            EXPECT_EQ(Longer.Actions, Start == 0x0100 ? QVector<A>{A::ShowWiringPanels} : QVector<A>{});
            EXPECT_TRUE(Longer.Page.IsEmpty());
        }
    }
}

// The routing above is the whole of the settings routing: the rows of the display table that
// reload a page, report the fault word or show the input types are exactly its blocks, and the
// rows for whatever page is on show only re-apply the wiring of the General blocks.
TEST_F(TesmoSettingsRouting, TheTableHoldsTheseSettingsRowsAndNoOther)
{
    const auto Key = [](quint16 Start, int Count, const QString &Class) {
        return QStringLiteral("%1 x%2 %3").arg(Start, 4, 16, QLatin1Char('0')).arg(Count).arg(Class).toStdString();
    };
    std::set<std::string> Expected, Found;
    for (const TRouteRow &Row : RouteRows())
        for (int I = 0; I < Row.Starts.size(); ++I)
            Expected.insert(Key(Row.Starts.at(I), CountOf(Row, I), QLatin1String(Row.PageClass)));
    for (const TTesmoDisplayRow &Row : TesmoDisplayRows()) {
        if (Row.Decode != &ThenReloadSettings && Row.Decode != &DecodeTOUFaultStatus
            && Row.Decode != &DecodePulseInputTypes && Row.Decode != &ThenShowWiringPanels)
            continue;
        if (!Row.PageClasses) {
            EXPECT_EQ(Row.Decode, &ThenShowWiringPanels);
            EXPECT_TRUE(WiringBlock(Row.Start, Row.Count) && Row.Last == 0) << Row.Start;
            continue;
        }
        for (quint16 Start : TesmoDisplayRowStarts(Row))
            for (const QString &Class : QString::fromLatin1(Row.PageClasses).split(QLatin1Char(' ')))
                Found.insert(Key(Start, Row.Count, Class));
    }
    EXPECT_EQ(Found, Expected);
}

// A max and min block of the same start is no settings block: it reaches no settings page.
TEST_F(TesmoSettingsRouting, TheMaxAndMinBlockNeverReachesASettingsPage)
{
    for (const TRouteRow &Row : RouteRows()) {
        SCOPED_TRACE(Row.PageClass);
        const TTesmoDisplay Display = Decode(Row.PageClass, 0x1000, QVector<quint16>(96, 0x0101));
        EXPECT_TRUE(Display.Actions.isEmpty());
        EXPECT_TRUE(Display.Page.IsEmpty());
    }
    // It is the max and min block of the older register map only.
    EXPECT_TRUE(Decode("TFrameQC_MaxMin", 0x1000, QVector<quint16>(96, 0x0101)).Page.IsEmpty());
    Form->FirmwareText = QStringLiteral("2.50");
    EXPECT_FALSE(Decode("TFrameQC_MaxMin", 0x1000, QVector<quint16>(96, 0x0101)).Page.IsEmpty());
}

// ---- through the view ----

class TesmoSettingsRoutingView : public TesmoViewTest
{
};

// The TOU general block of either map reports the first fault bit of its word once, in a
// "Confirm" box, after the page has reloaded; bit 7 and bits 13 to 15 are no fault, and the block
// reports nothing while another page is on show.
TEST_F(TesmoSettingsRoutingView, TheTOUFaultWordSpeaksOnceOnTheTOUPageOnly)
{
    struct Case
    {
        int Page;
        quint16 Word;
        const char *Message;
    };
    const Case Cases[] = {
        {lpTOUSettings, 0x0080, nullptr},
        {lpTOUSettings, 0x0081, "Tariff Number is error."},
        {lpTOUSettings, 0x1100, "Tariff status of TOU Schedules is error."},
        {lpTOUSettings, 0xE000, nullptr},
        {lpPulseInputSettings, 0x0081, nullptr},
        {lpGeneralSettings, 0x0081, nullptr},
    };
    for (const auto &[Firmware, Start] : {std::pair<const char *, quint16>{"2.00", 0x0800},
                                          std::pair<const char *, quint16>{"3.01", 0x1120}}) {
        OpenProgram(lmC, QLatin1String(Firmware));
        for (const Case &C : Cases) {
            SCOPED_TRACE(testing::Message() << Firmware << " page " << C.Page << " word " << std::hex << C.Word);
            ASSERT_TRUE(Show(C.Page));
            QVector<quint16> General(15, 0);
            General[14] = C.Word;
            ScriptedPrompt Prompts;
            Prompts.setDefault(PromptOK);
            View()->ShowRegisters(Start, General);
            QCoreApplication::processEvents();
            EXPECT_EQ(Prompts.texts(), C.Message ? QStringList{QLatin1String(C.Message)} : QStringList{});
            if (C.Message) {
                EXPECT_EQ(Prompts.asked().value(0).caption, "Confirm");
            }
        }
        TearDown();
    }
}
