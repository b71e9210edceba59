/*
 * Drives the connection list and its settings dialog from ini text through to the pollers, with no
 * user at the screen. Load turns ini text into rows, CreateAll then makes one poller a row in
 * Connections, and the tests compare row texts, poller settings and the boxes shown. A
 * ScriptedPrompt answers the boxes, and CommPara->Fill stands in for the user's typing in the
 * dialog. Load has to come before CreateAll, since the pollers take their settings from the rows.
 * Pseudo terminals mapped to port numbers play the serial ports and QTcpServer on loopback the
 * network peers, so no device is needed.
 */
#include "ConnectionFixture.h"
#include "TestSeries.h"
#include "comm/protocol/QvModbus.h"
#include "comm/protocol/QvModbusTcp.h"
#include "comm/protocol/QvPortMap.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTcpServer>
#include <QTest>

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

// The Connection Manager and the Connection Settings dialog: rows from and to "Zorletta.ini",
// the pollers behind the rows, the name rules and the connection test.

namespace {

// ComCount=3 covers [Port_0] to [Port_2]. [Port_1] is missing and [Port_3] lies past the count, so
// two rows come out of this text: COM4 as row 0 and LAN1 as row 1.
const QString TwoRows = QStringLiteral(
    "[Comm]\r\nComCount=3\r\n\r\n"
    "[Port_0]\r\nName=COM4\r\nType=0\r\nPortNum=4\r\nBaudrate=9600\r\nParity=None 2\r\n"
    "QueryInterval=300\r\n\r\n"
    "[Port_2]\r\nName=LAN1\r\nType=1\r\nHost=192.168.1.5\r\nPort=503\r\nQueryInterval=100\r\n\r\n"
    "[Port_3]\r\nName=Beyond the count\r\nType=1\r\n");

// A pseudo terminal whose other end serves as a serial port that opens.
class TPty
{
public:
    // O_NOCTTY keeps the terminal from becoming the controlling terminal of the test process.
    // Master is -1 if none could be opened.
    TPty() : Master(posix_openpt(O_RDWR | O_NOCTTY))
    {
        // The other end can be opened only after grantpt and unlockpt. If a step fails, Path stays
        // empty, which is what the tests assert on before they use it.
        if (Master >= 0 && grantpt(Master) == 0 && unlockpt(Master) == 0)
            Path = QString::fromLocal8Bit(ptsname(Master));
    }
    // The path stops serving as a port once the master is closed, so a TPty has to live as long as
    // the test opens its port.
    ~TPty()
    {
        if (Master >= 0)
            close(Master);
    }
    int Master;
    QString Path;
};

using ConnectionManager = ConnectionFixture;

// Reads a file with a gap in its sections, then writes the rows back and reads the saved file
// anew. LAN1 comes from [Port_2] but is row 1, so it is saved as [Port_1].
TEST_F(ConnectionManager, MissingSectionIsSkippedAndRowsAreRenumbered)
{
    Load(TwoRows);
    ASSERT_EQ(Manager->RowCount(), 2);
    // The texts are name, type, status, port number or host, baud rate or TCP port, query
    // interval, and parity. Status is empty because no test has run; a network row has no parity.
    EXPECT_EQ(RowTexts(0), (QStringList{"COM4", "Serial", "", "4", "9600", "300", "None 2"}));
    EXPECT_EQ(RowTexts(1), (QStringList{"LAN1", "Network", "", "192.168.1.5", "503", "100", ""}));
    EXPECT_EQ(Manager->SelectedIndex(), 0);

    // WriteConnections changes the ini object and UpdateFile puts it on disk. Back is a second
    // object on the same file, so the checks see what was really saved.
    Manager->WriteConnections(*Ini);
    ASSERT_TRUE(Ini->UpdateFile());
    const TMemIniFile Back(Ini->FileName());
    // The defaults of -1 and "" differ from the expected values, so a key that was not written
    // fails the check instead of passing by its default.
    EXPECT_EQ(Back.ReadInteger("Comm", "ComCount", -1), 2);
    EXPECT_EQ(Back.ReadString("Port_1", "Name", ""), QStringLiteral("LAN1"));
    EXPECT_EQ(Back.ReadInteger("Port_1", "Type", -1), 1);
    EXPECT_EQ(Back.ReadString("Port_1", "Host", ""), QStringLiteral("192.168.1.5"));
    EXPECT_EQ(Back.ReadString("Port_1", "Port", ""), QStringLiteral("503"));
    EXPECT_FALSE(Back.ValueExists("Port_1", "PortNum"));
    EXPECT_EQ(Back.ReadString("Port_0", "Parity", ""), QStringLiteral("None 2"));
    EXPECT_EQ(Back.ReadString("Port_0", "Baudrate", ""), QStringLiteral("9600"));
    EXPECT_TRUE(Back.SectionExists("Port_2"));   // beyond the count: left alone
}

struct ReadCase
{
    const char *Keys;       // the keys of [Port_0]
    const char *Expected;   // the row's texts joined by "|"
    const char *Told;       // the key told at start as ignored ("Baudrate=65536"), if any
};

// A number that is clamped reads as the nearest it may be; a baud rate no serial port is set to
// and a TCP port beyond the ports is told, naming the key, and takes its default.
TEST_F(ConnectionManager, ValuesAreCheckedAsTheyAreRead)
{
    // PortNum is held to 1..128 (300 gives 128) and QueryInterval to 0..60000 (-5 gives 0, 70000
    // gives 60000). Text that is no number gives the defaults 4 and 200 without a box, while a bad
    // Baudrate or Port is told. 65536 and 4294967296 would become 0 if cut to 16 or 32 bits, so
    // they show that the whole number is checked. A missing Type reads as serial, and 7 as
    // network.
    const ReadCase Cases[] = {
        {"Type=0\nPortNum=300\nQueryInterval=-5", "|Serial||128|19200|0|None 1", nullptr},
        {"Type=0\nPortNum=0\nBaudrate=0\nQueryInterval=70000", "|Serial||1|19200|60000|None 1",
         "Baudrate=0"},
        {"Name=A(b)\nPortNum=x\nBaudrate=-3\nQueryInterval=y", "Ab|Serial||4|19200|200|None 1",
         "Baudrate=-3"},
        {"Type=0\nBaudrate=115200\nParity=Mark", "|Serial||4|115200|200|Mark", nullptr},
        {"Type=0\nBaudrate=50", "|Serial||4|50|200|None 1", nullptr},
        {"Type=0\nBaudrate=4000000", "|Serial||4|4000000|200|None 1", nullptr},
        {"Type=0\nBaudrate=65536", "|Serial||4|19200|200|None 1", "Baudrate=65536"},
        {"Type=0\nBaudrate=9601", "|Serial||4|19200|200|None 1", "Baudrate=9601"},
        {"Type=0\nBaudrate=abc", "|Serial||4|19200|200|None 1", "Baudrate=abc"},
        {"Type=0\nBaudrate=4294967296", "|Serial||4|19200|200|None 1", "Baudrate=4294967296"},
        {"Type=1\nPort=-1", "|Network||127.0.0.1|502|200|", "Port=-1"},
        {"Type=7\nHost= 10.0.0.7 \nPort=70000", "|Network||10.0.0.7|502|200|", "Port=70000"},
        {"Type=1\nHost=10.0.0.8\nPort=65535\nPortNum=3", "|Network||10.0.0.8|65535|200|", nullptr},
    };
    for (const ReadCase &C : Cases) {
        SCOPED_TRACE(C.Keys);
        ScriptedPrompt Prompts;
        // Gives a box that comes up during Load an answer, whether or not the case expects one.
        Prompts.setDefault(PromptOK);
        Load(QStringLiteral("[Comm]\nComCount=1\n[Port_0]\n") + QLatin1String(C.Keys));
        ASSERT_EQ(Manager->RowCount(), 1);
        EXPECT_EQ(RowTexts(0).join(QLatin1Char('|')), QLatin1String(C.Expected));
        // Delivers events still posted by Load before the boxes are counted. Without this, a box
        // raised from a posted event would be missed, and a case that expects none would pass too
        // early.
        QCoreApplication::sendPostedEvents();
        if (!C.Told) {
            EXPECT_TRUE(Prompts.asked().isEmpty()) << Prompts.texts().join(" | ").toStdString();
            continue;
        }
        ASSERT_EQ(Prompts.asked().size(), 1) << Prompts.texts().join(" | ").toStdString();
        EXPECT_EQ(Prompts.asked().first().caption, QStringLiteral("Warning"));
        // The start, with key, value and file name, and the end are compared; the reason given
        // between them is left open.
        EXPECT_TRUE(Prompts.asked().first().text.startsWith(
            QStringLiteral("The key \"%1\" in section [Port_0] of \"%2\" is not ")
                .arg(QLatin1String(C.Told), Ini->FileName())))
            << Prompts.asked().first().text.toStdString();
        EXPECT_TRUE(Prompts.asked().first().text.endsWith(QLatin1String("; it is ignored.")));
    }
}

// A parity text as a row holds it, with the parity and stop bits its poller must get.
struct ParityCase
{
    const char *Text;
    TParity Parity;
    TStopBits StopBits;
};

// Checks that what a row says reaches its poller: first the serial settings, once for each parity
// text, then the network ones from TwoRows.
TEST_F(ConnectionManager, RowsConfigureTheirPollers)
{
    // "None 2" is the one text here with two stop bits. An empty or unknown text falls back to
    // Even with one stop bit, although the row itself goes on showing "Mark".
    const ParityCase Cases[] = {
        {"None 1", TParity::None, TStopBits::_1}, {"None 2", TParity::None, TStopBits::_2},
        {"Odd", TParity::Odd, TStopBits::_1},     {"Even", TParity::Even, TStopBits::_1},
        {"", TParity::Even, TStopBits::_1},       {"Mark", TParity::Even, TStopBits::_1},
    };
    for (const ParityCase &C : Cases) {
        SCOPED_TRACE(C.Text);
        Load(QStringLiteral("[Comm]\nComCount=1\n[Port_0]\nName=S\nPortNum=7\nBaudrate=4800\n"
                            "QueryInterval=250\nParity=%1\n").arg(QLatin1String(C.Text)));
        CreateAll();
        ASSERT_EQ(Connections.size(), 1);
        const TQvModbus *Rtu = Connections.first()->ModbusRtu;
        EXPECT_EQ(Rtu->Parity(), C.Parity);
        EXPECT_EQ(Rtu->StopBits(), C.StopBits);
        EXPECT_EQ(Rtu->DataBits(), 8);
        EXPECT_EQ(Rtu->PortNum(), 7);
        EXPECT_EQ(Rtu->Baudrate(), 4800);
        EXPECT_EQ(Rtu->QueryInterval, 250);
        EXPECT_FALSE(Connections.first()->IsTcp);
        // Called by hand so that the next Load starts without this round's rows and pollers. The
        // framework calls TearDown once more after the test, and SetUp does not run in between, so
        // the fixture's TearDown must bear being repeated and being followed by Load.
        TearDown();
    }
    Load(TwoRows);
    CreateAll();
    ASSERT_EQ(Connections.size(), 2);
    const TFormPModbus *Lan = Connections.at(1);
    EXPECT_EQ(Lan->ConnectionName, QStringLiteral("LAN1"));
    EXPECT_TRUE(Lan->IsTcp);
    EXPECT_EQ(Lan->ModbusTcp->Host(), QStringLiteral("192.168.1.5"));
    EXPECT_EQ(Lan->ModbusTcp->Port(), 503);
    EXPECT_EQ(Lan->ModbusTcp->QueryInterval, 100);
    EXPECT_FALSE(Lan->IsOpen());   // nothing opens before the test
}

// Row and poller must be matched by position. A search by name would find the first "Same" for
// both rows, and port 2 would never reach the second poller.
TEST_F(ConnectionManager, RepeatedNameInTheFileStillConfiguresEachPoller)
{
    Load(QStringLiteral("[Comm]\nComCount=2\n[Port_0]\nName=Same\nPortNum=1\n"
                        "[Port_1]\nName=Same\nPortNum=2\n"));
    CreateAll();
    ASSERT_EQ(Connections.size(), 2);
    EXPECT_EQ(Connections.at(0)->ModbusRtu->PortNum(), 1);
    EXPECT_EQ(Connections.at(1)->ModbusRtu->PortNum(), 2);
}

// 115200 and "Mark" are not among the offered items, yet opening the dialog and pressing OK must
// not change them. A combo box that fell back to a listed item would silently rewrite the row.
TEST_F(ConnectionManager, SettingsDialogKeepsValuesTheListsDoNotOffer)
{
    Load(QStringLiteral("[Comm]\nComCount=2\n[Port_0]\nName=Fast\nBaudrate=115200\nParity=Mark\n"
                        "[Port_1]\nName=Slow\nBaudrate=9600\n"));
    CommPara->NewMode = false;
    CommPara->FormShow();
    EXPECT_EQ(CommPara->windowTitle(), QStringLiteral("Connection Settings"));
    EXPECT_EQ(CommPara->ComboBaudrate->currentText(), QStringLiteral("115200"));
    EXPECT_EQ(CommPara->ComboParity->currentText(), QStringLiteral("Mark"));
    CommPara->ButtonOkClick();
    EXPECT_EQ(CommPara->result(), QDialog::Accepted);
    EXPECT_EQ(RowTexts(0), (QStringList{"Fast", "Serial", "", "4", "115200", "200", "Mark"}));

    Manager->SelectRow(1);
    CommPara->FormShow();
    EXPECT_EQ(CommPara->ComboBaudrate->currentText(), QStringLiteral("9600"));
    // The 115200 added for the first row must be gone again when the second row is shown, or the
    // list would grow with each row edited.
    EXPECT_EQ(CommPara->ComboBaudrate->count(), TFormCommPara::BaudrateItems.size());
    EXPECT_EQ(CommPara->ComboParity->currentText(), QStringLiteral("None 1"));
    EXPECT_EQ(CommPara->ComboPortName->currentText(),
              QStringLiteral("COM4 (%1)").arg(TQvPortMap::Current().Path(4)));
}

// With OnlyIdlePort the Com Port list offers the ports that open; a row whose port did not
// open keeps it through Edit instead of taking the first port listed.
TEST_F(ConnectionManager, OnlyIdlePortListsThePortsThatOpenAndEditKeepsTheRowsPort)
{
    TPty Pty;
    ASSERT_FALSE(Pty.Path.isEmpty());
    // The paths are mapped before Load because the port list is inspected right after it, without
    // FormShow, and which ports open is decided by their paths.
    TQvPortMap::Current().SetPath(91, Pty.Path);
    TQvPortMap::Current().SetPath(90, QStringLiteral("/nonexistent/tty90"));
    Load(QStringLiteral("[Comm]\nComCount=1\nOnlyIdlePort=1\n"
                        "[Port_0]\nName=Busy\nPortNum=90\nBaudrate=9600\n"));
    ASSERT_TRUE(CommPara->OnlyIdlePort);
    QList<int> Listed;
    for (int Item = 0; Item < CommPara->ComboPortName->count(); ++Item)
        Listed << CommPara->ComboPortName->itemData(Item).toInt();
    EXPECT_TRUE(Listed.contains(91));
    EXPECT_FALSE(Listed.contains(90));

    CommPara->NewMode = false;
    CommPara->FormShow();
    // Port 90 was left out of the list as it does not open; FormShow has to put it back for the
    // row that uses it.
    EXPECT_EQ(CommPara->PortText(), QStringLiteral("COM90"));
    EXPECT_EQ(CommPara->ComboPortName->currentText(),
              QStringLiteral("COM90 (/nonexistent/tty90)"));
    // The restored port must sit at its place by number. After 90 comes at least 91, which was
    // listed above; whether a lower port precedes it depends on the machine, hence the guards at
    // both ends.
    const int At = CommPara->ComboPortName->currentIndex();
    if (At > 0) {
        EXPECT_LT(CommPara->ComboPortName->itemData(At - 1).toInt(), 90);
    }
    if (At + 1 < CommPara->ComboPortName->count()) {
        EXPECT_GT(CommPara->ComboPortName->itemData(At + 1).toInt(), 90);
    }
    CommPara->ButtonOkClick();
    EXPECT_EQ(CommPara->result(), QDialog::Accepted);
    EXPECT_EQ(RowTexts(0), (QStringList{"Busy", "Serial", "", "90", "9600", "200", "None 1"}));
    // The terminal's path is gone after this test, so port 91 must not go on pointing to it.
    TQvPortMap::Current().SetPath(91, QString());
}

// Names are checked at two points: on OK, where a refusal shows a box and adds no row, and while
// typing. The two scripted replies answer the two refusals.
TEST_F(ConnectionManager, NameRules)
{
    Load(TwoRows);
    ScriptedPrompt Script;
    Script.reply(PromptOK).reply(PromptOK);
    CommPara->Fill = [](TScriptedCommPara &) {};   // New... starts as a copy, name included
    Manager->ButtonNewClick();
    // Brackets and the asterisk cannot stand in a name, and blanks alone are none, so nothing
    // usable is left of this text.
    CommPara->Fill = [](TScriptedCommPara &D) { D.EditConnName->setText(QStringLiteral(" (*) ")); };
    Manager->ButtonNewClick();
    EXPECT_EQ(Script.texts(), (QStringList{"Name already in use", "Invalid name"}));
    EXPECT_EQ(Script.asked().at(0).caption, QStringLiteral("Prompt"));
    EXPECT_EQ(Manager->RowCount(), 2);
    EXPECT_TRUE(Connections.isEmpty());

    Manager->SelectRow(1);   // Edit may keep the row's own name
    CommPara->Fill = [](TScriptedCommPara &) {};
    // Outside new mode the row's own name does not count as in use; the same unchanged name was
    // refused above for New.
    CommPara->NewMode = false;
    CommPara->FormShow();
    CommPara->ButtonOkClick();
    EXPECT_EQ(CommPara->result(), QDialog::Accepted);

    // Characters a name cannot hold are refused as they are typed.
    CommPara->EditConnName->clear();
    // keyClicks sends real key events, which setText would bypass, so this checks the filter on
    // typing: the brackets are dropped and "A1" remains.
    QTest::keyClicks(CommPara->EditConnName, QStringLiteral("A(1)"));
    EXPECT_EQ(CommPara->EditConnName->text(), QStringLiteral("A1"));
}

// With no rows loaded the dialog holds its defaults. The name is suggested from the port or the
// host and changes with them until it is given a text of its own.
TEST_F(ConnectionManager, NameFollowsPortAndHostUntilTyped)
{
    Load(QString());
    EXPECT_EQ(CommPara->EditConnName->text(), QStringLiteral("COM4"));
    CommPara->RadioNet->click();
    EXPECT_EQ(CommPara->EditConnName->text(), QStringLiteral("127.0.0.1"));
    // The dialog is never shown here, so isVisible would be false for every control. isVisibleTo
    // asks whether the control would show if the dialog did.
    EXPECT_FALSE(CommPara->ComboBaudrate->isVisibleTo(CommPara.get()));
    EXPECT_TRUE(CommPara->EditHost->isVisibleTo(CommPara.get()));
    CommPara->EditHost->setText(QStringLiteral("10.0.0.9"));
    EXPECT_EQ(CommPara->EditConnName->text(), QStringLiteral("10.0.0.9"));
    CommPara->RadioSerial->click();
    EXPECT_EQ(CommPara->EditConnName->text(), QStringLiteral("COM4"));
    // Items are found by port number, since their texts also carry the port's path.
    CommPara->ComboPortName->setCurrentIndex(CommPara->ComboPortName->findData(6));
    EXPECT_EQ(CommPara->EditConnName->text(), QStringLiteral("COM6"));
    CommPara->EditConnName->setText(QStringLiteral("Mine"));
    CommPara->ComboPortName->setCurrentIndex(CommPara->ComboPortName->findData(7));
    EXPECT_EQ(CommPara->EditConnName->text(), QStringLiteral("Mine"));
}

// Follows New through the dialog, the added row, its poller and the test that starts by itself.
// The interval of -5 entered here ends up as 0.
TEST_F(ConnectionManager, NewNetworkConnectionIsCreatedAndTested)
{
    QTcpServer Meter;
    // No port is given, so the system picks a free one. Nothing needs to accept the connection: a
    // listening socket is enough for the connect to succeed.
    ASSERT_TRUE(Meter.listen(QHostAddress::LocalHost));
    Load(TwoRows);
    CreateAll();
    CommPara->Fill = [&](TScriptedCommPara &D) {
        D.RadioNet->click();
        D.EditHost->setText(QStringLiteral("127.0.0.1"));
        D.EditConnName->setText(QStringLiteral("LAN 2"));
        D.EditTcpPort->setText(QString::number(Meter.serverPort()));
        D.EditQueryInterval->setText(QStringLiteral("-5"));
    };
    Manager->ButtonNewClick();
    ASSERT_EQ(Manager->RowCount(), 3);
    EXPECT_EQ(Manager->SelectedIndex(), 2);
    // The answer to a connect arrives through the event loop, which has not run since the click,
    // so the row is still being tested and Edit is locked.
    EXPECT_EQ(Manager->RowText(2, ccStatus), TFormPortManager::StatusTesting);
    EXPECT_FALSE(Manager->ButtonEdit->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Manager->RowText(2, ccStatus) != TFormPortManager::StatusTesting; }, 5000));
    EXPECT_EQ(RowTexts(2), (QStringList{"LAN 2", "Network", "Available", "127.0.0.1",
                                        QString::number(Meter.serverPort()), "0", ""}));
    ASSERT_EQ(Connections.size(), 3);
    EXPECT_EQ(Connections.last()->ConnectionName, QStringLiteral("LAN 2"));
    EXPECT_TRUE(Connections.last()->IsOpen());   // the test is the opening
    EXPECT_TRUE(Manager->ButtonEdit->isEnabled());
}

