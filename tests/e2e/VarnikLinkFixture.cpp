#include "VarnikLinkFixture.h"

#include "comm/protocol/QvModbus.h"
#include "comm/protocol/QvModbusTcp.h"
#include "comm/protocol/QvPortMap.h"
#include "comm/protocol/glbMain.h"
#include "platform/Clock.h"
#include "platform/Timer.h"
#include "series/varnik/VarnikRegistration.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/device/frmDevice.h"
#include "shell/device/frmDeviceLogic.h"
#include "shell/device/frmDeviceUI.h"

#include <QTest>

#include <map>

namespace {

const int SerialPortNum = 78;

}  // namespace

VarnikLinkTest::VarnikLinkTest(const QString &Image, TVarnikLinkKind Kind) : Sim(Image), FKind(Kind) {}

VarnikLinkTest::~VarnikLinkTest() = default;

void VarnikLinkTest::SetUp()
{
    Clock::install(nullptr);
    RegisterVarnikFamily();
    Area = std::make_unique<QMdiArea>();
    Area->resize(800, 600);
    Area->show();
    SetDeviceWindowHost(this);
    FSavedAppPath = AppPath;
    AppPath = FAppDir.path() + QLatin1Char('/');

    ASSERT_TRUE(FKind == TVarnikLinkKind::Tcp ? OpenTcp() : OpenRtu())
        << "the connection to the simulator did not open: " << Sim.errorText().toStdString();
    Connections.Add(&Link);
}

namespace {

// The meter answers: a time-out no answer reaches on a loaded machine, where a second was met
// (a request counted as an error). A test of a silent meter sets a short one of its own; waiting
// for an answer ends with the answer.
constexpr int AnsweredTimeoutMs = 3000;

}  // namespace

bool VarnikLinkTest::OpenTcp()
{
    if (!Sim.startTcp())
        return false;
    Link.ConnectionName = QStringLiteral("LAN1");
    Link.IsTcp = true;
    Link.ModbusTcp->QueryInterval = 20;
    Link.ModbusTcp->QueryTimeout = AnsweredTimeoutMs;
    Link.ModbusTcp->SetPort(Sim.port());
    bool Done = Link.ModbusTcp->Open();
    const auto Watch = QObject::connect(&Link, &TFormPModbus::OpenDone, [&](bool) { Done = true; });
    const bool Opened = WaitFor([&] { return Done; }, 5000) && Link.IsOpen();
    QObject::disconnect(Watch);
    return Opened;
}

bool VarnikLinkTest::OpenRtu()
{
    if (!Sim.startRtu(19200))
        return false;
    FPortMap = std::make_unique<TQvPortMap>(FAppDir.filePath(QStringLiteral("PortMap.ini")));
    TQvPortMap::Install(FPortMap.get());
    FPortMap->SetPath(SerialPortNum, Sim.masterPort());
    Link.ConnectionName = QStringLiteral("COM%1").arg(SerialPortNum);
    Link.IsTcp = false;
    Link.ModbusRtu->QueryInterval = 20;
    Link.ModbusRtu->QueryTimeout = AnsweredTimeoutMs;
    Link.ModbusRtu->SetPortNum(SerialPortNum);
    return Link.ModbusRtu->Open();
}

void VarnikLinkTest::TearDown()
{
    if (Link.Started) {
        Link.StopPolling();
        EXPECT_TRUE(WaitFor([&] { return !Link.Started; }, 5000));
    }
    Area.reset();   // the windows detach as they go
    Connections.Remove(&Link);
    SetDeviceWindowHost(nullptr);
    AppPath = FSavedAppPath;
    if (FPortMap) {
        TQvPortMap::Install(nullptr);
        FPortMap.reset();
    }
}

IDeviceWindow *VarnikLinkTest::CreateSavedDevice(int DevTypeIndex, quint8 Addr, const QString &Memo)
{
    TDeviceWindowParams Params;
    Params.PortID = Link.ConnectionName;
    Params.DevTypeIndex = DevTypeIndex;
    Params.DevAddr = Addr;
    Params.DevMemo = Memo;
    Params.FromIni = true;
    return TFormDevice::CreateDeviceWindow(Connections, Params);
}

TFormVarnikForm *VarnikLinkTest::AddVarnik(int DevTypeIndex, quint8 Addr, const QString &Memo)
{
    return AddDevice<TFormVarnikForm>(DevTypeIndex, Addr, Memo);
}

// A TCP frame is the MBAP header (six bytes) and then the unit and the PDU; a serial frame the
// unit, the PDU and two bytes of CRC.
QStringList VarnikLinkTest::Requests(int Mark) const
{
    QStringList Out;
    const QStringList Frames = Sim.requests();
    for (int I = Mark; I < Frames.size(); ++I)
        Out << (FKind == TVarnikLinkKind::Tcp ? Frames.at(I).mid(18) : Frames.at(I).chopped(6));
    return Out;
}

bool VarnikLinkTest::WaitFor(const std::function<bool()> &Condition, int Ms)
{
    return QTest::qWaitFor(Condition, Ms);
}

bool VarnikLinkTest::WaitForCommandsDone(std::initializer_list<const TFormDeviceLogic *> Forms, int Ms)
{
    // The sent count of each window when its queue was first seen empty; a retry queues the
    // command again and starts the watch over.
    std::map<const TFormDeviceLogic *, int> EmptyAt;
    return WaitFor(
        [&] {
            bool Done = true;
            for (const TFormDeviceLogic *Form : Forms) {
                if (!Form->CommandQueue.isEmpty()) {
                    EmptyAt.erase(Form);
                    Done = false;
                } else if (const auto Seen = EmptyAt.find(Form); Seen == EmptyAt.end()) {
                    EmptyAt[Form] = Form->SentCount;
                    Done = false;
                } else if (Form->SentCount <= Seen->second) {
                    Done = false;
                }
            }
            return Done;
        },
        Ms);
}
