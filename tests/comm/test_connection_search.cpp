/*
 * Checks the dialog that tests connections before Connect, the parser for search replies and the
 * dialog that lists devices found on the network. Real sockets on loopback stand in for the
 * meters: a listening TCP server for the connection test, and a UDP responder that answers each
 * query with a fixed list of replies. The dialogs do their work from the event loop, so the tests
 * wait for a visible result and then inspect rows, labels and buttons.
 */
#include "ConnectionFixture.h"
#include "comm/frmSearchDevice.h"
#include "comm/frmTestConnect.h"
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

TEST_F(ConnectionTest, TestsTheUntestedRowsAndWaitsForTheirConnect)
{
    // Nothing here handles the incoming connection, as listening is enough for a connect to
    // succeed. The system picks the port, which is then written into the configuration text below.
    QTcpServer Meter;
    ASSERT_TRUE(Meter.listen(QHostAddress::LocalHost));
    Load(QStringLiteral("[Comm]\nComCount=2\n[Port_0]\nName=Old\nType=1\nPort=1\n"
                        "[Port_1]\nName=New\nType=1\nHost=127.0.0.1\nPort=%1\n")
             .arg(Meter.serverPort()));
    CreateAll();
    // A row that already has a status counts as tested. With one such row out of two, the dialog
    // must open at 1/2 and test only the second.
    Manager->SetRowText(0, ccStatus, TFormPortManager::StatusNotAvailable);   // tested before
    TFormTestConnect Dialog(Manager.get());
    EXPECT_TRUE(Dialog.Needed());
    Dialog.show();
    EXPECT_EQ(Dialog.LabelTested->text(), QStringLiteral("1/2"));
    EXPECT_EQ(Dialog.ProgressBar1->maximum(), 2);
    EXPECT_EQ(Dialog.ProgressBar1->value(), 1);
    // The dialog closes itself when the last row is done, and the wait runs the event loop that
    // lets this happen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Dialog.isVisible(); }, 5000));
    EXPECT_EQ(Dialog.result(), QDialog::Accepted);
    // It closed only once the network test had its answer.
    EXPECT_EQ(Manager->RowText(1, ccStatus), TFormPortManager::StatusAvailable);
    EXPECT_EQ(Dialog.LabelTested->text(), QStringLiteral("2/2"));
    EXPECT_EQ(Dialog.LabelProgress->text(), QStringLiteral("All the connnections have been tested."));
    // The connection opened for the test stays open afterwards.
    EXPECT_TRUE(Connections.at(1)->IsOpen());
    EXPECT_FALSE(Connections.at(0)->IsOpen());   // not tested again

    TFormTestConnect Again(Manager.get());
    // Both rows have a status now, so nothing is left to test.
    EXPECT_FALSE(Again.Needed());   // Connect goes straight on
}

TEST_F(ConnectionTest, ClosingTheDialogEndsItWithoutOk)
{
    QTcpServer Meter;
    ASSERT_TRUE(Meter.listen(QHostAddress::LocalHost));
    Load(QStringLiteral("[Comm]\nComCount=1\n[Port_0]\nName=Net\nType=1\nPort=%1\n")
             .arg(Meter.serverPort()));
    CreateAll();
    TFormTestConnect Dialog(Manager.get());
    Dialog.show();
    // The test does not wait between showing and closing, so the close comes before the row has a
    // result.
    Dialog.close();
    EXPECT_EQ(Dialog.result(), QDialog::Rejected);
    EXPECT_FALSE(Dialog.TimerTest->isEnabled());   // no row is tested any more
    EXPECT_TRUE(Manager->RowText(0, ccStatus).isEmpty());
}

// For a datagram that must be rejected only the return value is checked, and Fields is ignored.
struct ReplyCase
{
    const char *Datagram;
    bool Valid;
    const char *Fields;   // device|IP|MAC|parameters
};

TEST(DeviceSearchReply, Parsing)
{
    // Semicolons separate the header, the device block and the parameters, and commas separate the
    // fields of the block. The header must match exactly, including its case and the number 1. The
    // MAC address is taken only when another field follows it: the block ending in X yields it,
    // while the same block without X leaves it empty. A header followed by a bare semicolon is
    // valid with all fields empty, but without the semicolon it is refused.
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
            // The parameters keep their own bars, so a|b|c is one field here even though the
            // joined text looks like six.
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
        // Port 0 lets the system choose a free port, which the test then reads back from the
        // socket.
        Socket.bind(QHostAddress::LocalHost, 0);
        connect(&Socket, &QUdpSocket::readyRead, this, [this] {
            // One signal may stand for several waiting datagrams, so the loop empties the socket.
            while (Socket.hasPendingDatagrams()) {
                const QNetworkDatagram Query = Socket.receiveDatagram();
                Queries << Query.data();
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
    // The address and port must be set before the dialog is shown, because showing it is enough to
    // start the search. The test never clicks the search button.
    Dialog.SearchAddress = QHostAddress(QHostAddress::LocalHost);
    Dialog.SearchPort = Meters.Socket.localPort();
    Dialog.show();
    EXPECT_FALSE(Dialog.ButtonStop->isEnabled());
    EXPECT_FALSE(Dialog.ButtonCopyIP->isEnabled());
    QTreeWidget *List = Dialog.ListViewDevice;
    // The replies are sent in list order with Last at the end, so once its row appears the earlier
    // replies have been handled and any row missing by then was left out on purpose.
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
    // Seven replies give four rows. A MAC address already listed drops the reply even if device
    // and IP differ, as with M4, while an empty one never counts as a repeat, so M2 and M3 both
    // stay. The foreign header is ignored. Rows are numbered without gaps, and the parameter bars
    // become commas.
    EXPECT_EQ(Rows, (QStringList{"1|M1|192.168.1.5|00-11-22-33-44-55|a, b, c",
                                 "2|M2|192.168.1.6||", "3|M3|192.168.1.7||",
                                 "4|Last|192.168.1.10|66-77|"}));
    EXPECT_FALSE(Dialog.ButtonSearch->isEnabled());
    EXPECT_TRUE(Dialog.ButtonStop->isEnabled());
    EXPECT_TRUE(Dialog.ButtonCopyIP->isEnabled());   // the first row is selected

    Dialog.ButtonCopyIP->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("192.168.1.5"));
    // Index 2 is the third row, M3, so the copy must follow the selection and not stay with the
    // first row.
    List->setCurrentItem(List->topLevelItem(2));
    Dialog.ButtonCopyIP->click();
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("192.168.1.7"));

    Dialog.ButtonStop->click();
    // The search may take a moment to wind down, so the button is awaited and not checked at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Dialog.ButtonSearch->isEnabled(); }, 2000));
    EXPECT_FALSE(Dialog.ButtonStop->isEnabled());
    Dialog.close();
}

}  // namespace
