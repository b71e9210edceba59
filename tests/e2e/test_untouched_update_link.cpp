// "Update Device" on a settings page the user did not touch, over Modbus TCP to the meter
// simulator: the meter gets its own words back, where the page shows a setpoint rounded to fewer
// digits than the register holds, where a signed register holds a negative value, and where a
// list has no item for the meter's code.
#include "KelvonLinkFixture.h"
#include "OstrelinLinkFixture.h"
#include "PyrelLinkFixture.h"
#include "ScriptedPrompt.h"
#include "TesmoLinkFixture.h"
#include "VarnikLinkFixture.h"

#include "series/varnik/frmVarnikForm.h"

#include "shell/device/frmDeviceUI.h"

#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

#include <bit>
#include <functional>

namespace {

// The registers and words of every write (function 16) among Sent ("0A 10 32 A8 00 02 04 ...").
QMap<int, int> UntouchedWrittenWords(const QStringList &Sent)
{
    QMap<int, int> Words;
    for (const QString &Request : Sent) {
        const QStringList Bytes = Request.split(QLatin1Char(' '));
        if (Bytes.size() < 7 || Bytes.at(1) != QLatin1String("10"))
            continue;
        auto Byte = [&Bytes](int I) { return Bytes.at(I).toInt(nullptr, 16); };
        const int Start = Byte(2) << 8 | Byte(3);
        for (int I = 0; 7 + 2 * I + 1 < Bytes.size(); ++I)
            Words[Start + I] = Byte(7 + 2 * I) << 8 | Byte(8 + 2 * I);
    }
    return Words;
}

// A link fixture that shows a settings page, waits until Loaded holds, presses Button with Yes
// (the gate of the network link passed before, every other box answered OK) and waits until
// Register has been written and the writes are done; the words written.
template <class TBase>
class TUntouchedOnLink : public TBase
{
protected:
    using TBase::TBase;

