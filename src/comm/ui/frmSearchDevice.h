#pragma once

#include <QDialog>
#include <QHostAddress>

class QLineEdit;
class QPushButton;
class QTreeWidget;
class QUdpSocket;
class TTimer;

// One answer of a meter to the LAN search.
struct TDeviceSearchReply
{
    QString Device;
    QString IP;
    QString MAC;          // empty unless a comma follows it
    QString Parameters;   // the items after the second ";", separated by "|"

    // False for a datagram that is no reply ("Norvane,Resp,1;" must lead it).
    static bool Parse(const QByteArray &Datagram, TDeviceSearchReply &Reply);
};

// "Find Device(s) (in LAN)": sends one search query by UDP and lists the meters that answer
// within the next 100 rounds of 100 ms, so that an IP address can be copied into a network
// connection.
class TFormSearchDevice : public QDialog
{
    Q_OBJECT
public:
    explicit TFormSearchDevice(QWidget *parent = nullptr);

    static const QByteArray DeviceSearchQuery;
    static const QByteArray DeviceSearchReplyPrefix;
    static const int LastRound = 100;

    // Where the query goes: the local network's broadcast address and port 33333.
    QHostAddress SearchAddress = QHostAddress(QHostAddress::Broadcast);
    quint16 SearchPort = 33333;

    QTreeWidget *ListViewDevice;
    QPushButton *ButtonSearch;
    QPushButton *ButtonStop;
    QPushButton *ButtonClose;
    QPushButton *ButtonCopyIP;
    QUdpSocket *UDPClient;
    TTimer *TimerSearch;
    TTimer *TimerSearchTest;
    QLineEdit *ClipboardEdit;
    int SearchRound = 0;

    void FormShow();
    void TimerSearchTimer();
    void ButtonSearchClick();
    void TimerSearchTestTimer();
    void ButtonStopClick();
    void ListViewDeviceClick();
    void ButtonCopyIPClick();
    bool IsListed(const QString &IP, const QString &MAC) const;
    bool Searching() const { return SearchRound <= LastRound; }

protected:
    void showEvent(QShowEvent *Event) override;
    void done(int Result) override;

private:
    void ReceiveReplies();
    void AddDevice(const TDeviceSearchReply &Reply);
};
