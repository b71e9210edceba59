#pragma once

#include <QDateTime>
#include <QStringList>

#include <span>

class QWidget;
class TFormPyrelForm;

// The commands of the Pyrel reading pages: each a button that, after the device's password gate
// and the user's Yes to its question, queues its write; the page's poll shows the result. A
// request whose address pair is "00" is a broadcast to every meter on the bus and keeps that
// pair; every other request takes the device's address when it is sent.
struct TPyrelPageCommand
{
    const char *Button;
    const char *PageClass;
    const char *Question;
    const char *Request;
    // Builds the request from what the page shows instead of Request; nullptr: Request as it is.
    QString (*Build)(const QWidget *Page);
};
std::span<const TPyrelPageCommand> PyrelPageCommands();

// The requests of a command for the page as it stands.
QStringList PyrelCommandRequests(const TPyrelPageCommand &Command, const QWidget *Page);

// Connects each command button the page has (by name) to its command.
void ConnectPyrelCommands(QWidget *Page, TFormPyrelForm *Device);

// The trending log's flag reset to the newest record number the page shows: the number, 0 when
// the text is none or names no record of the 336-record ring (336 and more).
QString PyrelTrendingResetWrite(const QString &NewestRecordText);

// The clock write of a date and time chosen on the page.
QString PyrelCustomClockWrite(const QDate &Date, const QTime &Time);
