/*
 * Checks the dialog that tests connections before Connect, and the search that lists meters
 * answering on the network. The first group loads rows, makes their pollers and lets
 * TFormTestConnect work through those not open, with QTcpServer as the peer. The second feeds
 * datagrams to TDeviceSearchReply::Parse, then runs the search dialog against a TMeterResponder
 * that sends scripted replies over UDP. Both dialogs do their work from the event loop, so the
 * tests wait on a visible result with a time limit.
 */
#include "ConnectionFixture.h"
#include "comm/ui/frmSearchDevice.h"
#include "comm/ui/frmTestConnect.h"
#include "platform/Timer.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QLabel>
#include <QNetworkDatagram>
#include <QProgressBar>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>
#include <QTreeWidget>
#include <QUdpSocket>

// The connection test before Connect, and the LAN device search against a responder on
// loopback.

namespace {

using ConnectionTest = ConnectionFixture;

// "Open" was tested and is open; "Failed" was tested and could not be opened; "New" was never
// tested. The dialog tests the two whose master is not open, without an error box of its own
// (Connect names what could not start), and ends once the network test has its answer.
TEST_F(ConnectionTest, TestsTheRowsWhoseMasterIsNotOpenAndWaitsForTheirConnect)
{
    QTcpServer Meter;
    ASSERT_TRUE(Meter.listen(QHostAddress::LocalHost));
    // Meter is still listening at this point, so Probe is given a different port and the refused
    // port cannot be the one that answers.
    const quint16 Refused = [] {
        QTcpServer Probe;
        Probe.listen(QHostAddress::LocalHost);
        return Probe.serverPort();   // closed again when Probe goes: connects are refused
    }();
    Load(QStringLiteral("[Comm]\nComCount=3\n[Port_0]\nName=Open\nType=1\nHost=127.0.0.1\nPort=%1\n"
                        "[Port_1]\nName=Failed\nType=1\nHost=127.0.0.1\nPort=%2\n"
                        "[Port_2]\nName=New\nType=1\nHost=127.0.0.1\nPort=%1\n")
             .arg(Meter.serverPort())
             .arg(Refused));
    CreateAll();
    ScriptedPrompt Script;
    Script.setDefault(PromptOK);
    // Rows 0 and 1 get their results before the dialog exists; row 2 is left untested, so each of
    // the three states is present.
    Manager->TestConnection(0);
    Manager->TestConnection(1);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        return Manager->RowText(0, ccStatus) == TFormPortManager::StatusAvailable
            && Manager->RowText(1, ccStatus) == TFormPortManager::StatusNotAvailable;
    }, 5000));
    // Lets a box that is still on its way arrive, so that Boxes is a settled count to compare with
    // after the dialog has run.
    QTest::qWait(0);
    const qsizetype Boxes = Script.asked().size();   // the failed test's own box

    TFormTestConnect Dialog(Manager.get());
    EXPECT_TRUE(Dialog.Needed());
    Dialog.show();
    // The open row counts as tested from the start, which gives 1 of 3 before the dialog has
    // tested anything.
    EXPECT_EQ(Dialog.LabelTested->text(), QStringLiteral("1/3"));
    EXPECT_EQ(Dialog.ProgressBar1->maximum(), 3);
    EXPECT_EQ(Dialog.ProgressBar1->value(), 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Dialog.isVisible(); }, 5000));
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    // It closed only once the network tests had their answers.
    EXPECT_EQ(Manager->RowText(2, ccStatus), TFormPortManager::StatusAvailable);
    EXPECT_EQ(Manager->RowText(1, ccStatus), TFormPortManager::StatusNotAvailable);
    EXPECT_EQ(Dialog.LabelTested->text(), QStringLiteral("3/3"));
    EXPECT_EQ(Dialog.LabelProgress->text(), QStringLiteral("All the connnections have been tested."));
    EXPECT_TRUE(Connections.at(0)->IsOpen());
    EXPECT_TRUE(Connections.at(2)->IsOpen());
    EXPECT_FALSE(Connections.at(1)->IsOpen());   // tested again, still missing
    // Gives a late box the chance to show up; the count must still be the one taken before the
    // dialog.
    QTest::qWait(0);
    EXPECT_EQ(Script.asked().size(), Boxes);

    TFormTestConnect Again(Manager.get());
    EXPECT_TRUE(Again.Needed());   // "Failed" is tested at every Connect until it opens
    // Two of three rows are open by now, so only "Failed" is left to test. The count is there
    // without the dialog being shown.
    EXPECT_EQ(Again.TestedCount, 2);
}

