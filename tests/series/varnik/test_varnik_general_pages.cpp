// The General settings pages of the Varnik view (three classes by firmware and model) and the
// change-password dialog they open on a network connection.
#include "PasswordDialogEntry.h"
#include "VarnikViewFixture.h"
#include "VarnikWriterTestSupport.h"

#include "ScriptedPrompt.h"
#include "platform/RadioGroup.h"
#include "series/varnik/VarnikGeneralPage.h"
#include "series/varnik/frmQBG_BaseSettings.h"
#include "series/varnik/frmQBN_BaseSettings.h"
#include "series/varnik/frmQB_ChangePassword.h"
#include "series/varnik/frmVarnik.h"
#include "shell/fit/WheelGuard.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QAbstractSpinBox>
#include <QDateEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

using namespace VarnikTest;

namespace {

class VarnikGeneralPages : public VarnikViewTest
{
protected:
    void OpenGeneral(int Model, const char *Firmware, bool Tcp = false)
    {
        Open(Model, QLatin1String(Firmware), Tcp, true, &NewView<TFormVarnik>);
        ASSERT_TRUE(Show(qbGeneralSettings));
    }
    TVarnikGeneralPage *General() const { return qobject_cast<TVarnikGeneralPage *>(Page()); }
    QComboBox *Combo(const char *Name) const { return Control<QComboBox>(Name); }
    QLineEdit *Edit(const char *Name) const { return Control<QLineEdit>(Name); }
};

QStringList Items(const QComboBox *Combo)
{
    QStringList Out;
    for (int I = 0; Combo && I < Combo->count(); ++I)
        Out << Combo->itemText(I);
    return Out;
}

}  // namespace

// The QBG lists are shorter than the meter's codes: 1 shows as "2LL" / "2CT" and goes back as 2;
// a code with no item shows none and goes back as the meter's own.
TEST_F(VarnikGeneralPages, QBGMapsTheWiringCodesToItsShorterLists)
{
    OpenGeneral(imA, "2.50");
    ASSERT_NE(qobject_cast<TFrameQBG_BaseSettings *>(Page()), nullptr);
    EXPECT_EQ(Items(Combo("ComboVWire")), (QStringList{"3LN", "2LL", "3LL"}));
    EXPECT_EQ(Items(Combo("ComboIWire")), (QStringList{"3CT", "2CT"}));
    struct Case
    {
        int Voltage, Current;
        const char *VoltageItem, *CurrentItem;
        int VoltageBack, CurrentBack;
    };
    const Case Cases[] = {
        {0, 0, "3LN", "3CT", 0, 0}, {1, 1, "2LL", "2CT", 2, 2}, {2, 2, "2LL", "2CT", 2, 2},
        {3, 0, "3LL", "3CT", 3, 0}, {7, 5, "", "", 7, 5},   // no item: kept
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Voltage);
        Form->Settings.SetInt(u"VoltageWiring", C.Voltage);
        Form->Settings.SetInt(u"CurrentWiring", C.Current);
        General()->LoadSettings();
        EXPECT_EQ(Combo("ComboVWire")->currentText(), C.VoltageItem);
        EXPECT_EQ(Combo("ComboIWire")->currentText(), C.CurrentItem);
        General()->StoreSettings();
        EXPECT_EQ(Form->Settings.Int(u"VoltageWiring"), C.VoltageBack);
        EXPECT_EQ(Form->Settings.Int(u"CurrentWiring"), C.CurrentBack);
    }
    // QBG has no "Energy Type": storing leaves the field alone.
    EXPECT_EQ(Control("RadioGroupEnergyMeasureMode"), nullptr);
    Form->Settings.SetInt(u"EnergyMode", 1);
    General()->StoreSettings();
    EXPECT_EQ(Form->Settings.Int(u"EnergyMode"), 1);
}

