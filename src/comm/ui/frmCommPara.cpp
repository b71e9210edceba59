/*
 * Lets the user edit one connection, serial or network, held as a row of texts in PortManager. The
 * constructor builds the controls and sets defaults, and each showing then loads the selected row
 * over them. OK checks the name and writes the fields back, to an added row when NewMode is set
 * and to the selected row otherwise. UpdateControls must run after a change of type, since it
 * shows the fields of one type only. LastPortName and LastHost remember the port and host last
 * seen, so that a connection name equal to one of them follows the choice while a name of the
 * user's own stays.
 */
#include "comm/ui/frmCommPara.h"

#include "comm/protocol/QvPortMap.h"
#include "comm/poller/frmPModbus.h"
#include "comm/ui/frmPortManager.h"
#include "comm/protocol/glbMain.h"
#include "platform/MemIniFile.h"
#include "platform/Prompt.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSerialPort>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolButton>
#include <QValidator>

#include <algorithm>

namespace {

const int DefaultPortNum = 4;
// In milliseconds; both the value a fresh dialog shows and the one stored when the typed text is
// no number.
const int DefaultInterval = 200;
const int MaxInterval = 60000;

const QString ComPortHelp = QStringLiteral(
    "How to find communication port (comm. port):\r\n"
    "Right click on \"Computer\", then click \"Properties\" menu.\r\n"
    "In the pop up window, click on \"Device Manager\" on the left navigation panel.\r\n"
    "In the Device Manager window, double click one \"Ports (COM & LPT)\" from the dropdown "
    "list.\r\n"
    "Find the \"USB Serial Port (COMx)\". x is the port number, i.e. COM4.\r\n"
    "Please select corresponding Comm. Port here.");
const QString IpAddressHelp = QStringLiteral(
    "1. Connecting from an external network: Enter publicly forwarded IP address for the "
    "meter.\r\n"
    "2. Connecting from an internal network: Must match internal IP address on meter.\r\n"
    "3. Connecting directly from the meter: Local Area Network(LAN) setting on this computer "
    "must be configured to 192.168.1.10 or within meter's IP network. Enter IP address of "
    "meter here.");

// Keys that a connection name cannot hold are refused as they are typed.
class TConnNameValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &Input, int &) const override
    {
        // Only the lengths are compared: "AB" is checked as "xABx" and passes if 4 characters come
        // back. The x at each end keeps the ends of Input, such as a blank just typed between two
        // words, from being the ends of the checked text.
        if (CleanConnectionName(QStringLiteral("x") + Input + QStringLiteral("x")).size()
            == Input.size() + 2)
            return Acceptable;
        QApplication::beep();
        // Invalid makes the line edit drop the keystroke and keep its former text.
        return Invalid;
    }
};

// A scan interval as typed: 200 when it is no number, clamped to 0..60000.
QString IntervalText(const QString &Text)
{
    // An empty text counts as no number too. So "99999" gives 60000, "-5" gives 0 and "1.5" gives
    // 200.
    bool Ok = false;
    const int Value = Text.trimmed().toInt(&Ok);
    return QString::number(Ok ? std::clamp(Value, 0, MaxInterval) : DefaultInterval);
}

// Selects Text among the standard items; a value the standard items lack is kept as an item of
// its own, so that OK stores what the row held.
void SelectOrKeep(QComboBox *Combo, const QStringList &Items, const QString &Text)
{
    // Clearing first also removes an extra item kept for a row loaded earlier.
    Combo->clear();
    Combo->addItems(Items);
    if (!Text.isEmpty() && !Items.contains(Text))
        Combo->addItem(Text);
    // An empty Text is not found, which gives index -1: nothing is selected and currentText is
    // empty, so OK stores an empty text again.
    Combo->setCurrentIndex(Combo->findText(Text));
}

// Parent owns the edit. MaxLength also cuts texts set by code, so a longer text from a row is
// shown, and stored by OK, shortened.
QLineEdit *NewEdit(QWidget *Parent, const char *Name, int MaxLength, const QString &Hint)
{
    auto *Edit = new QLineEdit(Parent);
    Edit->setObjectName(QLatin1String(Name));
    Edit->setMaxLength(MaxLength);
    Edit->setToolTip(Hint);
    return Edit;
}

}  // namespace

// These texts are stored in the row as they stand and matched exactly on loading. After a change
// of wording, rows with the old text show it as an extra item.
const QStringList TFormCommPara::BaudrateItems = {"600",   "1200",  "2400",  "4800",
                                                  "9600",  "19200", "38400", "57600"};
