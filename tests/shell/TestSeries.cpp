/*
 * Implements a small device series that lets tests watch the framework at work. The view builds
 * bare pages and notes in Calls what the device window passes on; the device supplies fixed
 * queries and lists the settings files it imports and exports. While a TTestFamilyRegistration
 * lives, its family's windows are made by CreateTestWindow as TTestDevice objects.
 */
#include "TestSeries.h"

#include "platform/EConvertError.h"
#include "platform/MemIniFile.h"
#include "shell/fit/TextSize.h"
#include "shell/device/frmDeviceLogic.h"
#include "shell/main/frmMain.h"

#include <QFrame>
#include <QTreeWidget>

#include <stdexcept>

namespace {

// Without a parent the node becomes a top-level one. Either constructor inserts it and hands its
// ownership to the tree.
QTreeWidgetItem *AddNode(QTreeWidget *Tree, QTreeWidgetItem *Parent, const QString &Text)
{
    auto *Node = Parent ? new QTreeWidgetItem(Parent) : new QTreeWidgetItem(Tree);
    Node->setText(0, Text);
    return Node;
}

}  // namespace

void TTestView::BuildPageTrees()
{
    QTreeWidgetItem *Metering = AddNode(TreeViewData, nullptr, QStringLiteral("Metering"));
    AddNode(TreeViewData, Metering, QStringLiteral("Real-Time"));
    QTreeWidgetItem *General = AddNode(TreeViewSettings, nullptr, QStringLiteral("General"));
    AddNode(TreeViewSettings, General, QStringLiteral("Basic"));
    AddNode(TreeViewSettings, General, QStringLiteral("Comm"));
    AddNode(TreeViewSettings, nullptr, QStringLiteral("Alarm"));
}

QWidget *TTestView::CreatePage(int PageIndex)
{
    // Other indexes give no page and leave PagesCreated as it was, so the counter holds only
    // frames really built.
    if (PageIndex != tpReadings && PageIndex != tpSettings)
        return nullptr;
    auto *Page = new QFrame(this);
    Page->setObjectName(PageIndex == tpReadings ? QStringLiteral("FrameTestReadings")
                                                : QStringLiteral("FrameTestSettings"));
    ++PagesCreated;
    ApplyTextSizeTo(Page, Owner()->TextSize());
    return Page;
}

void TTestView::TreeViewDataChange(QTreeWidgetItem *Node)
{
    ShowNodePage(Node, Node ? int(tpReadings) : -1, true);
}

void TTestView::TreeViewSettingsChange(QTreeWidgetItem *Node)
{
    ShowNodePage(Node, Node ? int(tpSettings) : -1, !Navigating);
}

void TTestView::ShowExceptionResponse(quint8 FuncCode, int AExceptionCode)
{
    Calls << QStringLiteral("ShowExceptionResponse %1 %2").arg(FuncCode).arg(AExceptionCode);
}

void TTestView::ShowRegisters(quint16 StartAddr, const QVector<quint16> &Values)
{
    // The address is written as four hex digits, unlike the decimal of the other calls: two
    // registers from 0x4000 give "ShowRegisters 4000 2".
    Calls << QStringLiteral("ShowRegisters %1 %2").arg(StartAddr, 4, 16, QLatin1Char('0')).arg(Values.size());
}

void TTestView::ShowCoils(quint16 StartAddr, const QVector<bool> &Values)
{
    Calls << QStringLiteral("ShowCoils %1 %2").arg(StartAddr).arg(Values.size());
}

void TTestView::ShowInputs(quint16 StartAddr, const QVector<bool> &Values)
{
    Calls << QStringLiteral("ShowInputs %1 %2").arg(StartAddr).arg(Values.size());
}

void TTestView::ShowWriteDone(quint16 StartAddr, quint16 DataCount)
{
    Calls << QStringLiteral("ShowWriteDone %1 %2").arg(StartAddr).arg(DataCount);
}