// Every control of the page goes to its field and back, radio groups as item indexes.
TEST_F(VarnikGeneralPages, TheCommonControlsRoundTripThroughTheImage)
{
    OpenGeneral(imBase, "2.50");
    EXPECT_EQ(Items(Combo("ComboVWire")), (QStringList{"3LN", "2LN", "2LL", "3LL"}));
    Form->Settings.SetStr(u"CT1", QStringLiteral("200"));
    Form->Settings.SetStr(u"Baudrate", QStringLiteral("19200"));
    Form->Settings.SetInt(u"VoltageWiring", 1);
    Form->Settings.SetInt(u"ModuleSOEEnabled", 6);
    Form->Settings.SetInt(u"RTReadingFlag", 1);
    General()->LoadSettings();
    EXPECT_EQ(Edit("EditCT1")->text(), "200");
    EXPECT_EQ(Combo("ComboDevBaud")->currentText(), "19200");
    EXPECT_EQ(Combo("ComboVWire")->currentText(), "2LN");
    auto *Soe = Control<TRadioGroup>("RadioGroupModuleSOEEnabled");
    EXPECT_EQ(Soe->Button(6)->text(), "Pluvex-IO32");
    EXPECT_TRUE(Soe->Button(6)->isChecked());
    EXPECT_EQ(Control<TRadioGroup>("RadioGroupRTReadingFlag")->Button(1)->text(), "Primary");

    Soe->Button(2)->click();
    Edit("EditPT1")->setText(QStringLiteral("10000.0"));
    General()->StoreSettings();
    EXPECT_EQ(Form->Settings.Int(u"ModuleSOEEnabled"), 2);
    EXPECT_EQ(Form->Settings.Str(u"PT1"), "10000.0");
}

// A baud rate that is not in the list shows no item and goes back as the meter's own.
TEST_F(VarnikGeneralPages, AnUnlistedBaudRateKeepsTheMetersRate)
{
    for (const auto &[Model, Firmware, Name] :
         {std::tuple{imBase, "2.50", "ComboDevBaud"}, std::tuple{imB, "3.01", "ComboBaudrate1"}}) {
        SCOPED_TRACE(Name);
        OpenGeneral(Model, Firmware);
        Form->Settings.SetStr(u"Baudrate", QStringLiteral("57600"));
        General()->LoadSettings();
        EXPECT_EQ(Combo(Name)->currentIndex(), -1);
        General()->StoreSettings();
        EXPECT_EQ(Form->Settings.Str(u"Baudrate"), "57600");
        TearDown();
    }
}

// From "5.01" the meter has no "3LL": four items, index 3 is "1LL", and the image's 3 shows it.
TEST_F(VarnikGeneralPages, QBNFrom501DropsThreeLL)
{
    for (const char *Firmware : {"3.01", "5.01"}) {
        SCOPED_TRACE(Firmware);
        OpenGeneral(imC, Firmware);
        ASSERT_NE(qobject_cast<TFrameQBN_BaseSettings *>(Page()), nullptr);
        const bool From501 = std::strcmp(Firmware, "5.01") == 0;
        EXPECT_EQ(Items(Combo("ComboVWire")),
                  From501 ? QStringList({"3LN", "1LN", "2LL", "1LL"})
                          : QStringList({"3LN", "1LN", "2LL", "3LL", "1LL"}));
        Form->Settings.SetInt(u"VoltageWiring", 3);
        General()->LoadSettings();
        EXPECT_EQ(Combo("ComboVWire")->currentText(), From501 ? "1LL" : "3LL");
        TearDown();
    }
}

