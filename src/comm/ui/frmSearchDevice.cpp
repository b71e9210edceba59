/*
 * Finds devices in the local network by sending one UDP query and listing the replies that come in
 * while a search runs. Showing the dialog starts TimerSearch, which leads to ButtonSearchClick();
 * this binds the socket, sends the query and starts the rounds. SearchRound is the shared state:
 * replies are listed only while it is at most LastRound, and Stop, closing and the end of the time
 * all set it to NoSearch. ReceiveReplies() passes each datagram through Parse() and IsListed() to
 * AddDevice().
 */
#include "comm/ui/frmSearchDevice.h"

#include "platform/ListSizing.h"
#include "platform/Timer.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QNetworkDatagram>
#include <QPushButton>
#include <QTreeWidget>
#include <QUdpSocket>
#include <QVBoxLayout>

namespace {

// Used directly as column numbers of the list, so the order must match Columns.
enum TDeviceColumn { dcNo, dcDevice, dcIP, dcMAC, dcParameters };

struct TColumnLayout
{
    const char *Caption;
    int Width;
};

const TColumnLayout Columns[] = {
    {"No.", 36}, {"Device", 126}, {"IP Address", 126}, {"MAC Address", 126},
    {"All Parameters", 126},
};

const int NoSearch = 999;   // a round past the last: no search runs
const int ListRowsShown = 8;  // rows the list shows at the opening size

}  // namespace

const QByteArray TFormSearchDevice::DeviceSearchQuery = QByteArrayLiteral("Norvane,Quer,1");
const QByteArray TFormSearchDevice::DeviceSearchReplyPrefix = QByteArrayLiteral("Norvane,Resp,1");

// "Norvane,Resp,1;Dev,IP,MAC,;a=1|b=2" gives device "Dev", then "IP", "MAC" and the parameters
// "a=1|b=2". Without the comma after "MAC" there are only three fields, and the MAC address stays
// empty.
bool TDeviceSearchReply::Parse(const QByteArray &Datagram, TDeviceSearchReply &Reply)
{
    // Latin-1 turns every byte into one character, so no datagram fails to decode.
    const QString Text = QString::fromLatin1(Datagram);
    const int First = Text.indexOf(QLatin1Char(';'));
    // The part before the first ";" must equal the prefix exactly. The query has no ";", so it is
    // never taken for a reply.
    if (First < 0 || Text.left(First) != QLatin1String(TFormSearchDevice::DeviceSearchReplyPrefix))
        return false;
    const QString Rest = Text.mid(First + 1);
    const int Second = Rest.indexOf(QLatin1Char(';'));
    const QStringList Fields = (Second < 0 ? Rest : Rest.left(Second)).split(QLatin1Char(','));
    // value() gives an empty text for a missing field, so a short reply is still accepted.
    Reply.Device = Fields.value(0);
    Reply.IP = Fields.value(1);
    Reply.MAC = Fields.size() > 3 ? Fields.at(2) : QString();
    // Everything after the second ";" is kept, including further semicolons.
    Reply.Parameters = Second < 0 ? QString() : Rest.mid(Second + 1);
    return true;
}