// Runs a serial and a network test that both fail, and checks that each box names its own port or
// host.
TEST_F(ConnectionManager, FailedTestsReportTheirConnection)
{
    // The system picks a free port for Gone, and the port is closed when Gone leaves the block.
    // Connects to it are then refused at once instead of running into a timeout.
    quint16 ClosedPort = 0;
    {
        QTcpServer Gone;
        ASSERT_TRUE(Gone.listen(QHostAddress::LocalHost));
        ClosedPort = Gone.serverPort();
    }
    TQvPortMap::Current().SetPath(90, QStringLiteral("/nonexistent/tty90"));
    Load(QStringLiteral("[Comm]\nComCount=2\n[Port_0]\nName=Serial\nPortNum=90\n"
                        "[Port_1]\nName=Net\nType=1\nHost=127.0.0.1\nPort=%1\n")
             .arg(ClosedPort));
    CreateAll();
    ScriptedPrompt Script;
    Script.reply(PromptOK).reply(PromptOK);
    Manager->TestConnection(0);
    Manager->TestConnection(1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return Manager->RowText(1, ccStatus) != TFormPortManager::StatusTesting; }, 5000));
    // The status and the box need not come together, so the test also waits until both scripted
    // replies are used up before it compares texts.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Script.pending() == 0; }, 5000));
    EXPECT_EQ(Manager->RowText(0, ccStatus), TFormPortManager::StatusNotAvailable);
    EXPECT_EQ(Manager->RowText(1, ccStatus), TFormPortManager::StatusNotAvailable);
    EXPECT_EQ(Script.texts(), (QStringList{"Cannot open the serial port 'COM90'",
                                           QStringLiteral("Cannot connect the host '127.0.0.1' at %1")
                                               .arg(ClosedPort)}));
    EXPECT_EQ(Script.asked().at(1).caption, QStringLiteral("Error"));
    EXPECT_EQ(Script.asked().at(1).icon, PromptIcon::Error);
}

