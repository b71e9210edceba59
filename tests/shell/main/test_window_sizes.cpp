// The size lists and dialogs open at: every column of a list whole, with its title, and several
// rows; dialogs that follow what they show. Run on a 1920 x 1080 offscreen screen.
#include "TestSeries.h"

#include "comm/ui/frmCommPara.h"
#include "comm/ui/frmPortManager.h"
#include "comm/ui/frmSearchDevice.h"
#include "logging/DataLogging.h"
#include "logging/frmMonitorPara.h"
#include "platform/MemIniFile.h"
#include "platform/UpDown.h"
#include "shell/main/frmDeviceManager.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

class WindowSizes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const QSize Screen = QGuiApplication::primaryScreen()->availableGeometry().size();
        if (Screen.width() < 1920 || Screen.height() < 1080)
            GTEST_SKIP() << "needs the 1920 x 1080 offscreen screen that ctest gives these tests";
    }

    // Shows the window at its opening size.
    static void Show(QWidget &Window)
    {
        Window.show();
        QCoreApplication::processEvents();
    }

    // Every shown column lies inside the list's viewport and is wide enough for its title and
    // for the texts of its cells.
    static void ExpectColumnsShow(const QTreeWidget &List)
    {
        const QHeaderView *Header = List.header();
        for (int C = 0; C < Header->count(); ++C) {
            if (Header->isSectionHidden(C))
                continue;
            SCOPED_TRACE(List.headerItem()->text(C).toStdString());
            EXPECT_GE(Header->sectionSize(C), Header->sectionSizeHint(C));
            if (List.topLevelItemCount() > 0) {
                EXPECT_GE(Header->sectionSize(C),
                          static_cast<const QAbstractItemView &>(List).sizeHintForColumn(C));
            }
            EXPECT_GE(Header->sectionViewportPosition(C), 0);
            EXPECT_LE(Header->sectionViewportPosition(C) + Header->sectionSize(C),
                      List.viewport()->width());
        }
    }

    // The first Rows rows of the list are in view.
    static void ExpectRowsShow(const QTreeWidget &List, int Rows)
    {
        ASSERT_GE(List.topLevelItemCount(), Rows);
        const QRect Last = List.visualItemRect(List.topLevelItem(Rows - 1));
        EXPECT_GT(Last.height(), 0);
        EXPECT_LE(Last.bottom(), List.viewport()->height());
    }

    QTemporaryDir Dir;
};

}  // namespace

TEST_F(WindowSizes, ConnectionManagerShowsItsStatusColumn)
{
    const QString Name = Dir.filePath(QStringLiteral("Zorletta.ini"));
    QFile File(Name);
    ASSERT_TRUE(File.open(QIODevice::WriteOnly));
    QByteArray Text = "[Comm]\r\nComCount=5\r\n";
    for (int Row = 0; Row < 5; ++Row)
        Text += "[Port_" + QByteArray::number(Row) + "]\r\nName=Link " + QByteArray::number(Row)
              + "\r\nType=1\r\nHost=127.0.0.1\r\n";
    File.write(Text);
    File.close();
    const TMemIniFile Ini(Name);
    TConnectionList Connections;   // none is made: the rows are only shown
    TFormPortManager Manager(DefaultContext(), Connections, Ini, nullptr);
    Manager.SetRowText(0, ccStatus, TFormPortManager::StatusNotAvailable);
    Show(Manager);
    ExpectColumnsShow(*Manager.ListViewPorts);
    ExpectRowsShow(*Manager.ListViewPorts, 5);
}

TEST_F(WindowSizes, DeviceManagerAndFindDeviceShowTheirColumnTitles)
{
    TFormDeviceManager Manager;
    Show(Manager);
    ExpectColumnsShow(*Manager.ListViewMeters);
    TFormSearchDevice Search;
    Show(Search);
    ExpectColumnsShow(*Search.ListViewDevice);
}

TEST_F(WindowSizes, DataLogSettingsShowsItsColumnsAndSeveralDevices)
{
    TTestConnection Connection(false);
    std::vector<std::unique_ptr<TTestDevice>> Devices;
    QList<IDeviceWindow *> Windows;
    for (int Device = 0; Device < 5; ++Device) {
        Devices.emplace_back(TTestDevice::New());
        Devices.back()->Connection = &Connection;
        Devices.back()->DevMemo = QStringLiteral("Feeder %1").arg(Device);
        Windows << Devices.back().get();
    }
    TDataLogging Logging(DefaultContext());
    Logging.DeviceWindows = [&] { return Windows; };
    TFormMonitorPara Dialog(&Logging);
    Show(Dialog);
    ExpectColumnsShow(*Dialog.ListViewMeters);
    ExpectRowsShow(*Dialog.ListViewMeters, 4);
    // The interval's arrows stand beside its edit, whole.
    EXPECT_GE(Dialog.UpDownInterval->width(), Dialog.UpDownInterval->sizeHint().width());
    EXPECT_GE(Dialog.UpDownInterval->geometry().left(), Dialog.EditRecordInterval->geometry().right());
}

TEST_F(WindowSizes, NewConnectionFollowsTheRowsOfItsType)
{
    const TMemIniFile Ini(Dir.filePath(QStringLiteral("Zorletta.ini")));
    TFormCommPara Dialog(DefaultContext(), Ini);
    Dialog.NewMode = true;
    Show(Dialog);
    const int Serial = Dialog.height();
    Dialog.RadioNet->click();
    QCoreApplication::processEvents();
    EXPECT_LT(Dialog.height(), Serial);
    EXPECT_EQ(Dialog.size(), Dialog.sizeHint());   // no empty band where the serial rows were
    Dialog.RadioSerial->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(Dialog.height(), Serial);
}
