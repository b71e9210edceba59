#pragma once

#include "TestContext.h"

#include "comm/poller/frmPModbus.h"
#include "shell/device/DeviceModels.h"
#include "shell/device/frmDeviceLogic.h"
#include "shell/device/frmDeviceUI.h"

#include <QStringList>

// A tiny series to drive the framework: one reading page (index 0) that polls one block, and a
// settings page (index 1) behind every settings node.
enum TTestPage { tpReadings = 0, tpSettings = 1 };

inline const QString TestPollQuery = QStringLiteral("01,03,40,00,00,02");
inline const QString TestProbe = QStringLiteral("99,03,F0,00,00,09");

class TTestView : public TFormDeviceUI
{
    Q_OBJECT
public:
    explicit TTestView(TFormDeviceLogic *AOwner) : TFormDeviceUI(AOwner) {}

    void BuildPageTrees() override;
    QWidget *CreatePage(int PageIndex) override;
    void TreeViewDataChange(QTreeWidgetItem *Node) override;
    void TreeViewSettingsChange(QTreeWidgetItem *Node) override;
    void ShowExceptionResponse(quint8 FuncCode, int AExceptionCode) override;
    void ShowRegisters(quint16 StartAddr, const QVector<quint16> &Values) override;
    void ShowCoils(quint16 StartAddr, const QVector<bool> &Values) override;
    void ShowInputs(quint16 StartAddr, const QVector<bool> &Values) override;
    void ShowWriteDone(quint16 StartAddr, quint16 DataCount) override;
    void RefreshSettingsPage() override;
    bool StoreSettingsPage() override;
    void UpdateLinkState() override;

    QStringList Calls;   // what the device window passed on, in order
    int PagesCreated = 0;
};

class TTestDevice : public TFormDeviceLogic
{
    Q_OBJECT
public:
    using TFormDeviceLogic::TFormDeviceLogic;

    static TTestDevice *New(int ASubType = 0, QWidget *parent = nullptr)
    {
        return New(DefaultContext(), ASubType, parent);
    }
    static TTestDevice *New(const TProgramContext &Context, int ASubType = 0,
                            QWidget *parent = nullptr)
    {
        return Create<TTestDevice>(Context, ASubType, &NewView<TTestView>, parent);
    }
    TTestView *TestView() const { return static_cast<TTestView *>(View); }

    void GetPollQuery(QString &FmtData) override;
    bool QueuePageQueries() override;
    bool QueueInitialQueries() override;
    // Records the file and takes [Test] Address from it into SettingsAddress; a file with
    // [Test] Fail raises EConvertError.
    bool ImportSettingsFile(const QString &FileName, TSettingsImport &Import) override;
    // Records the file and writes [Test] Address from SettingsAddress into it.
    void ExportSettings(const QString &FileName, bool Interactive) override;

    int PageQueryCalls = 0;
    QStringList PageReads;     // the one-shot reads the shown page queues (none by default)
    QStringList Imported;      // device settings files imported, in order
    QStringList Exported;      // device settings files written, in order
    QString SettingsAddress;   // the address text of the settings image
};

// Registers the test series as the window class of a family (the families whose series are not
// built yet), and removes it again when the registration goes.
class TTestFamilyRegistration
{
public:
    explicit TTestFamilyRegistration(TDeviceFamily Family);
    ~TTestFamilyRegistration();
    TTestFamilyRegistration(const TTestFamilyRegistration &) = delete;
    TTestFamilyRegistration &operator=(const TTestFamilyRegistration &) = delete;

private:
    TDeviceFamily FFamily;
    TDeviceFamilyClass FPrevious;
};

// A connection without masters that records the link drops asked of it.
class TTestConnection : public TFormPModbus
{
    Q_OBJECT
public:
    explicit TTestConnection(bool Tcp, bool Polling = true,
                             const TProgramContext &Context = DefaultContext())
        : TFormPModbus(Context)
    {
        IsTcp = Tcp;
        Started = Polling;
        ConnectionName = Tcp ? QStringLiteral("LAN1") : QStringLiteral("COM4");
    }
    void DropTcpLink() override { ++Drops; }
    int Drops = 0;
};