TEST_F(ConnectionManager, SerialTestOpensThePort)
{
    TPty Pty;
    ASSERT_FALSE(Pty.Path.isEmpty());
    TQvPortMap::Current().SetPath(91, Pty.Path);
    EXPECT_TRUE(TFormCommPara::PortOpens(91));
    EXPECT_FALSE(TFormCommPara::PortOpens(90));
    Load(QStringLiteral("[Comm]\nComCount=1\n[Port_0]\nName=Pty\nPortNum=91\n"));
    CreateAll();
    Manager->TestConnection(0);
    // Read without waiting: unlike the network test, the serial one has its result when
    // TestConnection returns.
    EXPECT_EQ(Manager->RowText(0, ccStatus), TFormPortManager::StatusAvailable);
    EXPECT_TRUE(Connections.first()->IsOpen());
}

// A rename must reach the row, the poller and the title of each window attached to it. The title
// is built as memo (connection,address), so "Feeder (COM4,3)" becomes "Feeder (Bay 1,3)".
TEST_F(ConnectionManager, EditRenamesAttachedWindows)
{
    Load(TwoRows);
    CreateAll();
    std::unique_ptr<TTestDevice> Device(TTestDevice::New());
    Device->DevMemo = QStringLiteral("Feeder");
    Device->DevAddr = 3;
    Connections.first()->AttachDevice(Device.get());
    EXPECT_EQ(Device->windowTitle(), QStringLiteral("Feeder (COM4,3)"));
    TPty Pty;
    TQvPortMap::Current().SetPath(4, Pty.Path);   // the test after Edit opens it
    CommPara->Fill = [](TScriptedCommPara &D) { D.EditConnName->setText(QStringLiteral("Bay 1")); };
    Manager->ButtonEditClick();
    EXPECT_EQ(Manager->RowName(0), QStringLiteral("Bay 1"));
    EXPECT_EQ(Connections.first()->ConnectionName, QStringLiteral("Bay 1"));
    EXPECT_EQ(Device->windowTitle(), QStringLiteral("Feeder (Bay 1,3)"));
    TQvPortMap::Current().SetPath(4, QString());
}