TFormSearchDevice::TFormSearchDevice(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormSearchDevice"));
    setWindowTitle(QStringLiteral("Find Device(s) (in LAN)"));
    // The member starts at 0, which would count as a running search.
    SearchRound = NoSearch;
    ListViewDevice = new QTreeWidget(this);
    ListViewDevice->setObjectName(QStringLiteral("ListViewDevice"));
    ListViewDevice->setRootIsDecorated(false);
    ListViewDevice->setSelectionMode(QAbstractItemView::SingleSelection);
    ListViewDevice->setSelectionBehavior(QAbstractItemView::SelectRows);
    ListViewDevice->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ListViewDevice->header()->setSectionsClickable(false);
    QStringList Captions;
    for (const TColumnLayout &Column : Columns)
        Captions << QLatin1String(Column.Caption);
    ListViewDevice->setHeaderLabels(Captions);
    QVector<int> Widths;
    for (const TColumnLayout &Column : Columns)
        Widths << Column.Width;
    TListSizing::setColumnWidths(ListViewDevice, Widths);

    auto NewButton = [this](const char *Name, const QString &Caption) {
        auto *Button = new QPushButton(Caption, this);
        Button->setObjectName(QLatin1String(Name));
        return Button;
    };
    ButtonSearch = NewButton("ButtonSearch", QStringLiteral("Find"));
    ButtonStop = NewButton("ButtonStop", QStringLiteral("Stop"));
    ButtonClose = NewButton("ButtonClose", QStringLiteral("Close"));
    ButtonCopyIP = NewButton("ButtonCopyIP", QStringLiteral("Copy IP Address"));
    UDPClient = new QUdpSocket(this);
    UDPClient->setObjectName(QStringLiteral("UDPClient"));
    TimerSearch = new TTimer(this);
    TimerSearch->setObjectName(QStringLiteral("TimerSearch"));
    TimerSearch->setInterval(100);
    TimerSearch->setSingleShot(true);
    TimerSearch->OnTimer = [this] { TimerSearchTimer(); };
    TimerSearchTest = new TTimer(this);
    TimerSearchTest->setObjectName(QStringLiteral("TimerSearchTest"));
    TimerSearchTest->setInterval(100);
    // Fires once per start, so TimerSearchTestTimer() has to start it again for each further
    // round.
    TimerSearchTest->setSingleShot(true);
    TimerSearchTest->OnTimer = [this] { TimerSearchTestTimer(); };
    // Never shown; ButtonCopyIPClick() uses it as the way to the clipboard.
    ClipboardEdit = new QLineEdit(this);
    ClipboardEdit->setObjectName(QStringLiteral("ClipboardEdit"));
    ClipboardEdit->hide();

    auto *Buttons = new QHBoxLayout;
    for (QPushButton *Button : {ButtonSearch, ButtonStop, ButtonCopyIP})
        Buttons->addWidget(Button);
    Buttons->addStretch();
    Buttons->addWidget(ButtonClose);
    auto *Layout = new QVBoxLayout(this);
    Layout->addWidget(ListViewDevice);
    Layout->addLayout(Buttons);
    TListSizing::fitWindow(this, ListViewDevice, ListRowsShown);

    connect(ButtonSearch, &QPushButton::clicked, this, [this] { ButtonSearchClick(); });
    connect(ButtonStop, &QPushButton::clicked, this, [this] { ButtonStopClick(); });
    connect(ButtonCopyIP, &QPushButton::clicked, this, [this] { ButtonCopyIPClick(); });
    // reject() ends in done(), which also stops the search.
    connect(ButtonClose, &QPushButton::clicked, this, &QDialog::reject);
    connect(ListViewDevice, &QTreeWidget::itemSelectionChanged, this,
            [this] { ListViewDeviceClick(); });
    connect(UDPClient, &QUdpSocket::readyRead, this, [this] { ReceiveReplies(); });
}

void TFormSearchDevice::showEvent(QShowEvent *Event)
{
    FormShow();
    QDialog::showEvent(Event);
}

void TFormSearchDevice::done(int Result)
{
    // Closing by any route that ends in done() stops the listing. The socket stays bound, and
    // replies that come later are read and dropped.
    SearchRound = NoSearch;
    QDialog::done(Result);
}

void TFormSearchDevice::FormShow()
{
    ButtonStop->setEnabled(false);
    ButtonCopyIP->setEnabled(false);
    // The search starts by itself 100 ms after the dialog is shown.
    TimerSearch->start();
}

void TFormSearchDevice::TimerSearchTimer()
{
    TimerSearch->stop();
    ButtonSearchClick();
}

