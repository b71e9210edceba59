// The settings-page interface every series uses: the table that copies controls to and from a
// settings image, and "Update Device" (gate, question, store, writer).
#include "TestSeries.h"

#include "FakeClock.h"
#include "ScriptedPrompt.h"
#include "platform/DateTime.h"
#include "platform/EConvertError.h"
#include "platform/RadioGroup.h"
#include "shell/settingsfile/SettingsBindings.h"
#include "shell/device/SettingsPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <QRadioButton>
#include <QTest>
#include <QTimeEdit>
#include <QVariant>
#include <gtest/gtest.h>

#include <memory>

namespace {

// A settings image of plain values by key.
class TMapFields : public TSettingsFields
{
public:
    QMap<QString, QVariant> Values;

    QString Text(const QString &Key) const override { return Values.value(Key).toString(); }
    int Index(const QString &Key) const override { return Values.value(Key, -1).toInt(); }
    bool Flag(const QString &Key) const override { return Values.value(Key).toBool(); }
    TDateTime Time(const QString &Key) const override { return Values.value(Key).toDouble(); }
    void SetText(const QString &Key, const QString &Value) override { Values[Key] = Value; }
    void SetIndex(const QString &Key, int Value) override { Values[Key] = Value; }
    void SetFlag(const QString &Key, bool Value) override { Values[Key] = Value; }
    void SetTime(const QString &Key, TDateTime Value) override { Values[Key] = Value; }
};

const TFieldBinding Bindings[] = {
    {"EditName", "Name", TFieldHold::Text},
    {"ComboRate", "Rate", TFieldHold::Text},
    {"ComboMode", "Mode", TFieldHold::ItemIndex},
    {"RadioGroupKind", "Kind", TFieldHold::ItemIndex},
    {"CheckOn", "On", TFieldHold::Checked},
    {"TimePickerAt", "At", TFieldHold::TimeOfDay},
    {"EditMissing", "Missing", TFieldHold::Text},   // a control the page does not have
};

// A settings page of each kind of control, over its own image.
class TTestSettingsPage : public TSettingsPage
{
public:
    explicit TTestSettingsPage(TFormDeviceUI *View) : TSettingsPage(View)
    {
        Name = Named(new QLineEdit(this), "EditName");
        Rate = Named(new QComboBox(this), "ComboRate");
        Rate->addItems({"9600", "19200", "Auto"});
        Mode = Named(new QComboBox(this), "ComboMode");
        Mode->addItems({"A", "B"});
        Kind = Named(new TRadioGroup("Kind", {"One", "Two", "Three"}, this), "RadioGroupKind");
        On = Named(new QCheckBox(this), "CheckOn");
        At = Named(new QTimeEdit(this), "TimePickerAt");
        At->setDisplayFormat(QStringLiteral("HH:mm:ss"));
        FinishCreate({});
    }

    void LoadSettings() override { LoadFieldBindings(this, Bindings, Image); }
    void StoreSettings() override { StoreFieldBindings(this, Bindings, Image); }

    template <class T>
    static T *Named(T *Control, const char *Name)
    {
        Control->setObjectName(QLatin1String(Name));
        return Control;
    }

    TMapFields Image;
    QLineEdit *Name;
    QComboBox *Rate;
    QComboBox *Mode;
    TRadioGroup *Kind;
    QCheckBox *On;
    QTimeEdit *At;
};

class SettingsPage : public ::testing::Test
{
protected:
    void Open(bool Tcp)
    {
        Clock.install();
        Link = std::make_unique<TTestConnection>(Tcp);
        Device.reset(TTestDevice::New());
        Device->Connection = Link.get();
        Device->resize(800, 500);
        Device->show();
        Page = new TTestSettingsPage(Device->View);
    }
    void TearDown() override
    {
        if (Device)
            Device->Connection = nullptr;
    }

    FakeClock Clock;
    std::unique_ptr<TTestConnection> Link;
    std::unique_ptr<TTestDevice> Device;
    TTestSettingsPage *Page = nullptr;
};

}  // namespace