// Show and close follow each other with no event loop in between, so no test has begun: the row's
// status stays empty and the timer must be off. The row has no Host key and takes the default
// 127.0.0.1.
TEST_F(ConnectionTest, ClosingTheDialogEndsItWithoutOk)
{
    QTcpServer Meter;
    ASSERT_TRUE(Meter.listen(QHostAddress::LocalHost));
    Load(QStringLiteral("[Comm]\nComCount=1\n[Port_0]\nName=Net\nType=1\nPort=%1\n")
             .arg(Meter.serverPort()));
    CreateAll();
    TFormTestConnect Dialog(Manager.get());
    Dialog.show();
    Dialog.close();
    EXPECT_EQ(Dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(Dialog.TimerTest->isEnabled());   // no row is tested any more
    EXPECT_TRUE(Manager->RowText(0, ccStatus).isEmpty());
}

// A datagram, whether it parses, and the fields expected from it. Fields is not compared when
// Valid is false.
struct ReplyCase
{
    const char *Datagram;
    bool Valid;
    const char *Fields;   // device|IP|MAC|parameters
};

// The header must match exactly, case and version included, and be followed by a semicolon:
// "Norvane,Resp,1;" is a valid reply with empty fields, the same text without the semicolon is
// none. Then come comma-separated device fields, where missing ones stay empty, and after another
// semicolon the parameters as one string. In the first case "a|b|c" is that single string, not
// three fields.
TEST(DeviceSearchReply, Parsing)
{
    const ReplyCase Cases[] = {
        {"Norvane,Resp,1;M1,192.168.1.5,00-11-22-33-44-55,X;a|b|c", true,
         "M1|192.168.1.5|00-11-22-33-44-55|a|b|c"},
        {"Norvane,Resp,1;M1,192.168.1.5,00-11-22-33-44-55,X", true,
         "M1|192.168.1.5|00-11-22-33-44-55|"},
        {"Norvane,Resp,1;M1,192.168.1.5,00-11-22-33-44-55", true, "M1|192.168.1.5||"},
        {"Norvane,Resp,1;M1;p", true, "M1|||p"},
        {"Norvane,Resp,1;", true, "|||"},
        {"Norvane,Resp,1", false, ""},
        {"Norvane,Resp,2;M1,1.2.3.4,m,x", false, ""},
        {"norvane,resp,1;M1,1.2.3.4,m,x", false, ""},
        {"Norvane,Quer,1", false, ""},
    };
    for (const ReplyCase &C : Cases) {
        SCOPED_TRACE(C.Datagram);
        TDeviceSearchReply Reply;
        ASSERT_EQ(TDeviceSearchReply::Parse(QByteArray(C.Datagram), Reply), C.Valid);
        if (C.Valid) {
            EXPECT_EQ(QStringList({Reply.Device, Reply.IP, Reply.MAC, Reply.Parameters})
                          .join(QLatin1Char('|')),
                      QLatin1String(C.Fields));
        }
    }
}

// Meters on loopback: every query is answered with the scripted replies, in order.
class TMeterResponder : public QObject
{
public:
    explicit TMeterResponder(QList<QByteArray> Replies) : m_replies(std::move(Replies))
    {
        // Port 0 lets the system choose a free port; the test reads it back with localPort.
        Socket.bind(QHostAddress::LocalHost, 0);
        connect(&Socket, &QUdpSocket::readyRead, this, [this] {
            // Reads until nothing is pending, because one readyRead can stand for several
            // datagrams.
            while (Socket.hasPendingDatagrams()) {
                const QNetworkDatagram Query = Socket.receiveDatagram();
                Queries << Query.data();
                // makeReply addresses the answer to the sender of the query, so the dialog's port
                // need not be known.
                for (const QByteArray &Reply : std::as_const(m_replies))
                    Socket.writeDatagram(Query.makeReply(Reply));
            }
        });
    }
    QUdpSocket Socket;
    QList<QByteArray> Queries;

private:
    QList<QByteArray> m_replies;
};

// A meter is told by its MAC address: M4 is dropped for having M1's, although its name and IP
// differ. An empty MAC address matches nothing, so M2 and M3 are both listed, and the datagram
// with another header is ignored.
TEST(SearchDevice, ListsEachMeterOnce)
{
    TMeterResponder Meters({
        "Norvane,Resp,1;M1,192.168.1.5,00-11-22-33-44-55,X;a|b|c",
        "Norvane,Resp,1;M1,192.168.1.5,00-11-22-33-44-55,X;a|b|c",   // answered twice
        "Norvane,Resp,1;M2,192.168.1.6",                               // no MAC address
        "Norvane,Resp,1;M3,192.168.1.7",                               // no MAC address either
        "Norvane,Resp,1;M4,192.168.1.8,00-11-22-33-44-55,X",           // M1's MAC address
        "Other,Resp,1;M9,192.168.1.9,aa,x",
        "Norvane,Resp,1;Last,192.168.1.10,66-77,X",
    });
    TFormSearchDevice Dialog;
    // Address and port are set before show, since the search starts from showing the dialog
    // without a click on Search.
    Dialog.SearchAddress = QHostAddress(QHostAddress::LocalHost);
    Dialog.SearchPort = Meters.Socket.localPort();
    Dialog.show();
    EXPECT_FALSE(Dialog.ButtonStop->isEnabled());
    EXPECT_FALSE(Dialog.ButtonCopyIP->isEnabled());
    QTreeWidget *List = Dialog.ListViewDevice;
    // "Last" is the final scripted reply, so once it is in the list the earlier ones have been
    // handled too, and a wrongly listed row would be there to see.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return List->topLevelItemCount() > 0
                && List->topLevelItem(List->topLevelItemCount() - 1)->text(1) == "Last";
        },
        5000));
    EXPECT_EQ(Meters.Queries, QList<QByteArray>{"Norvane,Quer,1"});
    QStringList Rows;
    for (int Row = 0; Row < List->topLevelItemCount(); ++Row) {
        QStringList Texts;
        for (int C = 0; C < List->columnCount(); ++C)
            Texts << List->topLevelItem(Row)->text(C);
        Rows << Texts.join(QLatin1Char('|'));
    }
    // The first column numbers the rows without gaps, so the dropped replies leave no trace:
    // "Last" is the seventh reply but row 4. Parameters are shown with ", " in place of "|".
    EXPECT_EQ(Rows, (QStringList{"1|M1|192.168.1.5|00-11-22-33-44-55|a, b, c",
                                 "2|M2|192.168.1.6||", "3|M3|192.168.1.7||",
                                 "4|Last|192.168.1.10|66-77|"}));
    EXPECT_FALSE(Dialog.ButtonSearch->isEnabled());
    EXPECT_TRUE(Dialog.ButtonStop->isEnabled());
    EXPECT_TRUE(Dialog.ButtonCopyIP->isEnabled());   // the first row is selected

    Dialog.ButtonCopyIP->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("192.168.1.5"));
    // Moves to M3, to show that the copy follows the selection and not the first row.
    List->setCurrentItem(List->topLevelItem(2));
    Dialog.ButtonCopyIP->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("192.168.1.7"));

    Dialog.ButtonStop->click();
    // The search need not have ended when the click returns, so the test waits for Search to be
    // enabled again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Dialog.ButtonSearch->isEnabled(); }, 2000));
    EXPECT_FALSE(Dialog.ButtonStop->isEnabled());
    Dialog.close();
}

}  // namespace
