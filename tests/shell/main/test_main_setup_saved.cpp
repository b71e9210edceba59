// Every change of the set-up the user confirms reaches "Zorletta.ini" at once, written as a close
// at that moment writes it; the device settings files still wait for the close.
#include "MainCommandsFixture.h"

#include "comm/poller/DeviceWindow.h"
#include "comm/poller/LogItems.h"
#include "comm/ui/frmPortManager.h"
#include "logging/DataLogging.h"
#include "logging/frmMonitorPara.h"
#include "platform/MemIniFile.h"
#include "shell/pages/frmAdvancedOptionsSettings.h"
#include "shell/device/frmDevice.h"
#include "shell/main/frmOptions.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPointer>
#include <QRadioButton>
#include <QTreeWidget>

#include <algorithm>
#include <cctype>
#include <functional>
#include <ostream>

namespace {

class SetUpSaved;

struct TSetUpChange
{
    const char *Name;
    const char *CommKeys;   // added to "[Comm]" of the file the run starts from
    std::function<void(SetUpSaved &)> Make;
    // What the file on disk says after the change.
    std::function<bool(const TMemIniFile &)> Shows;
};

void PrintTo(const TSetUpChange &Change, std::ostream *Out)
{
    *Out << Change.Name;
}

QString Value(const TMemIniFile &Ini, const char *Section, const char *Key)
{
    return Ini.ReadString(QLatin1String(Section), QLatin1String(Key), QStringLiteral("(none)"));
}

// "Main" (LAN1, 3) on top and "Far" (LAN2, 4), both logging.
class SetUpSaved : public MainCommandsTest, public ::testing::WithParamInterface<TSetUpChange>
{
public:
    // What the changes of the table do.
    using MainCommandsTest::Activate;
    using MainCommandsTest::Run;
    using MainCommandsTest::Settle;
    using MainWindowTest::Main;
    using MainWindowTest::Context;

    void OpenTwo(const char *CommKeys)
    {
        OpenWith(IniText(2, {{"LAN1", 3, "Main", true}, {"LAN2", 4, "Far", true}},
                         QLatin1String(CommKeys)));
        ASSERT_EQ(Windows().size(), 2);
        ASSERT_EQ(Windows().first()->DevMemo, "Main");
    }

    IDeviceWindow *Named(const char *Memo) const
    {
        for (IDeviceWindow *Device : Windows())
            if (Device->DevMemo == QLatin1String(Memo))
                return Device;
        return nullptr;
    }

    // The device settings files each window has written so far.
    QList<QPair<QPointer<TTestDevice>, int>> Exports() const
    {
        QList<QPair<QPointer<TTestDevice>, int>> Counts;
        for (IDeviceWindow *Device : Windows())
            if (auto *Test = qobject_cast<TTestDevice *>(Device))
                Counts.append({Test, int(Test->Exported.size())});
        return Counts;
    }
    // No window that is still there has written one since Counts were taken.
    static bool NoneWrittenSince(const QList<QPair<QPointer<TTestDevice>, int>> &Counts)
    {
        return std::all_of(Counts.begin(), Counts.end(), [](const auto &Count) {
            return !Count.first || Count.first->Exported.size() == Count.second;
        });
    }

    // A template for every logging item, so that logging starts.
    void LogIntoTemplates()
    {
        for (const char *Item : LogItemNames) {
            QFile Template(AppPath + QStringLiteral("TMPL/Mon_Test.%1.txtt").arg(Item));
            ASSERT_TRUE(Template.open(QIODevice::WriteOnly));
            Template.write("Time\tA\r\n");
        }
        for (IDeviceWindow *Device : Windows())
            Device->LogTemplateName = QStringLiteral("Mon_Test");
    }

    void StartLogging()
    {
        LogIntoTemplates();
        ASSERT_TRUE(ConnectAll());
        ScriptedPrompt Script;
        Script.reply(PromptYes);
        Run("OperateStartMonitor");
        ASSERT_TRUE(Context.LoggingActive);
    }

    // What a close request at this moment writes, whatever was written before: the file is
    // taken away and the close told that nothing was written since the start.
    QByteArray WrittenByAClose()
    {
        QFile::remove(IniPath());
        Main->SettingsSnapshot.clear();
        ScriptedPrompt Script;
        Script.reply(Context.LoggingActive ? PromptOK : PromptNo);   // refused while logging
        EXPECT_FALSE(Main->close());
        EXPECT_EQ(Script.asked().size(), 1);
        return IniBytes();
    }

    // The device settings dialog answered with the new address and description.
    void AnswerDeviceDialog(const char *Address, const char *Memo)
    {
        Main->ExecDeviceDialog = [=](TFormDevice &Dialog) {
            Dialog.show();
            Dialog.EditDevAddr->setText(QLatin1String(Address));
            Dialog.EditMemo->setText(QLatin1String(Memo));
            Dialog.ButtonOkClick();
            return Dialog.result();
        };
    }

