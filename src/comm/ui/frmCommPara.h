#pragma once

#include "comm/poller/ProgramContext.h"

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;
class TFormPortManager;
class TMemIniFile;

// "Connection Settings" / "New Connection": edits the selected row of the Connection Manager, or
// adds a row in New mode. Created once with the Connection Manager and kept for the whole run.
class TFormCommPara : public QDialog
{
    Q_OBJECT
public:
    // Context: the program's options and logging state; it outlives the dialog.
    TFormCommPara(const TProgramContext &Context, const TMemIniFile &Ini,
                  QWidget *parent = nullptr);

    const TProgramContext &Context;

    static const QStringList BaudrateItems;
    static const QStringList ParityItems;

    TFormPortManager *PortManager = nullptr;   // set by the Connection Manager
    bool NewMode = false;
    bool OnlyIdlePort = false;
    QString LastPortName;
    QString LastHost;

    QLineEdit *EditConnName;
    QRadioButton *RadioSerial;
    QRadioButton *RadioNet;
    QComboBox *ComboPortName;
    QComboBox *ComboBaudrate;
    QComboBox *ComboParity;
    QLineEdit *EditHost;
    QLineEdit *EditTcpPort;
    QLineEdit *EditQueryInterval;
    QToolButton *ImageHelp;
    QLabel *LabelNoteBaudrate;
    QLabel *LabelNoteMbPort;
    QPushButton *ButtonOk;
    QPushButton *ButtonCancel;

    // Shows the dialog modally; QDialog::Accepted when OK closed it.
    virtual int ShowModal();

    void FormShow();
    void UpdateControls();
    void ComboPortNameChange();
    void EditHostChange();
    void RadioSerialClick();
    void ImageHelpClick();
    void ButtonOkClick();

    // The selected port as "COM" and its number; empty when the list is empty.
    QString PortText() const;
    // The Com Port list: "COM1".."COM128" by number (shown with their device paths); with
    // OnlyIdlePort only the ports that open.
    static QList<int> ListPorts(bool OnlyIdle);
    static bool PortOpens(int PortNum);

protected:
    void showEvent(QShowEvent *Event) override;

private:
    void BuildControls();
    void FillPortList();
    void FillFromRow(int Row);
    void SelectPort(int Number);
    QString HelpText() const;
    bool NameTaken(const QString &Name) const;
    void StoreRow(const QString &Name);
};
