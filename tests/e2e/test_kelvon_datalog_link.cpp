// A Kelvon B's data log read through a real network connection to the meter simulator: the
// status block on the Data Log page, a read of several windows with one skipped record, and the
// grid saved as TAB text, CSV (through the save dialog) and a workbook that hold every record
// read, the last one included. A read whose meter stops answering ends with its message and its
// buttons back, and none of its requests goes out once the meter answers again.
#include "LogMeterImages.h"
#include "ScriptedPrompt.h"
#include "KelvonLinkFixture.h"
#include "XlrdOracle.h"

#include "comm/protocol/QvModbusTcp.h"
#include "series/kelvon/KelvonRegistration.h"
#include "series/kelvon/frmKelvonForm.h"
#include "series/kelvon/frmQKB_DataLog.h"
#include "shell/device/frmDevice.h"
#include "shell/device/frmDeviceUI.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace {

// The rows the files must hold: the titles, then every record but the skipped one.
QList<QStringList> KelvonGoldenRows()
{
    QList<QStringList> Rows = {{"Record Number", "Time", "Voltage (V)", "Current (A)", "E_imp (kWh)"}};
    for (int R = KelvonLogFirst; R <= KelvonLogLast; ++R)
        if (R != KelvonLogSkipped)
            Rows << QStringList{QString::number(R), QStringLiteral("2024-05-06 07:%1:00").arg(R),
                                QStringLiteral("%1.5").arg(200 + R), QStringLiteral("4.500"),
                                QStringLiteral("1000.%1").arg(R)};
    return Rows;
}

QString KelvonLines(const QList<QStringList> &Rows, QChar Separator)
{
    QString Text;
    for (const QStringList &Row : Rows)
        Text += Row.join(Separator) + QStringLiteral("\r\n");
    return Text;
}

QString KelvonFileText(const QString &Name)
{
    QFile File(Name);
    return File.open(QIODevice::ReadOnly) ? QString::fromUtf8(File.readAll()) : QString();
}

class KelvonDataLogOnLink : public KelvonLinkTest
{
protected:
    KelvonDataLogOnLink() : KelvonLinkTest(KelvonLogImage()) {}

    // The window identified, its view on the Data Log page with the status block shown.
    TFrameQKB_DataLog *OnDataLogPage(TFormKelvonForm *Form)
    {
        if (!Form || !Link.StartPolling())
            return nullptr;
        const bool Tree = WaitFor([&] {
            return Form->DataLogPresent && Form->View && Form->View->CurrentPage
                && !Form->View->TreeViewData->findItems(QStringLiteral("Data Log"), Qt::MatchExactly)
                        .isEmpty();
        });
        if (!Tree)
            return nullptr;
        Form->View->TreeViewData->setCurrentItem(
            Form->View->TreeViewData->findItems(QStringLiteral("Data Log"), Qt::MatchExactly).value(0));
        auto *Page = qobject_cast<TFrameQKB_DataLog *>(Form->View->CurrentPage.data());
        auto *Used = Page ? Page->findChild<QLabel *>(QStringLiteral("LabelUsedRecords")) : nullptr;
        return Used && WaitFor([&] { return Used->text() == "20" && Form->RecordsPerRead == 8; })
            ? Page
            : nullptr;
    }
};

// The requests only a data-log read sends among Sent: the layout read, the window write and read.
QStringList KelvonReadRequests(const QStringList &Sent)
{
    return Sent.filter(QRegularExpression(QStringLiteral("^05 (03 0[56]|10 06) 00 ")));
}

}  // namespace