TEST_F(SettingsPage, TheTableCopiesEveryKindOfControlBothWays)
{
    Open(false);
    Page->Image.Values = {{"Name", "Feeder 1"}, {"Rate", "auto"}, {"Mode", 1}, {"Kind", 2}, {"On", true}};
    Page->LoadSettings();
    EXPECT_EQ(Page->Name->text(), "Feeder 1");
    EXPECT_EQ(Page->Rate->currentText(), "Auto");   // the first item equal ignoring case
    EXPECT_EQ(Page->Mode->currentIndex(), 1);
    EXPECT_EQ(Page->Kind->ItemIndex(), 2);
    EXPECT_TRUE(Page->Kind->Button(2)->isChecked());
    EXPECT_TRUE(Page->On->isChecked());

    // A code the lists have no item for: no selection, and the fields keep the meter's codes.
    Page->Image.Values = {{"Name", ""}, {"Rate", "4800"}, {"Mode", 7}, {"Kind", -1}, {"On", false}};
    Page->LoadSettings();
    EXPECT_EQ(Page->Rate->currentIndex(), -1);
    EXPECT_EQ(Page->Mode->currentIndex(), -1);
    EXPECT_EQ(Page->Kind->ItemIndex(), -1);
    for (int I = 0; I < Page->Kind->Count(); ++I)
        EXPECT_FALSE(Page->Kind->Button(I)->isChecked());
    Page->StoreSettings();
    EXPECT_EQ(Page->Image.Values.value("Rate"), QVariant(QStringLiteral("4800")));
    EXPECT_EQ(Page->Image.Values.value("Mode"), QVariant(7));
    EXPECT_EQ(Page->Image.Values.value("Kind"), QVariant(-1));
    EXPECT_EQ(Page->Image.Values.value("On"), QVariant(false));
    EXPECT_FALSE(Page->Image.Values.contains("Missing"));
    // A choice made goes back as the item's index or text.
    Page->Mode->setCurrentIndex(0);
    Page->Rate->setCurrentIndex(0);
    Page->StoreSettings();
    EXPECT_EQ(Page->Image.Values.value("Mode"), QVariant(0));
    EXPECT_EQ(Page->Image.Values.value("Rate"), QVariant(Page->Rate->itemText(0)));
}

// A time picker shows the time of day in whole seconds; left as loaded it keeps the field
// (its date part and milliseconds too), changed it stores the time it shows.
TEST_F(SettingsPage, ATimePickerHoldsTheTimeOfDay)
{
    Open(false);
    const TDateTime Held = 2.0 + DateTime::EncodeTime(13, 45, 30, 250);
    Page->Image.Values = {{"At", Held}};
    Page->LoadSettings();
    EXPECT_EQ(Page->At->time(), QTime(13, 45, 30));
    Page->StoreSettings();
    EXPECT_EQ(Page->Image.Values.value("At").toDouble(), Held);
    Page->At->setTime(QTime(23, 59, 59));
    Page->StoreSettings();
    EXPECT_EQ(Page->Image.Values.value("At").toDouble(), DateTime::EncodeTime(23, 59, 59));
}

// The window is not active and the edit keeps the focus: what was typed is what is stored.
TEST_F(SettingsPage, UpdateDeviceStoresWhatWasTypedAndThenRunsTheWriter)
{
    Open(false);
    Page->Name->setFocus();
    QTest::keyClicks(Page->Name, "Main 7");
    Page->Kind->Button(1)->click();
    ScriptedPrompt Prompts;
    Prompts.reply(PromptYes);
    QString Written;
    EXPECT_TRUE(Page->UpdateDevice([&] { Written = Page->Image.Text("Name"); }));
    EXPECT_EQ(Prompts.texts(), QStringList{TSettingsPage::UpdateQuestion()});
    EXPECT_EQ(Prompts.asked().at(0).caption, "Confirm");
    EXPECT_EQ(Written, "Main 7");
    EXPECT_EQ(Page->Image.Index("Kind"), 1);
}

TEST_F(SettingsPage, NoOrARefusedGateStoresAndWritesNothing)
{
    struct Case
    {
        bool Tcp;
        QList<PromptReply> Replies;
    };
    Open(true);
    Device->DevicePassword = "1234";
    QTest::keyClicks(Page->Name, "typed");
    {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, "9999").reply(PromptOK);   // a wrong password, then its message
        bool Ran = false;
        EXPECT_FALSE(Page->UpdateDevice([&] { Ran = true; }));
        EXPECT_FALSE(Ran);
        EXPECT_EQ(Prompts.pending(), 0);
    }
    {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptOK, "1234").reply(PromptNo);
        bool Ran = false;
        EXPECT_FALSE(Page->UpdateDevice([&] { Ran = true; }));
        EXPECT_FALSE(Ran);
    }
    EXPECT_TRUE(Page->Image.Values.isEmpty());
}

// A writer that meets a text it cannot convert ends the command with the error shown; what it
// had queued stays queued.
TEST_F(SettingsPage, AWritersConversionErrorIsShown)
{
    Open(false);
    ScriptedPrompt Prompts;
    Prompts.reply(PromptYes).reply(PromptOK);
    EXPECT_FALSE(Page->UpdateDevice([&] {
        Device->CommandQueue << "01,10,00,01,00,01,02,00,05";
        throw EConvertError("'x' is not a valid integer value");
    }));
    ASSERT_EQ(Prompts.asked().size(), 2);
    EXPECT_EQ(Prompts.asked().at(1).caption, "Error");
    EXPECT_EQ(Prompts.asked().at(1).text, "'x' is not a valid integer value");
    EXPECT_EQ(Device->CommandQueue.size(), 1);
}

TEST_F(SettingsPage, OnlySettingsPagesAreSettingsPages)
{
    Open(false);
    EXPECT_EQ(TSettingsPage::Of(Page), Page);
    EXPECT_EQ(TSettingsPage::Of(Page->Name), nullptr);
    EXPECT_EQ(TSettingsPage::Of(nullptr), nullptr);
}