TEST_F(VarnikGeneralPages, QBNShowsCT2ByTheCurrentInput)
{
    struct Case
    {
        int Kind;
        const char *Unit;
        bool ReadOnly;
        const char *Hint;
    };
    const Case Cases[] = {
        {333, "mV", true, "Equivalent to 1 A"}, {100, "mV", true, "Equivalent to 1 A"},
        {200, "mA", false, "Equivalent to 1 A"}, {0, "A", false, "Range: 1 or 5"},
        {5, "A", false, "Range: 1 or 5"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Kind);
        Open(imB, QStringLiteral("3.01"), false, true, &NewView<TFormVarnik>);
        Form->CurrentInputKind = C.Kind;
        ASSERT_TRUE(Show(qbGeneralSettings));
        EXPECT_EQ(Control<QLabel>("LabelCT2Unit")->text(), C.Unit);
        EXPECT_EQ(Edit("EditCT2")->isReadOnly(), C.ReadOnly);
        EXPECT_EQ(Edit("EditCT2")->toolTip(), C.Hint);
        EXPECT_EQ(Edit("EditCT2")->palette().color(QPalette::Base),
                  QApplication::palette(Edit("EditCT2")).color(C.ReadOnly ? QPalette::Button : QPalette::Base));
        TearDown();
    }
}

// DNP 3 on channel 1 takes addresses up to 65534, typed; the second channel changes nothing.
TEST_F(VarnikGeneralPages, QBNChannelOneProtocolSetsTheAddressHint)
{
    OpenGeneral(imB, "3.01");
    Combo("ComboProtocol1")->setCurrentIndex(1);
    EXPECT_EQ(Edit("EditDevAddr")->toolTip(), "Range: 0~65534");
    EXPECT_FALSE(Control("UpDown2")->isEnabled());
    Combo("ComboProtocol2")->setCurrentIndex(2);
    EXPECT_EQ(Edit("EditDevAddr")->toolTip(), "Range: 0~65534");
    Combo("ComboProtocol1")->setCurrentIndex(0);
    EXPECT_EQ(Edit("EditDevAddr")->toolTip(), "Range: 1~247");
    EXPECT_TRUE(Control("UpDown2")->isEnabled());
    // "Device Clock + TOU Related" only for "Varnik B"; still loaded and stored for the others.
    EXPECT_FALSE(Control("CheckClockandTOU")->isHidden());
    TearDown();
    OpenGeneral(imC, "3.01");
    EXPECT_TRUE(Control("CheckClockandTOU")->isHidden());
}

// Over the network the password is changed by the dialog; on a serial link it is typed, masked.
TEST_F(VarnikGeneralPages, ThePasswordRowFollowsTheConnection)
{
    for (const bool Tcp : {false, true}) {
        for (const auto &[Model, Firmware] : {std::pair{imBase, "2.50"}, std::pair{imA, "2.50"},
                                              std::pair{imB, "3.01"}}) {
            SCOPED_TRACE(std::to_string(Tcp) + " " + Firmware);
            OpenGeneral(Model, Firmware, Tcp);
            EXPECT_EQ(Control("ButtonChangePassword")->isHidden(), !Tcp);
            EXPECT_EQ(Control("EditPassword")->isHidden(), Tcp);
            EXPECT_EQ(Control("Label388")->isHidden(), Tcp);
            EXPECT_EQ(Edit("EditPassword")->echoMode(), QLineEdit::Password);
            TearDown();
        }
    }
}

// The window is not active and the edit keeps the focus: Update Device writes what was typed.
TEST_F(VarnikGeneralPages, UpdateDeviceWritesWhatWasTypedWithoutAFocusChange)
{
    OpenGeneral(imB, "3.01");
    FillValidImage(Form->Settings);
    Form->Settings.SetInt(u"Protocol", 0);
    Form->Settings.SetStr(u"Baudrate", QStringLiteral("9600"));
    Form->Settings.SetStr(u"Baudrate2", QStringLiteral("9600"));
    Form->Settings.SetInt(u"EnergyReadingType", Form->EnergyReadingKind);
    General()->LoadSettings();
    QWidget Other;
    Other.show();
    QApplication::setActiveWindow(&Other);
    ASSERT_FALSE(Form->isActiveWindow());
    Edit("EditCT1")->setFocus();
    Edit("EditCT1")->selectAll();
    QTest::keyClicks(Edit("EditCT1"), "777");
    Form->CommandQueue.clear();
    ScriptedPrompt Prompts;
    Prompts.reply(PromptYes);
    Control<QPushButton>("ButtonSetBaseSettings")->click();
    EXPECT_EQ(Prompts.texts(), QStringList{TSettingsPage::UpdateQuestion()});
    EXPECT_EQ(Form->Settings.Str(u"CT1"), "777");
    // CT1 (0x1008) is the sixth register of the run from 0x1003.
    const QString Run = Form->CommandQueue.value(1);
    EXPECT_TRUE(Run.startsWith("01,10,10,03,00,09,12")) << Run.toStdString();
    EXPECT_EQ(Run.split(',').mid(7 + 2 * 5, 2), (QStringList{"03", "09"}));
}