// The first click is answered No and must leave both pollers; the second is answered Yes and
// removes the selected row 0. The device belongs to the test and outlives the poller, so its
// Connection has to be cleared or it would point to freed memory.
TEST_F(ConnectionManager, DeleteDetachesAndFreesThePoller)
{
    Load(TwoRows);
    CreateAll();
    std::unique_ptr<TTestDevice> Device(TTestDevice::New());
    Connections.first()->AttachDevice(Device.get());
    ScriptedPrompt Script;
    Script.reply(PromptNo).reply(PromptYes);
    Manager->ButtonDeleteClick();
    EXPECT_EQ(Connections.size(), 2);
    Manager->ButtonDeleteClick();
    EXPECT_EQ(Script.asked().at(1).caption, QStringLiteral("Confirm"));
    EXPECT_EQ(Script.asked().at(1).text,
              QStringLiteral("Are you sure you want to delete the connection?"));
    ASSERT_EQ(Connections.size(), 1);
    EXPECT_EQ(Connections.first()->ConnectionName, QStringLiteral("LAN1"));
    EXPECT_EQ(Device->Connection, nullptr);
    EXPECT_EQ(Manager->RowCount(), 1);
    EXPECT_EQ(Manager->SelectedIndex(), 0);
    // Changing must be false again after the delete, or the list would still count as being
    // changed.
    EXPECT_FALSE(Connections.Changing());
}