    template <class TForm>
    QMap<int, int> UpdateUntouched(TForm *Form, const char *Path, const char *ButtonName,
                                   const std::function<bool()> &Loaded, int Register)
    {
        // The view is made anew once the meter is identified: the page is shown on the view there is.
        auto Shown = [&]() -> QPushButton * {
            QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
            return Page ? Page->findChild<QPushButton *>(QLatin1String(ButtonName)) : nullptr;
        };
        auto Show = [&] {
            TFormDeviceUI *View = Form->View;
            if (!View || Shown())
                return;
            // A node already current shows its page again only when its tab is entered anew.
            View->PageControlIndex->setCurrentWidget(View->TabSheetDataView);
            View->PageControlIndex->setCurrentWidget(View->TabSheetParaSet);
            View->TreeViewSettings->setCurrentItem(
                TFormDeviceUI::FindNodeByPath(View->TreeViewSettings, QLatin1String(Path)));
        };
        EXPECT_TRUE(this->WaitFor([&] {
            Show();
            return Shown() && Loaded() && Form->CommandQueue.isEmpty();
        })) << Path << " shown " << (Shown() != nullptr) << " loaded " << Loaded() << " queued "
            << Form->CommandQueue.size();
        QPushButton *Update = Shown();
        if (!Update) {
            ADD_FAILURE() << "no " << ButtonName;
            return {};
        }
        Form->PasswordGiven = true;
        const int Mark = int(this->Sim.requests().size());
        {
            ScriptedPrompt Prompts;
            Prompts.reply(PromptYes);
            Prompts.setDefault(PromptOK);
            Update->click();
            EXPECT_EQ(Prompts.texts().size(), 1) << Prompts.texts().join(QLatin1Char('|')).toStdString();
        }
        EXPECT_TRUE(this->WaitForCommandsDone({Form})) << this->Requests(Mark).join(QLatin1Char('|')).toStdString();
        return UntouchedWrittenWords(this->Requests(Mark));
    }
};

template <class TPage>
QString UntouchedEditText(TPage *Page, const char *Name)
{
    auto *Edit = Page ? Page->template findChild<QLineEdit *>(QLatin1String(Name)) : nullptr;
    return Edit ? Edit->text() : QString();
}

// PT 400.0 / 100.0 V: the limits 2601, 2599 and 2603 show as "1040", "1040" and "1041" V.
class PyrelUntouchedOnLink : public TUntouchedOnLink<PyrelLinkTest>
{
protected:
    PyrelUntouchedOnLink()
        : TUntouchedOnLink(PyrelMeterImage(PyrelD)
                        + QStringLiteral("hr 0x32A8 = 2601 2599 2603 1970 2440 1960 1 0 2024 6 1 0 0 0 0 0 "
                                         "2025 1 2 3 4 5\n"))
    {
    }
};

// PT ratio 4: rule 1's Volts AN setpoint 2601 shows "1040" V; rule 2 holds item 35, which the
// list does not offer.
class OstrelinUntouchedOnLink : public TUntouchedOnLink<OstrelinLinkTest>
{
protected:
    OstrelinUntouchedOnLink()
        : TUntouchedOnLink(OstrelinMeterImage(OstrelinS140) + QStringLiteral("hr 0x0336 = 2601 35 0 7\n"))
    {
    }
};

// A wiring check at power factor -0.500 and a current wiring code 7, which the list does not offer.
class TesmoUntouchedOnLink : public TUntouchedOnLink<TesmoLinkTest>
{
protected:
    TesmoUntouchedOnLink()
        : TUntouchedOnLink(TesmoMeterImage(TesmoC301)
                        + QStringLiteral("unit 5\nhr 0x2180 = 0*98\nhr 0x1005 = 7\nhr 0x102C = 0xFE0C\n"))
    {
    }
};

// A Varnik A 3.01 at PT 400.0 / 100.0 V: rule 1's Volts AN setpoint 2601 shows "1040" V; rule 2
// holds item 85, which the list does not offer.
class VarnikUntouchedOnLink : public TUntouchedOnLink<VarnikLinkTest>
{
protected:
    VarnikUntouchedOnLink()
        : TUntouchedOnLink(VarnikA301Image
                           + QStringLiteral("unit 5\nhr 0x1000 = 1234 5 9600 0 0 0 4000 1000 500 5\n"
                                            "hr 0x1046 = 0*88\nhr 0x104E = 1 0 2601 0 0 85 0 7 0 0\n"))
    {
    }
};

// A Kelvon B whose relay setpoints hold more digits than the page shows: 250.55 V ("250.6") and
// 12.345 A ("12.35").
class KelvonUntouchedOnLink : public TUntouchedOnLink<KelvonLinkTest>
{
protected:
    KelvonUntouchedOnLink()
        : TUntouchedOnLink(KelvonMeterImage(KelvonB201)
                           + QStringLiteral("hr 0x0118 = float:250.55\nhr 0x011F = float:12.345\n"))
    {
    }
};

}  // namespace

TEST_F(PyrelUntouchedOnLink, VoltageEligibilityLimitsGoBackAsTheMeterHoldsThem)
{
    TFormPyrelForm *Form = AddPyrel(3, 10, QStringLiteral("Feeder"));
    ASSERT_TRUE(Form && Link.StartPolling());
    const QMap<int, int> Written = UpdateUntouched(
        Form, "Voltage Eligibility Ratio", "ButtonSetVEligibilitySettings",
        [&] { return UntouchedEditText(Form->View->CurrentPage.data(), "EditVaLimitAbove") == QLatin1String("1040"); },
        0x32A8);
    EXPECT_EQ(Written.value(0x32A8), 2601);
    EXPECT_EQ(Written.value(0x32A9), 2599);
    EXPECT_EQ(Written.value(0x32AA), 2603);
    EXPECT_EQ(Written.value(0x32AB), 1970);
}

