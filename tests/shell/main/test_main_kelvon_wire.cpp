// A Kelvon B's data log read through the main window's network connection to the meter simulator
// while the user starts data logging and runs Import and Update: the read goes on to its end,
// and its grid and the file saved from it hold every record the meter answered.
#include "KelvonImages.h"
#include "MainCommandsFixture.h"
#include "MeterSimulator.h"

#include "comm/poller/DeviceWindow.h"
#include "logging/DataLogging.h"
#include "platform/Timer.h"
#include "series/kelvon/KelvonRegistration.h"
#include "series/kelvon/frmKelvon.h"
#include "series/kelvon/frmKelvonForm.h"
#include "series/kelvon/frmQKB_DataLog.h"
#include "shell/device/frmDeviceUI.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

constexpr int KelvonWireFirst = 11;
constexpr int KelvonWireLast = 210;

// The record time of record R: 2024-05-06, one record a minute from 07:00.
QString KelvonWireTime(int R)
{
    return QStringLiteral("2024-05-06 %1:%2:00")
        .arg(7 + R / 60, 2, 10, QLatin1Char('0'))
        .arg(R % 60, 2, 10, QLatin1Char('0'));
}

// Records 11..210 of the channels the image logs (voltage, current, E_imp); the status block says
// so, 8 records a read.
QString KelvonWireImage()
{
    QString Image = KelvonMeterImage(KelvonB201);
    Image += QStringLiteral("hr 0x0700 = 0 60000 0 %1 8 0 %2 0 %3 0x1805 0x0607 0x0000 0x1805 0x0607 "
                            "0x0000 0\n")
                 .arg(KelvonWireLast - KelvonWireFirst + 1)
                 .arg(KelvonWireLast)
                 .arg(KelvonWireFirst);
    Image += QStringLiteral("unit 5\nnumbered log 0x0600 first %1\n").arg(KelvonWireFirst);
    for (int R = KelvonWireFirst; R <= KelvonWireLast; ++R)
        Image += QStringLiteral("numbered = 0x1805 0x%1 0x%2 float:%3.5 float:4.5 long:%4\n")
                     .arg(0x0600 | (7 + R / 60), 4, 16, QLatin1Char('0'))
                     .arg((R % 60) << 8, 4, 16, QLatin1Char('0'))
                     .arg(200 + R)
                     .arg(100000 + R);
    return Image;
}

// The grid's rows as the records give them: number, time, voltage, current, E_imp.
QList<QStringList> KelvonWireRecords()
{
    QList<QStringList> Rows;
    for (int R = KelvonWireFirst; R <= KelvonWireLast; ++R)
        Rows << QStringList{QString::number(R), KelvonWireTime(R), QStringLiteral("%1.5").arg(200 + R),
                            QStringLiteral("4.500"),
                            QStringLiteral("%1.%2").arg(1000 + R / 100).arg(R % 100, 2, 10, QLatin1Char('0'))};
    return Rows;
}

QList<QStringList> KelvonGridRows(const QTableWidget *Grid)
{
    QList<QStringList> Rows;
    for (int Row = 0; Row < Grid->rowCount(); ++Row) {
        QStringList Cells;
        for (int Column = 0; Column < Grid->columnCount(); ++Column)
            Cells << (Grid->item(Row, Column) ? Grid->item(Row, Column)->text() : QString());
        Rows << Cells;
    }
    return Rows;
}

class MainKelvonWire : public MainCommandsTest
{
protected:
    void SetUp() override
    {
        MainCommandsTest::SetUp();
        QLocale::setDefault(QLocale::c());
        RegisterKelvonFamily();   // the fixture puts the test series' place back afterwards
        // The logging templates the build makes, for Start Data Logging.
        const QDir Built(QStringLiteral(TOLVEXAN_APP_DIR "/TMPL"));
        for (const QString &Name : Built.entryList(QDir::Files))
            ASSERT_TRUE(QFile::copy(Built.filePath(Name), AppPath + QStringLiteral("TMPL/") + Name));
        ASSERT_TRUE(Sim.startTcp()) << Sim.errorText().toStdString();
        WriteIni(QStringLiteral("[Comm]\nComCount=1\n"
                                "[Port_0]\nName=LAN1\nType=1\nHost=127.0.0.1\nPort=%1\n"
                                "QueryInterval=20\n"
                                "[Monitoring]\nMonCount=1\n"
                                "[Meter_0]\nPortID=LAN1\nDevTypeIndex=15\nDevTypeName=Kelvon B\n"
                                "DevAddr=5\nDevMemo=Feeder\nMonEnabled=1\nMonIntervalMin=1\n")
                     .arg(Sim.port()));
        Open();
        Main->TimerShowDialog->stop();
        Meter = qobject_cast<TFormKelvonForm *>(Windows().value(0));
        ASSERT_TRUE(Meter);
        ASSERT_TRUE(ConnectAll());
        ASSERT_TRUE(WaitFor([&] {
            return Meter->DataLogPresent && Meter->View && !Meter->View->TimerOnShow->isEnabled()
                && Meter->DevicePassword == "1234"
                && !Meter->View->TreeViewData->findItems(QStringLiteral("Data Log"), Qt::MatchExactly).isEmpty();
        }, 20000));
    }
    void TearDown() override
    {
        MainCommandsTest::TearDown();
        QLocale::setDefault(QLocale::system());
    }