// While a connection is started, rows can be neither added nor deleted, and name, baud rate and
// type are fixed. The query interval stays open to change until logging is active as well.
TEST_F(ConnectionManager, StartedConnectionLocksTheLists)
{
    Load(TwoRows);
    CreateAll();
    Manager->UpdateButtons();
    EXPECT_TRUE(Manager->ButtonNew->isEnabled());
    EXPECT_TRUE(Manager->ButtonDelete->isEnabled());
    // The flag is set directly, with no port opened; UpdateButtons has to run for the buttons to
    // follow it.
    Connections.first()->Started = true;
    Manager->UpdateButtons();
    EXPECT_FALSE(Manager->ButtonNew->isEnabled());
    EXPECT_FALSE(Manager->ButtonDelete->isEnabled());
    EXPECT_TRUE(Manager->ButtonEdit->isEnabled());
    CommPara->FormShow();
    EXPECT_FALSE(CommPara->EditConnName->isEnabled());
    EXPECT_FALSE(CommPara->ComboBaudrate->isEnabled());
    EXPECT_TRUE(CommPara->RadioSerial->isEnabled());
    EXPECT_FALSE(CommPara->RadioNet->isEnabled());
    EXPECT_TRUE(CommPara->EditQueryInterval->isEnabled());
    Context.LoggingActive = true;
    CommPara->UpdateControls();
    EXPECT_FALSE(CommPara->EditQueryInterval->isEnabled());
    // Both flags are put back before TearDown, so that clean-up does not meet a connection marked
    // as started.
    Context.LoggingActive = false;
    Connections.first()->Started = false;
}

}  // namespace