void TTestView::RefreshSettingsPage()
{
    // The base runs first, so any call it causes on this view is listed before this entry.
    TFormDeviceUI::RefreshSettingsPage();
    Calls << QStringLiteral("RefreshSettingsPage");
}

bool TTestView::StoreSettingsPage()
{
    const bool Stored = TFormDeviceUI::StoreSettingsPage();
    Calls << QStringLiteral("StoreSettingsPage");
    return Stored;
}

void TTestView::UpdateLinkState()
{
    Calls << QStringLiteral("UpdateLinkState");
}

void TTestDevice::GetPollQuery(QString &FmtData)
{
    // Without a view, or on a page other than the readings, the query is emptied, which also
    // clears text the caller passed in.
    FmtData = View && View->CurrentPageIndex == tpReadings ? TestPollQuery : QString();
}

bool TTestDevice::QueuePageQueries()
{
    // Counted before the base can refuse, so the counter holds calls, not successes; PageReads are
    // queued only when the base accepts.
    ++PageQueryCalls;
    if (!TFormDeviceLogic::QueuePageQueries())
        return false;
    CommandQueue << PageReads;
    return true;
}

bool TTestDevice::QueueInitialQueries()
{
    PriorityQueue << TestProbe;
    return TFormDeviceLogic::QueueInitialQueries();
}

bool TTestDevice::ImportSettingsFile(const QString &FileName, TSettingsImport &Import)
{
    // The name is recorded before anything can throw, so a failed import is listed too. With a
    // Fail entry, SettingsAddress stays unchanged and the base is not called; without an Address
    // entry the present address serves as the default.
    Imported << FileName;
    const TMemIniFile File(FileName);
    const QString Fail = File.ReadString(QStringLiteral("Test"), QStringLiteral("Fail"), QString());
    if (!Fail.isEmpty())
        throw EConvertError(QStringLiteral("'%1' is not a valid integer value").arg(Fail));
    SettingsAddress = File.ReadString(QStringLiteral("Test"), QStringLiteral("Address"),
                                      SettingsAddress);
    return TFormDeviceLogic::ImportSettingsFile(FileName, Import);
}

void TTestDevice::ExportSettings(const QString &FileName, bool Interactive)
{
    TFormDeviceLogic::ExportSettings(FileName, Interactive);
    // Recorded before the write, so a file that then raises is still in Exported.
    Exported << FileName;
    TMemIniFile File(FileName);
    File.WriteString(QStringLiteral("Test"), QStringLiteral("Address"), SettingsAddress);
    // As the series do: a file that cannot be written raises.
    if (!File.UpdateFile())
        throw std::runtime_error(QStringLiteral("The device settings file \"%1\" cannot be written")
                                     .arg(FileName)
                                     .toStdString());
}

namespace {

IDeviceWindow *CreateTestWindow(const TProgramContext &Context, int Model)
{
    return TTestDevice::New(Context, Model);
}

void SetTestSettingsAddress(IDeviceWindow *Device, const QString &AddressText)
{
    // Windows of another class fail the cast and are left alone.
    if (auto *Test = qobject_cast<TTestDevice *>(Device))
        Test->SettingsAddress = AddressText;
}

}  // namespace

TTestFamilyRegistration::TTestFamilyRegistration(TDeviceFamily Family)
    : FFamily(Family), FPrevious(DeviceFamilyClass(Family))
{
    TDeviceFamilyClass Class;
    Class.Create = &CreateTestWindow;
    Class.Switches = &DeviceLogicSwitches;
    Class.SetSettingsAddress = &SetTestSettingsAddress;
    RegisterDeviceFamily(Family, Class);
}

TTestFamilyRegistration::~TTestFamilyRegistration()
{
    // Brings back what the constructor found. Two registrations of one family must end in reverse
    // order: if the first goes first, the second later restores the first's test class.
    RegisterDeviceFamily(FFamily, FPrevious);
}
