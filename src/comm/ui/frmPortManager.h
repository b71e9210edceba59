#pragma once

#include "comm/poller/ProgramContext.h"

#include <QDialog>
#include <QSet>
#include <QStringList>

class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TFormCommPara;
class TFormPModbus;
class TMemIniFile;

// Sub-items of a connection row (the columns after the name).
enum TConnColumn {
    ccType = 0,       // "Serial" or "Network"
    ccStatus = 1,     // "", "Testing", "Available", "Not Available"
    ccAddress = 2,    // serial: port number; network: host
    ccPort = 3,       // serial: baud rate; network: TCP port
    ccInterval = 4,   // scan interval in ms
    ccParity = 5,     // serial: parity text
};

// "Connection Manager": the table of connections, one row per connection and one poller per row
// in its list of connections. Rows come from "Zorletta.ini" at creation; the main window writes them back
// with WriteConnections whenever the user has added, changed or deleted one, and at close.
// Created once with the main window and kept for the whole run.
class TFormPortManager : public QDialog
{
    Q_OBJECT
public:
    // Context: the program's options, handed to every connection made here; it outlives them.
    // Connections: the list the connections made here go into (the context's, in the program).
    TFormPortManager(const TProgramContext &Context, TConnectionList &Connections,
                     const TMemIniFile &Ini, TFormCommPara *CommPara, QWidget *parent = nullptr);

    const TProgramContext &Context;
    TConnectionList &Connections;
    TFormCommPara *const CommPara;
    QTreeWidget *ListViewPorts;
    QPushButton *ButtonNew;
    QPushButton *ButtonDelete;
    QPushButton *ButtonEdit;
    QPushButton *ButtonClose;

    void FormShow();
    void UpdateButtons();
    void ButtonNewClick();
    void ButtonEditClick();
    void ButtonDeleteClick();
    void CreateConnection(int Index);
    void ApplyConnection(int Index, const QString &OldName);
    // Opens the row's connection; a failure shows its error box unless Report is false (the
    // caller names the failures itself).
    void TestConnection(int Index, bool Report = true);
    // The row's connection exists and its master is not open: Connect tests it (again).
    bool NeedsTest(int Index) const;
    // Why the row's connection could not be opened, as its error box says it.
    QString OpenFailureText(int Index) const;
    void DeleteConnection(int Index);

    // Writes the rows as "Port_0".. and "ComCount" in [Comm].
    void WriteConnections(TMemIniFile &Ini) const;

    // Rows: the caption and the sub-items.
    int RowCount() const;
    int SelectedIndex() const;   // -1 when none
    void SelectRow(int Index);
    QString RowName(int Index) const;
    QString RowText(int Index, TConnColumn Column) const;
    void SetRowText(int Index, TConnColumn Column, const QString &Text);
    void SetRowName(int Index, const QString &Name);
    int AddRow();   // an empty row at the end, selected; its index
    int RowOf(const TFormPModbus *Poller) const;   // -1 when no row has it

    static const QString StatusTesting;
    static const QString StatusAvailable;
    static const QString StatusNotAvailable;

signals:
    // The user added, changed or deleted a connection (its poller is made, set or gone).
    void ConnectionsEdited();

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void BuildControls();
    void ReadConnections(const TMemIniFile &Ini);
    void ApplyRow(int Index, TFormPModbus *Poller);
    void TcpOpenDone(TFormPModbus *Poller, bool Opened);
    void FinishTest(int Index, bool Opened, bool Posted = false);
    QTreeWidgetItem *Row(int Index) const;

    QSet<const TFormPModbus *> FQuietTests;   // network tests whose failure is not boxed
};