const QStringList TFormCommPara::ParityItems = {"None 1", "None 2", "Odd", "Even"};

// BuildControls comes first because all later steps use the controls, and it also connects the
// signals. Setting the host therefore already runs EditHostChange, which copies the host into the
// still empty name; the name is set to the port only after that, or a new dialog would carry the
// host as its name.
TFormCommPara::TFormCommPara(const TProgramContext &Context, const TMemIniFile &Ini,
                             QWidget *parent)
    : QDialog(parent), Context(Context)
{
    setObjectName(QStringLiteral("FormCommPara"));
    setWindowTitle(QStringLiteral("Connection Settings"));
    OnlyIdlePort = Ini.ReadBool(QStringLiteral("Comm"), QStringLiteral("OnlyIdlePort"), false);
    BuildControls();
    FillPortList();
    ComboBaudrate->addItems(BaudrateItems);
    ComboBaudrate->setCurrentText(QStringLiteral("19200"));
    ComboParity->addItems(ParityItems);
    ComboParity->setCurrentText(QStringLiteral("None 1"));
    EditHost->setText(QStringLiteral("127.0.0.1"));
    EditTcpPort->setText(QStringLiteral("502"));
    EditQueryInterval->setText(QString::number(DefaultInterval));
    // setChecked does not emit clicked, so RadioSerialClick does not run, and UpdateControls has
    // to be called directly below.
    RadioSerial->setChecked(true);
    EditConnName->setText(PortText());
    LastPortName = PortText();
    LastHost = EditHost->text();
    UpdateControls();
}