// No at the question stores nothing and writes nothing.
TEST_F(VarnikGeneralPages, NoAtTheQuestionStoresAndWritesNothing)
{
    OpenGeneral(imBase, "2.50");
    Form->Settings.SetStr(u"CT1", QStringLiteral("100"));
    General()->LoadSettings();
    Edit("EditCT1")->setText(QStringLiteral("300"));
    Form->CommandQueue.clear();
    ScriptedPrompt Prompts;
    Prompts.reply(PromptNo);
    Control<QPushButton>("ButtonSetBaseSettings")->click();
    EXPECT_EQ(Form->Settings.Str(u"CT1"), "100");
    EXPECT_TRUE(Form->CommandQueue.isEmpty());
}

// ---- the change-password dialog ----

namespace {

struct PasswordCase
{
    const char *Name;
    const char *Meter;   // the password read from the meter ("" = not read yet)
    const char *Old, *New, *Repeat;
    const char *Refusal;   // nullptr: accepted
    const char *Written;   // the word written
};

const char *const WrongOld = "Old password is incorrect";
const char *const Inconsistent = "The new password entered twice is inconsistent";
const char *const OutOfRange = "The new password must be 0000~9999.";
const char *const NotRead = "The device password has not been read yet. Please try again once the "
                            "General settings have been read.";

const PasswordCase PasswordCases[] = {
    {"LeadingZerosAccepted", "0042", "0042", "1234", "1234", nullptr, "04,D2"},
    {"OldWithoutLeadingZeros", "0042", "42", "1234", "1234", WrongOld, nullptr},
    {"RepeatDiffersByZeros", "1111", "1111", "0042", "42", Inconsistent, nullptr},
    {"RepeatDiffers", "1111", "1111", "1234", "1235", Inconsistent, nullptr},
    {"NewWithoutZeros", "1111", "1111", "42", "42", nullptr, "00,2A"},
    {"Highest", "1111", "1111", "9999", "9999", nullptr, "27,0F"},
    {"Zero", "1111", "1111", "0000", "0000", nullptr, "00,00"},
    {"Negative", "1111", "1111", "-999", "-999", OutOfRange, nullptr},
    {"Letters", "1111", "1111", "abcd", "abcd", OutOfRange, nullptr},
    {"Blank", "1111", "1111", " 12", " 12", OutOfRange, nullptr},
    {"Empty", "1111", "1111", "", "", OutOfRange, nullptr},
    {"MeterPasswordUnknown", "", "", "1234", "1234", NotRead, nullptr},
    {"MeterPasswordUnknownAnyOld", "", "0000", "1234", "1234", NotRead, nullptr},
};

class ChangePassword : public ::testing::TestWithParam<PasswordCase>
{
};

}  // namespace

