// Ostrelin windows on a real connection to a simulated classic meter, over Modbus TCP and over
// Modbus RTU on a pty pair: an "Ostrelin" window on an "Ostrelin S" meter switches its model
// and caption and reads the General block; a General write with a new address moves the
// window; an unknown meter beside a Varnik meter does not starve the Varnik page.
#include "OstrelinLinkFixture.h"

#include "ScriptedPrompt.h"
#include "comm/poller/frmPModbus.h"
#include "series/varnik/frmVarnikForm.h"

#include <QMdiSubWindow>
#include <QRegularExpression>

#include <algorithm>

namespace {

QString OstrelinLinkName(TVarnikLinkKind Kind)
{
    return Kind == TVarnikLinkKind::Tcp ? QStringLiteral("LAN1") : QStringLiteral("COM78");
}

class OstrelinOnLink : public OstrelinLinkTest, public ::testing::WithParamInterface<TVarnikLinkKind>
{
protected:
    OstrelinOnLink()
        : OstrelinLinkTest(OstrelinMeterImage(OstrelinS140) + QStringLiteral("address-register 0x0101\n"),
                           GetParam())
    {
    }
};

// Unit 5 a Varnik A, unit 6 a classic meter answering a code of no model.
class OstrelinUnknownBesideVarnik : public OstrelinLinkTest
{
protected:
    OstrelinUnknownBesideVarnik() : OstrelinLinkTest(VarnikA301Image + OstrelinMeterImage(OstrelinUnknown, 6)) {}

    void SetUp() override
    {
        OstrelinLinkTest::SetUp();
        Context.MultiwindowRefresh = true;
    }
};

}  // namespace

TEST_P(OstrelinOnLink, AnOstrelinWindowOnAnSMeterBecomesOstrelinS)
{
    const QString Name = OstrelinLinkName(GetParam());
    TFormOstrelinForm *Form = AddOstrelin(12, 5, QStringLiteral("Ostrelin"));
    ASSERT_NE(Form, nullptr);
    EXPECT_EQ(Form->windowTitle(), QStringLiteral("Ostrelin (%1,5)").arg(Name));
    ASSERT_TRUE(Link.StartPolling());

    ASSERT_TRUE(WaitFor([&] { return Form->windowTitle() == QStringLiteral("Ostrelin S (%1,5)").arg(Name); }))
        << Form->windowTitle().toStdString();
    EXPECT_EQ(SubWindowOf(Form)->windowTitle(), QStringLiteral("Ostrelin S (%1,5)").arg(Name));
    EXPECT_EQ(Form->SubType, int(omS));
    EXPECT_EQ(Form->DevTypeIndex, 13);
    EXPECT_EQ(Form->DevTypeName, "Ostrelin S");
    EXPECT_EQ(Form->FirmwareText, "1.40");
    EXPECT_NE(Form->View, nullptr);

    // The identification reads the General block, which brings the ratios.
    ASSERT_TRUE(WaitFor([&] { return Form->PTRatio == 4.0 && Form->PriorityQueue.isEmpty(); }));
    EXPECT_EQ(Form->CTRatio, 100.0);
    EXPECT_EQ(Requests().mid(0, 2), (QStringList{"05 03 05 10 00 09", "05 03 01 00 00 13"}));
    EXPECT_EQ(Form->ErrorCount, 0);
    EXPECT_EQ(Form->CommState, csNormal);
}

TEST_P(OstrelinOnLink, AGeneralWriteWithANewAddressMovesTheWindow)
{
    const QString Name = OstrelinLinkName(GetParam());
    TFormOstrelinForm *Form = AddOstrelin(13, 5, QStringLiteral("Feeder"));
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor([&] { return Form->DevicePassword == "1234" && Form->PriorityQueue.isEmpty(); }));
    // The General page's entry reads fill the rest of the group.
    Form->CommandQueue << OstrelinPageQueries(qaGeneralSettings);
    ASSERT_TRUE(WaitFor([&] { return Form->Settings.Str(u"DemandWndInterval") == "15"; }));

    Form->Settings.SetStr(u"Address", QStringLiteral("10"));
    ASSERT_TRUE(Form->WriteGeneralSettings());
    ASSERT_TRUE(WaitFor([&] { return Form->DevAddr == 10; }));
    ASSERT_TRUE(WaitFor([&] { return Form->windowTitle() == QStringLiteral("Feeder (%1,10)").arg(Name); }))
        << Form->windowTitle().toStdString();
    EXPECT_EQ(SubWindowOf(Form)->windowTitle(), QStringLiteral("Feeder (%1,10)").arg(Name));

    // The read-backs come from the new address.
    ASSERT_TRUE(WaitForCommandsDone({Form}));
    const QStringList Sent = Requests();
    const int Write = int(std::find_if(Sent.begin(), Sent.end(), [](const QString &Frame) {
                              return Frame.startsWith("05 10 01 00 00 13 26 04 D2 00 0A ");   // password 1234, address 10
                          }) - Sent.begin());
    ASSERT_LT(Write, Sent.size()) << Sent.join('\n').toStdString();
    for (int I = Write + 1; I < Sent.size(); ++I)
        EXPECT_TRUE(Sent.at(I).startsWith("0A ")) << Sent.at(I).toStdString();
    EXPECT_TRUE(Sent.contains("0A 03 01 00 00 13"));
    ASSERT_TRUE(WaitFor([&] { return Form->Settings.Str(u"Address") == "10"; }));
    EXPECT_EQ(Form->ErrorCount, 0);
}

INSTANTIATE_TEST_SUITE_P(Links, OstrelinOnLink,
                         ::testing::Values(TVarnikLinkKind::Tcp, TVarnikLinkKind::Rtu),
                         [](const auto &Info) {
                             return std::string(Info.param == TVarnikLinkKind::Tcp ? "Tcp" : "Rtu");
                         });

TEST_F(OstrelinUnknownBesideVarnik, TheVarnikPageKeepsUpdating)
{
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptOK);
    TFormVarnikForm *Varnik = AddVarnik(9, 5, QStringLiteral("Varnik"));
    TFormOstrelinForm *Form = AddOstrelin(13, 6, QStringLiteral("Classic"));
    ASSERT_NE(Varnik, nullptr);
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());

    ASSERT_TRUE(WaitFor([&] { return Form->ModelUnknown && Form->ProbeParked(); }));
    EXPECT_EQ(Form->windowTitle(), "Classic (LAN1,6) ?");
    const QString VarnikPoll = QStringLiteral("05 03 40 00 00 48");
    const int Mark = int(Sim.requests().size());
    const int ProbesBefore = int(Requests().count(QStringLiteral("06 03 05 10 00 09")));
    ASSERT_TRUE(WaitFor([&] { return Requests(Mark).count(VarnikPoll) >= 5; }))
        << Requests(Mark).join('\n').toStdString();
    // Meanwhile the unknown meter is asked nothing: its probe waits for its interval.
    EXPECT_EQ(Requests().count(QStringLiteral("06 03 05 10 00 09")), ProbesBefore);
    EXPECT_TRUE(Requests(Mark).filter(QRegularExpression(QStringLiteral("^06 "))).isEmpty());
    EXPECT_EQ(Varnik->CommState, csNormal);
    EXPECT_EQ(Prompts.asked().size(), 1);
    EXPECT_EQ(Prompts.asked().value(0).text, "Unknown device type 'XY01'");
}