void TFormCommPara::BuildControls()
{
    EditConnName = NewEdit(this, "EditConnName", 40, QString());
    EditConnName->setValidator(new TConnNameValidator(EditConnName));
    RadioSerial = new QRadioButton(QStringLiteral("Serial Port"), this);
    RadioSerial->setObjectName(QStringLiteral("RadioSerial"));
    RadioNet = new QRadioButton(QStringLiteral("Network"), this);
    RadioNet->setObjectName(QStringLiteral("RadioNet"));
    ComboPortName = new QComboBox(this);
    ComboPortName->setObjectName(QStringLiteral("ComboPortName"));
    ComboBaudrate = new QComboBox(this);
    ComboBaudrate->setObjectName(QStringLiteral("ComboBaudrate"));
    ComboParity = new QComboBox(this);
    ComboParity->setObjectName(QStringLiteral("ComboParity"));
    EditHost = NewEdit(this, "EditHost", 32, QString());
    EditTcpPort = NewEdit(this, "EditTcpPort", 5, QStringLiteral("Default modbus port: 502"));
    EditQueryInterval = NewEdit(this, "EditQueryInterval", 5,
                                QStringLiteral("Range: 0~60000(Recommended: 200)"));
    ImageHelp = new QToolButton(this);
    ImageHelp->setObjectName(QStringLiteral("ImageHelp"));
    ImageHelp->setIcon(style()->standardIcon(QStyle::SP_MessageBoxQuestion));
    ImageHelp->setAutoRaise(true);
    LabelNoteBaudrate = new QLabel(
        QStringLiteral("Note:  Baud Rate and Parity must match between meter\n"
                       " and software. The default setting is as follows:\n"
                       " 19200 + None 1 for new meter (with display).\n"
                       " 9600 + None 1 for new transducer (without display)."),
        this);
    LabelNoteBaudrate->setObjectName(QStringLiteral("LabelNoteBaudrate"));
    LabelNoteMbPort =
        new QLabel(QStringLiteral("Note:  Modbus Port must match between meter and software."), this);
    LabelNoteMbPort->setObjectName(QStringLiteral("LabelNoteMbPort"));
    ButtonOk = new QPushButton(QStringLiteral("OK"), this);
    ButtonOk->setObjectName(QStringLiteral("ButtonOk"));
    ButtonOk->setDefault(true);
    ButtonCancel = new QPushButton(QStringLiteral("Cancel"), this);
    ButtonCancel->setObjectName(QStringLiteral("ButtonCancel"));

    auto *Grid = new QGridLayout(this);
    auto AddRow = [&](const QString &Caption, QWidget *Field, QWidget *After = nullptr) {
        const int Row = Grid->rowCount();
        auto *Label = new QLabel(Caption, this);
        // More than a keyboard aid: UpdateControls finds the caption of a field by its buddy, and
        // without one the caption would stay visible when its field is hidden.
        Label->setBuddy(Field);
        Grid->addWidget(Label, Row, 0);
        Grid->addWidget(Field, Row, 1);
        if (After)
            Grid->addWidget(After, Row, 2);
    };
    AddRow(QStringLiteral("Name:"), EditConnName);
    auto *Types = new QWidget(this);
    auto *TypeLayout = new QHBoxLayout(Types);
    TypeLayout->setContentsMargins(0, 0, 0, 0);
    TypeLayout->addWidget(RadioSerial);
    TypeLayout->addWidget(RadioNet);
    AddRow(QStringLiteral("Type:"), Types, ImageHelp);
    AddRow(QStringLiteral("Com Port:"), ComboPortName);
    AddRow(QStringLiteral("Baud Rate:"), ComboBaudrate);
    AddRow(QStringLiteral("Parity:"), ComboParity);
    AddRow(QStringLiteral("IP Address:"), EditHost);
    AddRow(QStringLiteral("Modbus Port:"), EditTcpPort);
    AddRow(QStringLiteral("Scan Interval:"), EditQueryInterval, new QLabel(QStringLiteral("ms"), this));
    Grid->addWidget(LabelNoteBaudrate, Grid->rowCount(), 0, 1, 3);
    Grid->addWidget(LabelNoteMbPort, Grid->rowCount(), 0, 1, 3);
    auto *Buttons = new QHBoxLayout;
    Buttons->addStretch();
    Buttons->addWidget(ButtonOk);
    Buttons->addWidget(ButtonCancel);
    Grid->addLayout(Buttons, Grid->rowCount(), 0, 1, 3);
    // The dialog follows the rows of the chosen type: no empty band where the other type's
    // rows were.
    Grid->setSizeConstraint(QLayout::SetFixedSize);

    connect(ComboPortName, &QComboBox::currentIndexChanged, this, [this] { ComboPortNameChange(); });
    connect(EditHost, &QLineEdit::textChanged, this, [this] { EditHostChange(); });
    // clicked, unlike toggled, is not emitted by setChecked, so loading a row does not touch the
    // name. Both buttons share one handler, which reads the state of RadioSerial.
    connect(RadioSerial, &QRadioButton::clicked, this, [this] { RadioSerialClick(); });
    connect(RadioNet, &QRadioButton::clicked, this, [this] { RadioSerialClick(); });
    connect(ImageHelp, &QToolButton::clicked, this, [this] { ImageHelpClick(); });
    connect(ButtonOk, &QPushButton::clicked, this, [this] { ButtonOkClick(); });
    connect(ButtonCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Tests a port by really opening it for reading and writing, then closing it at once. A port that
// does not exist fails just like one that is in use.
bool TFormCommPara::PortOpens(int PortNum)
{
    QSerialPort Port;
    Port.setPortName(TQvPortMap::Current().Path(PortNum));
    if (!Port.open(QIODevice::ReadWrite))
        return false;
    Port.close();
    return true;
}

// Without OnlyIdle, all numbers from 1 to MaxPortNum are listed, with no test of whether the port
// exists. With it, each one is opened in turn, so the time taken grows with MaxPortNum.
QList<int> TFormCommPara::ListPorts(bool OnlyIdle)
{
    QList<int> Ports;
    for (int Number = 1; Number <= TQvPortMap::MaxPortNum; ++Number) {
        if (!OnlyIdle || PortOpens(Number))
            Ports << Number;
    }
    return Ports;
}

void TFormCommPara::FillPortList()
{
    // The first item added to an empty combo box becomes current, which would otherwise run
    // ComboPortNameChange while the list is still being filled.
    const QSignalBlocker Blocker(ComboPortName);
    for (int Number : ListPorts(OnlyIdlePort))
        ComboPortName->addItem(TQvPortMap::Current().Caption(Number), Number);
    const int Default = ComboPortName->findData(DefaultPortNum);
    // When port 4 is not listed, the first port is chosen; with an empty list nothing is selected
    // and PortText is empty.
    ComboPortName->setCurrentIndex(Default >= 0 ? Default : 0);
}

// A port the list lacks (it did not open when the list was made) is offered all the same, in
// its place by number, so that OK keeps the row's port instead of the first one listed.
void TFormCommPara::SelectPort(int Number)
{
    int Index = ComboPortName->findData(Number);
    if (Index < 0 && Number >= 1 && Number <= TQvPortMap::MaxPortNum) {
        // Finds the first larger number: port 5 goes into 1, 3, 7 at index 2, before the 7.
        Index = 0;
        while (Index < ComboPortName->count() && ComboPortName->itemData(Index).toInt() < Number)
            ++Index;
        ComboPortName->insertItem(Index, TQvPortMap::Current().Caption(Number), Number);
    }
    // A number outside 1..MaxPortNum, such as the 0 that toInt gives for an unreadable address,
    // selects the first item.
    ComboPortName->setCurrentIndex(Index >= 0 ? Index : 0);
}

// Built from the item's number, not its caption, which comes from the port map. StoreRow cuts off
// the three letters of the prefix again, so the two must change together.
QString TFormCommPara::PortText() const
{
    const QVariant Number = ComboPortName->currentData();
    return Number.isValid() ? QStringLiteral("COM%1").arg(Number.toInt()) : QString();
}

int TFormCommPara::ShowModal()
{
    return exec();
}

void TFormCommPara::showEvent(QShowEvent *Event)
{
    FormShow();
    QDialog::showEvent(Event);
}

void TFormCommPara::FormShow()
{
    setWindowTitle(NewMode ? QStringLiteral("New Connection") : QStringLiteral("Connection Settings"));
    // In NewMode this makes the new connection start as a copy of the selected row, name included;
    // NameTaken then refuses that name until it is changed. With no row selected, the fields keep
    // what they held.
    if (PortManager && PortManager->SelectedIndex() >= 0)
        FillFromRow(PortManager->SelectedIndex());
    UpdateControls();
    (RadioSerial->isChecked() ? RadioSerial : RadioNet)->setFocus();
}

void TFormCommPara::FillFromRow(int Row)
{
    // Blocked until the end of the method, so that setting port and host does not run the handlers
    // that may rename the connection.
    const QSignalBlocker B1(ComboPortName), B2(EditHost);
    // Any type other than "Network" is read as serial. The columns change meaning with it:
    // ccAddress holds a host or a COM number, ccPort a TCP port or a baud rate.
    if (PortManager->RowText(Row, ccType) == QLatin1String("Network")) {
        EditHost->setText(PortManager->RowText(Row, ccAddress));
        EditTcpPort->setText(PortManager->RowText(Row, ccPort));
        EditQueryInterval->setText(PortManager->RowText(Row, ccInterval));
        RadioNet->setChecked(true);
    } else {
        SelectPort(PortManager->RowText(Row, ccAddress).toInt());
        SelectOrKeep(ComboBaudrate, BaudrateItems, PortManager->RowText(Row, ccPort));
        EditQueryInterval->setText(PortManager->RowText(Row, ccInterval));
        SelectOrKeep(ComboParity, ParityItems, PortManager->RowText(Row, ccParity));
        RadioSerial->setChecked(true);
    }
    EditConnName->setText(PortManager->RowName(Row));
    // The handlers compare the name with these. A row named "COM4" on port 4 is renamed when
    // another port is picked, one named "Pump" is not.
    LastPortName = PortText();
    LastHost = EditHost->text();
}

void TFormCommPara::UpdateControls()
{
    const bool Serial = RadioSerial->isChecked();
    const QList<QWidget *> SerialFields = {ComboPortName, ComboBaudrate, ComboParity};
    const QList<QWidget *> NetFields = {EditHost, EditTcpPort};
    for (QWidget *Field : SerialFields)
        Field->setVisible(Serial);
    for (QWidget *Field : NetFields)
        Field->setVisible(!Serial);
    // Labels without a buddy, such as the two notes and the "ms" unit, match neither list and are
    // left alone; the notes are switched separately below.
    for (QLabel *Label : findChildren<QLabel *>()) {
        if (SerialFields.contains(Label->buddy()))
            Label->setVisible(Serial);
        else if (NetFields.contains(Label->buddy()))
            Label->setVisible(!Serial);
    }
    LabelNoteBaudrate->setVisible(Serial);
    LabelNoteMbPort->setVisible(!Serial);
    ImageHelp->setToolTip(HelpText());
    // A serial connection cannot be stored without a port, so OK is off while the port list is
    // empty.
    ButtonOk->setEnabled(!Serial || ComboPortName->count() > 0);

    const bool Started = Context.Connections.AnyStarted();
    for (QWidget *Field : SerialFields + NetFields + QList<QWidget *>{EditConnName})
        Field->setEnabled(!Started);
    // While a connection runs, only the button of the current type stays enabled. That rules out a
    // change of type, yet leaves FormShow a button that can take the focus.
    RadioSerial->setEnabled(!Started || Serial);
    RadioNet->setEnabled(!Started || !Serial);
    // Depends on logging alone, so the interval can still be changed while connections run.
    EditQueryInterval->setEnabled(!Context.LoggingActive);
}

QString TFormCommPara::HelpText() const
{
    return RadioSerial->isChecked() ? ComPortHelp : IpAddressHelp;
}

void TFormCommPara::ComboPortNameChange()
{
    if (EditConnName->text() == LastPortName)
        EditConnName->setText(PortText());
    // Updated even when the name was kept, so the next comparison is with the port selected just
    // before. With "COM4" as name and last port, picking port 5 makes both "COM5".
    LastPortName = PortText();
}

void TFormCommPara::EditHostChange()
{
    // Runs at every keystroke, so the name grows along with the host. This works because a host of
    // at most 32 characters fits whole into the name's 40; a cut name would no longer equal
    // LastHost.
    if (EditConnName->text() == LastHost)
        EditConnName->setText(EditHost->text());
    LastHost = EditHost->text();
}

void TFormCommPara::RadioSerialClick()
{
    if (RadioSerial->isChecked()) {
        if (EditConnName->text() == LastHost)
            EditConnName->setText(PortText());
        LastPortName = PortText();
    } else {
        if (EditConnName->text() == LastPortName)
            EditConnName->setText(EditHost->text());
        LastHost = EditHost->text();
    }
    UpdateControls();
}

void TFormCommPara::ImageHelpClick()
{
    Prompt::message(RadioSerial->isChecked() ? QStringLiteral("Help - Com Port")
                                             : QStringLiteral("Help - IP Address"),
                    HelpText(), PromptIcon::Information);
}

bool TFormCommPara::NameTaken(const QString &Name) const
{
    const int Selected = PortManager->SelectedIndex();
    for (int Row = 0; Row < PortManager->RowCount(); ++Row) {
        // When editing, the selected row is skipped so that it may keep its own name; a new
        // connection is compared with every row. Case matters: "Pump" and "pump" are different
        // names. PortManager must be set, which ButtonOkClick checks first.
        if ((NewMode || Row != Selected) && PortManager->RowName(Row) == Name)
            return true;
    }
    return false;
}

void TFormCommPara::ButtonOkClick()
{
    // Cleaned before the checks, so that what is tested for being empty or taken is exactly what
    // gets stored.
    const QString Name = CleanConnectionName(EditConnName->text());
    QString Refusal;
    if (Name.isEmpty())
        Refusal = QStringLiteral("Invalid name");
    else if (PortManager && NameTaken(Name))
        Refusal = QStringLiteral("Name already in use");
    if (!Refusal.isEmpty()) {
        Prompt::message(QStringLiteral("Prompt"), Refusal, PromptIcon::Information);
        EditConnName->setFocus();
        return;
    }
    if (PortManager)
        StoreRow(Name);
    // Comes last, so the row already holds the new values when exec returns to the caller.
    accept();
}

void TFormCommPara::StoreRow(const QString &Name)
{
    if (NewMode)
        PortManager->AddRow();
    // Read after AddRow, and so counts on AddRow having selected the row it added; otherwise the
    // values would go to the row selected before.
    const int Row = PortManager->SelectedIndex();
    if (Row < 0)
        return;
    PortManager->SetRowName(Row, Name);
    PortManager->SetRowText(Row, ccInterval, IntervalText(EditQueryInterval->text()));
    if (RadioSerial->isChecked()) {
        PortManager->SetRowText(Row, ccType, QStringLiteral("Serial"));
        // Stores the bare number, "4" for "COM4", which FillFromRow reads back with toInt.
        PortManager->SetRowText(Row, ccAddress, PortText().mid(3));
        PortManager->SetRowText(Row, ccPort, ComboBaudrate->currentText());
        PortManager->SetRowText(Row, ccParity, ComboParity->currentText());
        return;
    }
    bool Ok = false;
    // Unlike the interval, a number out of range is not clamped but replaced: "70000" gives 502,
    // as does an empty text, while "0" is kept. ccParity is not written for a network row and
    // keeps its former text.
    const int TcpPort = EditTcpPort->text().trimmed().toInt(&Ok);
    PortManager->SetRowText(Row, ccType, QStringLiteral("Network"));
    PortManager->SetRowText(Row, ccAddress, CleanHostName(EditHost->text()));
    PortManager->SetRowText(Row, ccPort,
                            QString::number(Ok && TcpPort >= 0 && TcpPort <= 65535 ? TcpPort : 502));
}