TEST_P(ChangePassword, QueuesOnlyAValidNewPassword)
{
    const PasswordCase &C = GetParam();
    Link Network(true, true);
    auto F = NewForm(imB, QStringLiteral("3.01"), &Network);
    F->DevicePassword = QLatin1String(C.Meter);
    F->DevAddr = 9;
    F->PendingDeviceAddress = 33;
    F->PasswordGiven = true;
    TFormQBChangepassword Dialog(nullptr, F.get());
    EXPECT_EQ(Dialog.EditNewPassword->maxLength(), 4);
    EXPECT_EQ(Dialog.EditOldPassword->echoMode(), QLineEdit::Password);
    Dialog.EditOldPassword->setText(QLatin1String(C.Old));
    Dialog.EditNewPassword->setText(QLatin1String(C.New));
    Dialog.EditRepeatPassword->setText(QLatin1String(C.Repeat));

    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptOK);
    Dialog.ButtonOK->click();
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);   // OK closes in every case
    if (C.Refusal) {
        EXPECT_EQ(Prompts.texts(), QStringList{QLatin1String(C.Refusal)});
        EXPECT_EQ(Prompts.asked().value(0).caption, "Confirm");
        EXPECT_TRUE(F->CommandQueue.isEmpty());
        EXPECT_EQ(F->PendingDeviceAddress, 33);
        EXPECT_TRUE(F->PasswordGiven);
        return;
    }
    EXPECT_TRUE(Prompts.asked().isEmpty());
    EXPECT_EQ(F->CommandQueue, (QStringList{QStringLiteral("01,10,10,00,00,01,02,") + QLatin1String(C.Written),
                                            QStringLiteral("01,03,10,00,00,1D")}));
    EXPECT_EQ(F->PendingDeviceAddress, 9);
    // The next write asks for the password again.
    EXPECT_FALSE(F->PasswordGiven);
    ScriptedPrompt Gate;
    Gate.reply(PromptCancel);
    EXPECT_FALSE(F->CheckPassword());
    EXPECT_EQ(Gate.asked().size(), 1);
    F->Connection = nullptr;
}

INSTANTIATE_TEST_SUITE_P(Passwords, ChangePassword, ::testing::ValuesIn(PasswordCases),
                         [](const ::testing::TestParamInfo<PasswordCase> &Info) {
                             return std::string(Info.param.Name);
                         });

// The page opens the dialog with itself as owner and frees it afterwards; a page freed while the
// dialog is open takes the dialog with it.
TEST_F(VarnikGeneralPages, ChangePasswordOpensTheDialogOverThePage)
{
    OpenGeneral(imB, "3.01", true);
    Form->DevicePassword = QStringLiteral("0007");
    Form->CommandQueue.clear();
    QPointer<QDialog> Shown;
    General()->ExecDialog = [&](QDialog &Dialog) {
        Shown = &Dialog;
        EXPECT_EQ(Dialog.parentWidget(), Page());
        EXPECT_EQ(Dialog.windowTitle(), "Change password");
        return EnterPasswords(Dialog, QStringLiteral("0007"),
                              QStringLiteral("2024"), QStringLiteral("2024"));
    };
    Control<QPushButton>("ButtonChangePassword")->click();
    EXPECT_TRUE(Shown.isNull());
    EXPECT_EQ(Form->CommandQueue, (QStringList{"01,10,10,00,00,01,02,07,E8", "01,03,10,00,00,1D"}));

    // The page goes while the dialog is open (another page is shown from within it).
    General()->ExecDialog = [&](QDialog &Dialog) {
        Shown = &Dialog;
        Show(qbRealTimeMetering);
        return int(QDialog::Rejected);
    };
    Control<QPushButton>("ButtonChangePassword")->click();
    EXPECT_TRUE(Shown.isNull());
    EXPECT_EQ(View()->CurrentPageIndex, int(qbRealTimeMetering));
}