    // The connection settings dialog of row Row answered by Fill.
    void EditConnection(int Row, const std::function<void(TScriptedCommPara &)> &Fill)
    {
        Main->ScriptedCommPara()->Fill = [Fill](TScriptedCommPara &Para) {
            Fill(Para);
            return true;
        };
        Main->PortManager->SelectRow(Row);
    }

    // The pulse-input (Mode 0) or analog-input (Mode 1) lists with one name more.
    void AddInputName(int Mode, bool Category, const char *Name)
    {
        TFormAdvancedOptionsSettings Dialog(Main.get(), Mode);
        QLineEdit *Edit = Category ? Dialog.EditAddCategory : Dialog.EditAddUnit;
        Edit->setText(QLatin1String(Name));
        if (Category)
            Dialog.ButtonAddCategoryClick();
        else
            Dialog.ButtonAddUnitClick();
        Dialog.ButtonOkClick();
    }
};

const TSetUpChange Changes[] = {
    {"a connection added", "",
     [](SetUpSaved &T) {
         T.EditConnection(1, [](TScriptedCommPara &Para) {
             Para.EditConnName->setText(QStringLiteral("LAN3"));
             Para.EditQueryInterval->setText(QStringLiteral("300"));
         });
         T.Main->PortManager->ButtonNewClick();
     },
     [](const TMemIniFile &Ini) {
         return Value(Ini, "Comm", "ComCount") == "3" && Value(Ini, "Port_2", "Name") == "LAN3"
                && Value(Ini, "Port_2", "QueryInterval") == "300";
     }},
    {"a connection renamed", "",
     [](SetUpSaved &T) {
         T.EditConnection(1, [](TScriptedCommPara &Para) {
             Para.EditConnName->setText(QStringLiteral("Line 2"));
         });
         T.Main->PortManager->ButtonEditClick();
     },
     // The device on it is saved with the new name.
     [](const TMemIniFile &Ini) {
         return Value(Ini, "Port_1", "Name") == "Line 2"
                && Value(Ini, "Meter_1", "PortID") == "Line 2";
     }},
    {"a connection deleted", "",
     [](SetUpSaved &T) {
         T.Main->PortManager->SelectRow(1);
         ScriptedPrompt Script;
         Script.reply(PromptYes);
         T.Main->PortManager->ButtonDeleteClick();
     },
     // Its device has no connection now and is no longer saved; nothing is erased.
     [](const TMemIniFile &Ini) {
         return Value(Ini, "Comm", "ComCount") == "1" && Value(Ini, "Monitoring", "MonCount") == "1"
                && Value(Ini, "Port_1", "Name") == "LAN2";
     }},
    {"a device added", "DeviceAllSaved=1\n",
     [](SetUpSaved &T) {
         T.AnswerDeviceDialog("7", "New");
         T.Run("OperateAddDevice");
     },
     [](const TMemIniFile &Ini) {
         return Value(Ini, "Monitoring", "MonCount") == "3" && Value(Ini, "Meter_0", "DevMemo") == "New"
                && Value(Ini, "Meter_0", "MonEnabled") == "0";
     }},
    {"a device's address and description changed", "",
     [](SetUpSaved &T) {
         T.AnswerDeviceDialog("9", "Renamed");
         T.Run("SetDeviceProperties");
     },
     [](const TMemIniFile &Ini) {
         return Value(Ini, "Meter_0", "DevAddr") == "9" && Value(Ini, "Meter_0", "DevMemo") == "Renamed";
     }},
    {"a device window deleted", "",
     [](SetUpSaved &T) {
         ScriptedPrompt Script;
         Script.reply(PromptYes);
         T.Run("OperateDeleteDevice");
         T.Settle();
     },
     [](const TMemIniFile &Ini) {
         return Value(Ini, "Monitoring", "MonCount") == "1" && Value(Ini, "Meter_0", "DevMemo") == "Far";
     }},
    {"a device window closed by its own button, and the deletion confirmed", "",
     [](SetUpSaved &T) {
         ScriptedPrompt Script;
         Script.reply(PromptYes);
         SubWindowOf(T.Named("Far"))->close();
         T.Settle();
     },
     [](const TMemIniFile &Ini) {
         return Value(Ini, "Monitoring", "MonCount") == "1" && Value(Ini, "Meter_0", "DevMemo") == "Main";
     }},
    {"Data Log Settings confirmed", "",
     [](SetUpSaved &T) {
         T.Main->ExecDialog = [](QDialog &Dialog) {
             auto &Para = dynamic_cast<TFormMonitorPara &>(Dialog);
             Para.show();
             // The rows stand back to front: row 0 is "Far".
             Para.ListViewMeters->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
             Para.ButtonOkClick();
             return Para.result();
         };
         T.Run("SetMonitorPara");
     },
     // Without DeviceAllSaved a device that does not log is not saved.
     [](const TMemIniFile &Ini) {
         return Value(Ini, "Monitoring", "MonCount") == "1" && Value(Ini, "Meter_0", "DevMemo") == "Main";
     }},
    {"Start Data Logging", "",
     [](SetUpSaved &T) {
         // Bringing a window forward is no change of its own; the start saves the order too.
         T.Activate(T.Named("Far"));
         T.StartLogging();
     },
     [](const TMemIniFile &Ini) {
         return Value(Ini, "Meter_0", "DevMemo") == "Far" && Value(Ini, "Meter_0", "MonEnabled") == "1"
                && Value(Ini, "Meter_1", "MonEnabled") == "1";
     }},
    {"Stop Data Logging", "",
     [](SetUpSaved &T) {
         T.StartLogging();
         T.Activate(T.Named("Far"));
         ScriptedPrompt Script;
         Script.reply(PromptYes);
         T.Run("OperateStopMonitor");
         ASSERT_FALSE(T.Context.LoggingActive);
     },
     // Stopping keeps the logging switches: the devices still log at the next unattended start.
     [](const TMemIniFile &Ini) {
         return Value(Ini, "Meter_0", "DevMemo") == "Far" && Value(Ini, "Meter_0", "MonEnabled") == "1"
                && Value(Ini, "Meter_1", "MonEnabled") == "1";
     }},
    {"Options confirmed", "",
     [](SetUpSaved &T) {
         T.Main->ExecDialog = [](QDialog &Dialog) {
             auto &Options = dynamic_cast<TFormOptions &>(Dialog);
             Options.FormShow();
             Options.findChild<QCheckBox *>("CheckBoxPasswordAlways")->click();
             Options.findChild<QCheckBox *>("CheckBoxOnlyIdlePort")->click();
             Options.ButtonOkClick();
             return Options.result();
         };
         T.Run("SetOptions");
     },
     [](const TMemIniFile &Ini) {
         return Value(Ini, "Comm", "PasswordAlways") == "0" && Value(Ini, "Comm", "OnlyIdlePort") == "1";
     }},
    {"a pulse-input category added", "",
     [](SetUpSaved &T) { T.AddInputName(0, true, "Steam"); },
     [](const TMemIniFile &Ini) {
         return Value(Ini, "PulseInput", "CategoryCount") == "4"
                && Value(Ini, "PulseInput", "Category3") == "Steam";
     }},
    {"an analog-input unit added", "",
     [](SetUpSaved &T) { T.AddInputName(1, false, "bar"); },
     [](const TMemIniFile &Ini) {
         return Value(Ini, "AnalogInput", "UnitCount") == "7" && Value(Ini, "AnalogInput", "Unit6") == "bar";
     }},
};

}  // namespace

