// A Varnik window on a real network connection to the meter simulator shows its first pages
// as a user sees them: the General settings page, whose reads go out, then the Real-Time
// Metering page, which is polled from then on.
#include "VarnikLinkFixture.h"
#include "VarnikStandInPages.h"

#include "series/varnik/VarnikPollTables.h"
#include "series/varnik/VarnikRegistration.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/device/DeviceModels.h"
#include "shell/device/PageClasses.h"

#include <QLabel>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// The Varnik A at firmware 3.01 with the registers its General page reads.
const QString VarnikA301WithGeneral =
    VarnikA301Image + QStringLiteral("hr 0x0FFD = 0*3\nhr 0x1038 = 0\n");

IDeviceWindow *CreateVarnikWithStandIns(const TProgramContext &Context, int Model)
{
    auto *Form =
        TFormDeviceLogic::Create<TFormVarnikForm>(Context, Model, &NewView<StandIn::TVarnikView>);
    Form->DevTypeIndex = VarnikFirstDeviceType + Model;
    Form->DevTypeName = VarnikModelName(Model);
    return Form;
}

// The device factory makes Varnik windows whose views show stand-in pages.
class VarnikViewOnLink : public VarnikLinkTest
{
protected:
    VarnikViewOnLink() : VarnikLinkTest(VarnikA301WithGeneral) {}

    void SetUp() override
    {
        VarnikLinkTest::SetUp();
        TDeviceFamilyClass Class;
        Class.Create = &CreateVarnikWithStandIns;
        Class.Switches = &DeviceLogicSwitches;
        RegisterDeviceFamily(dfVarnik, Class);
    }
    void TearDown() override
    {
        VarnikLinkTest::TearDown();
        RegisterVarnikFamily();
    }
};

// A request text as the simulator logs it from unit 5: "05 03 0F FD 00 03".
QString OnWire(QString Request)
{
    return Request.replace(0, 2, QStringLiteral("05")).replace(QLatin1Char(','), QLatin1Char(' ')).toUpper();
}

QStringList AllPaths(QTreeWidget *Tree)
{
    QStringList Out;
    for (QTreeWidgetItemIterator It(Tree); *It; ++It)
        Out << TFormDeviceUI::GetNodePath(*It);
    return Out;
}

}  // namespace

TEST_F(VarnikViewOnLink, AVarnikAWindowReadsItsGeneralPageThenPollsRealTimeMetering)
{
    TFormVarnikForm *Form = AddVarnik(9, 5, QStringLiteral("Varnik A"));
    ASSERT_NE(Form, nullptr);
    EXPECT_FALSE(AllPaths(Form->View->TreeViewData).contains("Event Log"));
    EXPECT_TRUE(AllPaths(Form->View->TreeViewData).contains("Data Log"));
    EXPECT_FALSE(AllPaths(Form->View->TreeViewSettings).contains("Power Meter > TOU"));
    ASSERT_TRUE(Link.StartPolling());

    // Identified, the window builds its view anew and shows the General page, then the
    // Real-Time Metering page.
    QStringList General;
    for (const QString &Read : VarnikPageQueries(qbGeneralSettings, {"3.01", imA, false, true}))
        General << OnWire(Read);
    ASSERT_EQ(General.first(), "05 03 0F FD 00 03");
    const QString RealTimePoll = QStringLiteral("05 03 40 00 00 48");
    int GeneralAt = -1;
    ASSERT_TRUE(WaitFor([&] {
        const QStringList Sent = Requests();
        GeneralAt = -1;
        for (int At = 0; At + General.size() <= Sent.size() && GeneralAt < 0; ++At)
            if (Sent.mid(At, General.size()) == General)
                GeneralAt = At;
        return GeneralAt >= 0 && Sent.indexOf(RealTimePoll, GeneralAt + General.size()) >= 0;
    })) << Requests().join(QLatin1Char('\n')).toStdString();

    EXPECT_EQ(Form->FirmwareText, "3.01");
    EXPECT_EQ(Form->View->CurrentPageIndex, int(qbRealTimeMetering));
    EXPECT_TRUE(PageIsOfClass(Form->View->CurrentPage, "TFrameQB_Base"));
    EXPECT_EQ(Form->View->TreeViewSettings->currentItem()->text(0), "General");
    EXPECT_EQ(Form->View->LabelSheetPath->text(), "Readings > Real-Time Metering");
    // After the General reads only the real-time page's reads and polls go out, and the
    // identification the new view asks for again.
    const QStringList Allowed = {RealTimePoll,          "05 03 46 00 00 06", "05 03 43 81 00 18",
                                 "05 03 10 00 00 1D",   "05 03 10 1D 00 03", "05 03 F0 00 00 09",
                                 "05 03 F1 F0 00 02",   "05 03 F1 12 00 01", "05 03 10 1D 00 01",
                                 "05 03 10 2E 00 0A",   "05 03 10 9E 00 28"};
    for (const QString &Request : Requests().mid(GeneralAt + General.size()))
        EXPECT_TRUE(Allowed.contains(Request)) << Request.toStdString();
    EXPECT_EQ(Form->ErrorCount, 0);
}