    TFrameQKB_DataLog *ShowDataLog()
    {
        QTreeWidget *Tree = Meter->View->TreeViewData;
        Tree->setCurrentItem(Tree->findItems(QStringLiteral("Data Log"), Qt::MatchExactly).value(0));
        return qobject_cast<TFrameQKB_DataLog *>(Meter->View->CurrentPage.data());
    }

    MeterSimulator Sim{KelvonWireImage()};
    TFormKelvonForm *Meter = nullptr;
};

}  // namespace

TEST_F(MainKelvonWire, ADataLogReadOutlastsStartDataLoggingAndImportAndUpdate)
{
    Activate(Meter);
    const QPointer<TFrameQKB_DataLog> Page = ShowDataLog();
    ASSERT_NE(Page, nullptr);
    auto *Read = Page->findChild<QPushButton *>(QStringLiteral("ButtonRead"));
    auto *Grid = Page->findChild<QTableWidget *>(QStringLiteral("StringGridDataLog"));
    // The page's layout read fills the image the settings file is made from.
    ASSERT_TRUE(WaitFor([&] {
        return Page && Read->isEnabled() && Meter->RecordsPerRead == 8 && Meter->CommandQueue.isEmpty()
            && !Meter->Settings.Str(u"LoggingDestSet").isEmpty();
    }));
    const QString Settings = AppPath + QStringLiteral("Feeder.pmt");
    Meter->ExportSettings(Settings, false);
    Main->ExecFileDialog = [&Settings](const TFileDialogRequest &) { return Settings; };

    Page->findChild<QComboBox *>(QStringLiteral("ComboReadRecordsCount"))->setCurrentIndex(1);
    Page->findChild<QLineEdit *>(QStringLiteral("EditStartRecordNum"))->setText(QString::number(KelvonWireFirst));
    {
        ScriptedPrompt Script;
        Script.reply(PromptYes);
        Read->click();
    }
    ASSERT_TRUE(Meter->DataLogReading);

    ASSERT_TRUE(WaitFor([&] { return Page && Meter->DataLogReading && Grid->rowCount() >= 16; }));
    {
        ScriptedPrompt Script;
        Script.reply(PromptYes).reply(PromptOK);
        Run("OperateStartMonitor");
        EXPECT_EQ(Script.texts(), (QStringList{"Are you sure you want to start data logging?",
                                               TFormKelvon::DataLogReadingText}));
    }
    ASSERT_TRUE(Main->Logging->LoggingActive);
    ASSERT_EQ(Meter->View->CurrentPage.data(), Page.data());   // the same page, with its rows

    ASSERT_TRUE(WaitFor([&] { return Page && Meter->DataLogReading && Grid->rowCount() >= 48; }));
    const int Mark = int(Sim.requests().size());
    {
        // Loaded, the meter's password, Yes to sending; Yes also when the data-log block is
        // asked about (the file's dates may not read back as the meter's in every locale).
        ScriptedPrompt Script;
        Script.reply(PromptOK).reply(PromptOK, QStringLiteral("1234")).reply(PromptYes);
        Script.setDefault(PromptYes);
        Run("ToolsDeviceAllPara");
        EXPECT_EQ(Script.texts().value(2),
                  "Are you sure you want to send the parameters of all pages to the device?");
    }
    // The settings' read-back of the data-log block comes while the read runs.
    ASSERT_TRUE(WaitFor([&] {
        for (const QString &Frame : Sim.requests().mid(Mark))
            if (Frame.endsWith(QLatin1String("05 03 05 00 00 25")))
                return true;
        return false;
    }));
    EXPECT_TRUE(Meter->DataLogReading);

    ASSERT_TRUE(WaitFor([&] { return !Meter->DataLogReading; }, 30000));
    ASSERT_EQ(Meter->View->CurrentPage.data(), Page.data());
    const QList<QStringList> Records = KelvonWireRecords();
    EXPECT_EQ(KelvonGridRows(Grid), Records);
    EXPECT_EQ(Page->findChild<QLabel *>(QStringLiteral("LabelDescription"))->text(),
              QStringLiteral("(%1~%2)").arg(KelvonWireFirst).arg(KelvonWireLast));

    const QString Saved = AppPath + QStringLiteral("log.txt");
    ASSERT_TRUE(Page->SaveGridAsText(Saved));
    QFile File(Saved);
    ASSERT_TRUE(File.open(QIODevice::ReadOnly));
    QString Expected = QStringList{"Record Number", "Time", "Voltage (V)", "Current (A)", "E_imp (kWh)"}.join('\t')
        + QStringLiteral("\r\n");
    for (const QStringList &Row : Records)
        Expected += Row.join(QLatin1Char('\t')) + QStringLiteral("\r\n");
    EXPECT_EQ(QString::fromUtf8(File.readAll()), Expected);
}