// Starts a search that adds to the list: rows from earlier searches stay, and IsListed() keeps
// them from appearing twice.
void TFormSearchDevice::ButtonSearchClick()
{
    // Bound once and kept for later searches. Port 0 lets the system pick a free port, to which
    // the replies come back.
    if (UDPClient->state() != QAbstractSocket::BoundState)
        UDPClient->bind(QHostAddress(QHostAddress::AnyIPv4), 0);
    UDPClient->writeDatagram(DeviceSearchQuery, SearchAddress, SearchPort);   // errors ignored
    ButtonSearch->setEnabled(false);
    ButtonStop->setEnabled(true);
    // No reply is lost by setting this after the send, because replies wait in the socket until
    // the event loop runs again.
    SearchRound = 0;
    TimerSearchTest->start();
}

// One round of the search: replies are taken as they arrive, the rounds only count the time.
void TFormSearchDevice::TimerSearchTestTimer()
{
    TimerSearchTest->stop();
    // Rounds 1 to 100 go on and the 101st tick ends the search, after about 10 s. After Stop the
    // count goes from 999 to 1000, so the same branch resets the buttons at the next tick.
    if (++SearchRound > LastRound) {
        SearchRound = NoSearch;
        ButtonSearch->setEnabled(true);
        ButtonStop->setEnabled(false);
        return;
    }
    ReceiveReplies();
    TimerSearchTest->start();
}

void TFormSearchDevice::ButtonStopClick()
{
    // Replies are ignored from here on; the buttons change when the running round ends, within
    // about 100 ms.
    SearchRound = NoSearch;
}

void TFormSearchDevice::ReceiveReplies()
{
    // Reads every waiting datagram even when no search runs, since Qt does not signal readyRead
    // again while one is left unread.
    while (UDPClient->hasPendingDatagrams()) {
        const QNetworkDatagram Datagram = UDPClient->receiveDatagram();
        TDeviceSearchReply Reply;
        if (Searching() && TDeviceSearchReply::Parse(Datagram.data(), Reply)
            && !IsListed(Reply.IP, Reply.MAC))
            AddDevice(Reply);
    }
}

void TFormSearchDevice::AddDevice(const TDeviceSearchReply &Reply)
{
    QString Parameters = Reply.Parameters;
    // "a=1|b=2" is shown as "a=1, b=2".
    Parameters.replace(QLatin1Char('|'), QStringLiteral(", "));
    auto *Item = new QTreeWidgetItem(ListViewDevice);
    // The item is already in the list, so the count is its own number, starting at 1.
    Item->setText(dcNo, QString::number(ListViewDevice->topLevelItemCount()));
    Item->setText(dcDevice, Reply.Device);
    Item->setText(dcIP, Reply.IP);
    Item->setText(dcMAC, Reply.MAC);
    Item->setText(dcParameters, Parameters);
    // The first device found is selected at once, so its address can be copied without a click.
    if (ListViewDevice->topLevelItemCount() == 1) {
        ListViewDevice->setCurrentItem(Item);
        ButtonCopyIP->setEnabled(true);
    }
}

// Meters that leave their MAC address out are told apart by their IP address alone.
bool TFormSearchDevice::IsListed(const QString &IP, const QString &MAC) const
{
    for (int Row = 0; Row < ListViewDevice->topLevelItemCount(); ++Row) {
        const QTreeWidgetItem *Item = ListViewDevice->topLevelItem(Row);
        // Either match is enough: a device that answers again under a new IP address but with the
        // same MAC address is not added twice.
        if (Item->text(dcIP) == IP || (!MAC.isEmpty() && Item->text(dcMAC) == MAC))
            return true;
    }
    return false;
}

void TFormSearchDevice::ListViewDeviceClick()
{
    ButtonCopyIP->setEnabled(!ListViewDevice->selectedItems().isEmpty());
}

void TFormSearchDevice::ButtonCopyIPClick()
{
    const QList<QTreeWidgetItem *> Selected = ListViewDevice->selectedItems();
    if (Selected.isEmpty())
        return;
    ClipboardEdit->setText(Selected.first()->text(dcIP));
    // copy() takes only the selected text, so the whole address is selected first.
    ClipboardEdit->selectAll();
    ClipboardEdit->copy();
}