TEST_F(OstrelinUntouchedOnLink, AlarmSetpointsAndAnItemTheListLacksGoBackAsTheMeterHoldsThem)
{
    TFormOstrelinForm *Form = AddOstrelin(OstrelinFirstDeviceType + omS, 5, QStringLiteral("Meter"));
    ASSERT_TRUE(Form && Link.StartPolling());
    ASSERT_TRUE(WaitFor([&] { return Form->PTRatio == 4.0; }));
    const QMap<int, int> Written = UpdateUntouched(
        Form, "Alarm", "ButtonSetAlarmSettings",
        [&] { return Form->Settings.Int(u"AlarmRule2Items") == 35; }, 0x0334);
    EXPECT_EQ(Written.value(0x0334), 1);
    EXPECT_EQ(Written.value(0x0336), 2601);
    EXPECT_EQ(Written.value(0x0337), 35);
    EXPECT_EQ(Written.value(0x0339), 7);
    EXPECT_EQ(Written.value(0x034C), 29);
    EXPECT_EQ(Written.value(0x034E), 900);   // rule 9's power factor
}

TEST_F(TesmoUntouchedOnLink, ANegativePowerFactorAndAWiringTheListLacksGoBack)
{
    TFormTesmoForm *Form = AddTesmo(6, 5, QStringLiteral("Feeder"));
    ASSERT_TRUE(Form && Link.StartPolling());
    ASSERT_TRUE(WaitFor([&] { return Form->DevicePassword == QLatin1String("1234"); }));
    const QMap<int, int> Written = UpdateUntouched(
        Form, "General", "ButtonSetBaseSetting",
        [&] { return Form->Settings.Str(u"RatedU") == QLatin1String("220")
                  && Form->Settings.Str(u"WiringCheckPF") == QLatin1String("-0.500"); },
        0x102C);
    EXPECT_EQ(Written.value(0x102C), 0xFE0C);
    EXPECT_EQ(Written.value(0x1004), 0);
    EXPECT_EQ(Written.value(0x1005), 7);
}

TEST_F(VarnikUntouchedOnLink, AlarmSetpointsAndAnItemTheListLacksGoBackAsTheMeterHoldsThem)
{
    TFormVarnikForm *Form = AddVarnik(9, 5, QStringLiteral("Incomer"));
    ASSERT_TRUE(Form && Link.StartPolling());
    ASSERT_TRUE(WaitFor([&] { return Form->FirmwareText == QLatin1String("3.01") && Form->PTRatio == 4.0; }));
    const QMap<int, int> Written = UpdateUntouched(
        Form, "Power Meter > Alarm", "ButtonSetAlarmSettings",
        [&] { return Form->Settings.Int(u"AlarmRule2Items") == 85; }, 0x104E);
    EXPECT_EQ(Written.value(0x104E), 1);
    EXPECT_EQ(Written.value(0x1050), 2601);
    EXPECT_EQ(Written.value(0x1053), 85);
    EXPECT_EQ(Written.value(0x1055), 7);
}

TEST_F(KelvonUntouchedOnLink, RelaySetpointsGoBackWithEveryDigitTheMeterHolds)
{
    TFormKelvonForm *Form = AddKelvonB();
    ASSERT_TRUE(Form && Link.StartPolling());
    ASSERT_TRUE(WaitFor([&] { return Form->View && !Form->View->TimerOnShow->isEnabled(); }));
    const QMap<int, int> Written = UpdateUntouched(
        Form, "General", "ButtonUpdate",
        [&] { return !Form->DevicePassword.isEmpty() && Form->Settings.Str(u"RO1AlarmSetpoint").startsWith(u"250.6"); },
        0x0118);
    for (const auto &[Register, Value] : {std::pair{0x0118, 250.55f}, {0x011F, 12.345f}}) {
        const quint32 Bits = std::bit_cast<quint32>(Value);
        EXPECT_EQ(Written.value(Register), int(Bits >> 16)) << Register;
        EXPECT_EQ(Written.value(Register + 1), int(Bits & 0xFFFF)) << Register;
    }
}