namespace {

// Notches of the mouse wheel (negative: down) turned over the middle of Widget, as the window
// system delivers them: to the widget under the mouse and, as long as none takes the turn, on to
// its parents up to the window (what the application does for a turn of a real wheel, which a
// test cannot send).
void TurnWheel(QWidget *Widget, int Notches)
{
    QPointF At(Widget->width() / 2.0, Widget->height() / 2.0);
    const QPointF Global = Widget->mapToGlobal(At);
    for (QWidget *W = Widget; W; W = W->parentWidget()) {
        QWheelEvent Wheel(At, Global, QPoint(), QPoint(0, 120 * Notches), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
        const bool Taken = QApplication::sendEvent(W, &Wheel);
        if ((Taken && Wheel.isAccepted()) || W->isWindow() || W->testAttribute(Qt::WA_NoMousePropagation))
            return;
        At += W->pos();
    }
}

// How far the scroll areas round the widget (the page's own, the window's page area) are
// scrolled down, and how far they could be.
std::pair<int, int> Scrolled(const QWidget *Widget)
{
    int Value = 0, Most = 0;
    for (const QWidget *W = Widget; W; W = W->parentWidget())
        if (const auto *Area = qobject_cast<const QAbstractScrollArea *>(W)) {
            Value += Area->verticalScrollBar()->value();
            Most += Area->verticalScrollBar()->maximum();
        }
    return {Value, Most};
}

void ScrollToTop(const QWidget *Widget)
{
    for (const QWidget *W = Widget; W; W = W->parentWidget())
        if (const auto *Area = qobject_cast<const QAbstractScrollArea *>(W))
            Area->verticalScrollBar()->setValue(0);
}

}  // namespace

// The wheel turned to scroll a long settings page passes over its combo boxes and spin boxes
// without changing them or taking the focus; a control the user clicked into takes the wheel
// and the page stays where it is.
TEST_F(VarnikGeneralPages, TheWheelScrollsPastControlsWithoutTheFocus)
{
    TWheelGuard::Install();
    OpenGeneral(imC, "3.01");
    Form->resize(900, 260);
    Form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(Form.get()));
    QCoreApplication::processEvents();
    QWidget *Combo = nullptr;
    QWidget *Spin = nullptr;
    for (QWidget *W : Page()->findChildren<QWidget *>()) {
        if (!Combo && qobject_cast<QComboBox *>(W) && W->isVisible() && W->isEnabled())
            Combo = W;
        if (!Spin && qobject_cast<QAbstractSpinBox *>(W) && W->isVisible())
            Spin = W;
    }
    ASSERT_NE(Combo, nullptr);
    if (!Spin) {
        // This page edits its numbers in edits with up-down buttons, which take no wheel: a date
        // picker as other pages have stands beside its first combo box.
        Spin = new QDateEdit(QDate(2000, 1, 1), Combo->parentWidget());
        Spin->setObjectName(QStringLiteral("DatePicker"));
        Spin->setGeometry(Combo->geometry().translated(0, Combo->height() + 4));
        Spin->show();
    }
    const auto Value = [](QWidget *W) {
        if (auto *C = qobject_cast<QComboBox *>(W))
            return C->currentText();
        return qobject_cast<QAbstractSpinBox *>(W)->text();
    };
    for (QWidget *Control : {Combo, Spin}) {
        SCOPED_TRACE(Control->objectName().toStdString());
        EXPECT_EQ(Control->focusPolicy(), Qt::StrongFocus);
        ASSERT_GT(Scrolled(Control).second, 0) << "the page needs a window smaller than itself";
        ScrollToTop(Control);
        Page()->setFocus();
        const QString Before = Value(Control);
        TurnWheel(Control, -1);
        EXPECT_GT(Scrolled(Control).first, 0) << "the page did not scroll";
        EXPECT_EQ(Value(Control), Before);
        EXPECT_FALSE(Control->hasFocus());

        Control->setFocus(Qt::MouseFocusReason);
        ASSERT_TRUE(Control->hasFocus());
        const int Before2 = Scrolled(Control).first;
        TurnWheel(Control, -1);
        if (Value(Control) == Before)
            TurnWheel(Control, 2);   // it stood at its last item or its least value
        EXPECT_NE(Value(Control), Before);
        EXPECT_EQ(Scrolled(Control).first, Before2);
    }
}