TEST_P(SetUpSaved, TheFileOnDiskIsWhatACloseWritesAtThatMoment)
{
    const TSetUpChange &Change = GetParam();
    OpenTwo(Change.CommKeys);
    // A first close request gives the file every key a close writes.
    ASSERT_FALSE(CloseWith(PromptNo));
    const QByteArray Before = IniBytes();
    const auto ExportsBefore = Exports();

    Change.Make(*this);
    if (HasFatalFailure())
        return;
    Settle();
    const QByteArray After = IniBytes();
    EXPECT_NE(After, Before);
    EXPECT_TRUE(Change.Shows(TMemIniFile(IniPath()))) << After.toStdString();
    // The device settings files are written at the close only.
    EXPECT_TRUE(NoneWrittenSince(ExportsBefore));

    EXPECT_EQ(WrittenByAClose().toStdString(), After.toStdString());
}

INSTANTIATE_TEST_SUITE_P(EveryChange, SetUpSaved, ::testing::ValuesIn(Changes),
                         [](const auto &Info) {
                             std::string Name;
                             for (const char *C = Info.param.Name; *C; ++C)
                                 if (std::isalnum(static_cast<unsigned char>(*C)))
                                     Name += *C;
                             return Name;
                         });

// A change that leaves the text as it is does not write the file, nor does the close after it.
TEST_F(SetUpSaved, AChangeThatLeavesTheTextLeavesTheFile)
{
    OpenTwo("");
    ASSERT_FALSE(CloseWith(PromptNo));
    // Taken away: any write would bring it back.
    ASSERT_TRUE(QFile::remove(IniPath()));
    Main->ExecDialog = [](QDialog &Dialog) {
        auto &Options = dynamic_cast<TFormOptions &>(Dialog);
        Options.FormShow();
        Options.ButtonOkClick();
        return Options.result();
    };
    Run("SetOptions");
    EXPECT_FALSE(QFile::exists(IniPath()));
    EXPECT_FALSE(CloseWith(PromptNo));
    EXPECT_FALSE(QFile::exists(IniPath()));
}