TEST_F(KelvonDataLogOnLink, ReadsEveryWindowAndSavesTheGrid)
{
    // Boxes an earlier test of the binary left posted are answered here, not by the script below.
    ScriptedPrompt Earlier;
    Earlier.setDefault(PromptOK);
    TFormKelvonForm *Form = AddKelvonB();
    ASSERT_NE(Form, nullptr);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor([&] {
        return Form->DataLogPresent && Form->View && Form->View->CurrentPage
            && !Form->View->TreeViewData->findItems(QStringLiteral("Data Log"), Qt::MatchExactly).isEmpty();
    }));
    Form->View->TreeViewData->setCurrentItem(
        Form->View->TreeViewData->findItems(QStringLiteral("Data Log"), Qt::MatchExactly).value(0));
    auto *Page = qobject_cast<TFrameQKB_DataLog *>(Form->View->CurrentPage.data());
    ASSERT_NE(Page, nullptr);
    auto *Used = Page->findChild<QLabel *>(QStringLiteral("LabelUsedRecords"));
    ASSERT_TRUE(WaitFor([&] { return Used->text() == "20" && Form->RecordsPerRead == 8; }));
    auto *Read = Page->findChild<QPushButton *>(QStringLiteral("ButtonRead"));
    ASSERT_TRUE(WaitFor([&] { return Read->isEnabled(); }));

    Page->findChild<QComboBox *>(QStringLiteral("ComboReadRecordsCount"))->setCurrentIndex(1);
    Page->findChild<QLineEdit *>(QStringLiteral("EditStartRecordNum"))->setText(QString::number(KelvonLogFirst));
    {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        Prompts.setDefault(PromptOK);
        Read->click();
        EXPECT_EQ(Prompts.texts().value(0), "Are you sure you want to start reading it?");
    }
    ASSERT_TRUE(Form->DataLogReading);
    ASSERT_TRUE(WaitFor([&] { return !Form->DataLogReading; }));
    EXPECT_EQ(Form->ErrorCount, 0);

    const QList<QStringList> Golden = KelvonGoldenRows();
    auto *Grid = Page->findChild<QTableWidget *>(QStringLiteral("StringGridDataLog"));
    ASSERT_EQ(Grid->rowCount(), Golden.size() - 1);
    EXPECT_EQ(Page->findChild<QLabel *>(QStringLiteral("LabelDescription"))->text(), "(11~30)");

    QTemporaryDir Dir;
    const QString Text = Dir.filePath(QStringLiteral("log.txt"));
    const QString Xls = Dir.filePath(QStringLiteral("log.xls"));
    ASSERT_TRUE(Page->SaveGridAsText(Text));
    EXPECT_EQ(KelvonFileText(Text), KelvonLines(Golden, QLatin1Char('\t')));
    {
        // A name without an extension takes the type chosen in the dialog.
        ScriptedPrompt Prompts;
        Prompts.replyFile(Dir.filePath(QStringLiteral("log")), 2);
        Prompts.setDefault(PromptOK);
        Page->findChild<QPushButton *>(QStringLiteral("ButtonSaveToFile"))->click();
    }
    EXPECT_EQ(KelvonFileText(Dir.filePath(QStringLiteral("log.csv"))), KelvonLines(Golden, QLatin1Char(',')));
    ASSERT_TRUE(Page->SaveGridAsExcel(Xls));
    const QList<XlrdSheet> Sheets = XlrdOracle::read(Xls);
    ASSERT_FALSE(Sheets.isEmpty());
    const XlrdSheet &Sheet = Sheets.first();
    ASSERT_EQ(Sheet.rows, Golden.size());
    for (int R = 0; R < Golden.size(); ++R)
        for (int C = 0; C < Golden.at(R).size(); ++C) {
            SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(R + 1).arg(C + 1).toStdString());
            const TCellValue Cell = Sheet.at(R + 1, C + 1);
            if (Cell.isNumber())
                EXPECT_DOUBLE_EQ(Cell.number(), Golden.at(R).at(C).toDouble());
            else
                EXPECT_EQ(Cell.text(), Golden.at(R).at(C));
        }
}

// A read pressed just as the meter stops answering ends when its request is given up, and one
// pressed while the meter is in Failure ends at once: each time the read's failure message, Read
// enabled and Stop disabled again, and no read request goes out once the meter answers again.
TEST_F(KelvonDataLogOnLink, AReadWhoseMeterDoesNotAnswerEndsWithItsMessageAndTheButtonsBack)
{
    ScriptedPrompt Earlier;
    Earlier.setDefault(PromptOK);
    Link.ModbusTcp->QueryTimeout = 500;
    Link.ModbusTcp->QueryInterval = 20;
    TFormKelvonForm *Form = AddKelvonB();
    TFrameQKB_DataLog *Page = OnDataLogPage(Form);
    ASSERT_NE(Page, nullptr);
    auto *Read = Page->findChild<QPushButton *>(QStringLiteral("ButtonRead"));
    auto *Stop = Page->findChild<QPushButton *>(QStringLiteral("ButtonStop"));
    ASSERT_TRUE(WaitFor([&] { return Read->isEnabled(); }));
    const QString Failed = QStringLiteral("Reading the data log failed: the meter does not answer.");

    struct TCase
    {
        const char *Name;
        bool InFailure;   // pressed once the meter is given up, else as it stops answering
    };
    const TCase Cases[] = {{"as the meter stops answering", false}, {"in Failure", true}};
    int Mark = 0;
    for (const TCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        Sim.setFault(QStringLiteral("short 0"));
        if (Case.InFailure)
            ASSERT_TRUE(WaitFor([&] { return Form->GivenUp(); }, 60000));
        Mark = int(Sim.requests().size());
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        Prompts.setDefault(PromptOK);
        Read->click();
        ASSERT_TRUE(WaitFor([&] { return Prompts.texts().size() == 2; }, 60000))
            << Prompts.texts().join('|').toStdString();
        EXPECT_EQ(Prompts.texts().value(1), Failed);
        EXPECT_FALSE(Form->DataLogReading);
        EXPECT_TRUE(Read->isEnabled());
        EXPECT_FALSE(Stop->isEnabled());
        if (Case.InFailure)
            EXPECT_EQ(KelvonReadRequests(Requests(Mark)), QStringList());
        EXPECT_TRUE(Form->GivenUp());
        Sim.clearFault();
        ASSERT_TRUE(WaitFor([&] { return Form->CommState == csNormal; }, 60000));
        const int Back = int(Sim.requests().size());
        EXPECT_TRUE(WaitFor([&] { return Requests(Back).size() >= 10; }));
        // The window requests are the read's alone (the layout read is the page's entry read too).
        EXPECT_EQ(Requests(Back).filter(QRegularExpression(QStringLiteral("^05 (03|10) 06 00 "))),
                  QStringList());
        EXPECT_EQ(Prompts.texts().size(), 2) << Prompts.texts().join('|').toStdString();
    }
}
