/*
 * Ties buttons of the reading pages to write requests through one table. ConnectPyrelCommands
 * takes the rows for the page's class and connects each button it finds by name; a click then gets
 * its request from PyrelCommandRequests and passes it with the row's question to
 * RunConfirmedCommand. A request is the fixed text of its row or, for the trending flag, is built
 * from a label on the page. The clock write is not in the table and goes through
 * PyrelClockSetQuery.
 */
#include "series/pyrel/PyrelPageCommands.h"

#include "comm/protocol/glbMain.h"
#include "series/pyrel/PyrelPollTables.h"
#include "series/pyrel/frmPyrelForm.h"
#include "shell/device/ConfirmedCommand.h"
#include "shell/device/PageClasses.h"
#include "shell/controls/ValueLabels.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>

namespace {

constexpr int PyrelTrendingRingSize = 336;

QString PyrelTrendingResetOfPage(const QWidget *Page)
{
    const auto *Newest = Page->findChild<QLabel *>(QStringLiteral("LabelTimeRecPointer"));
    return PyrelTrendingResetWrite(TValueLabels::TextOf(Newest));
}

// Each row fills either Request or Build and leaves the other nullptr. The texts are Modbus
// writes: address, function 10, start register, register count, byte count, data. The waveform row
// writes 5 registers from 105B, so its byte count is 0A and ten data bytes follow; these parts
// must be changed together.
const TPyrelPageCommand PyrelReadingCommandTable[] = {
    {"ButtonClearDemandMemory", "TFrameQH_Demand",
     "Are you sure you want to reset all demand registers, including peak demand registers?",
     "01,10,10,16,00,01,02,00,01", nullptr},
    {"ButtonClearDemandPeak", "TFrameQH_Demand", "Are you sure you want to reset peak demand registers?",
     "01,10,10,17,00,01,02,00,01", nullptr},
    {"ButtonSyncDemand", "TFrameQH_Demand",
     "Are you sure you want to synchronize demand calculation of all the devices on the bus?",
     "00,10,80,00,00,01,02,FF,00", nullptr},
    {"ButtonClearMaxMin", "TFrameQH_MaxMin",
     "Are you sure you want to reset all Maximum and Minimum registers?", "01,10,10,14,00,01,02,00,0A",
     nullptr},
    {"ButtonClearAlarmFlag", "TFrameQH_SystemStatus",
     "Are you sure you want to reset all Alarm Log flags?",
     "01,10,10,60,00,10,20,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,"
     "00,00,00,00,00,00,00,00",
     nullptr},
    {"ButtonClearSOEFlag", "TFrameQH_SystemStatus", "Are you sure you want to reset all SOE Log flags?",
     "01,10,10,47,00,14,28,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,"
     "00,00,00,00,00,00,00,00,00,00,00,00,00,00,00,00",
     nullptr},
    {"ButtonClearWaveFlag", "TFrameQH_SystemStatus",
     "Are you sure you want to reset all Waveform Log flags?",
     "01,10,10,5B,00,05,0A,00,00,00,00,00,00,00,00,00,00", nullptr},
    {"ButtonTimeRecStat", "TFrameQH_SystemStatus",
     "Are you sure you want to reset the Trending Log flag?", nullptr, &PyrelTrendingResetOfPage},
    {"ButtonDevRunTimeClear", "TFrameQH_SystemStatus",
     "Are you sure you want to reset Device Run-Time?", "01,10,10,3C,00,01,02,00,01", nullptr},
};

}  // namespace

std::span<const TPyrelPageCommand> PyrelPageCommands()
{
    return PyrelReadingCommandTable;
}

QStringList PyrelCommandRequests(const TPyrelPageCommand &Command, const QWidget *Page)
{
    if (Command.Build)
        return {Command.Build(Page)};
    return {QLatin1String(Command.Request)};
}

// A request built from the page takes what the page shows when the button is clicked.
void ConnectPyrelCommands(QWidget *Page, TFormPyrelForm *Device)
{
    if (!Device)
        return;
    for (const TPyrelPageCommand &Command : PyrelReadingCommandTable) {
        if (!PageIsOfClass(Page, Command.PageClass))
            continue;
        auto *Button = Page->findChild<QAbstractButton *>(QLatin1String(Command.Button));
        if (!Button)
            continue;
        // The device form may be gone before a click, so it is held by a pointer that then turns
        // null. Page is the context object, which ends the connection when it is destroyed, and
        // the reference to Command stays valid because the table is static. A second call for the
        // same page would connect its buttons twice.
        const QPointer<TFormPyrelForm> Form(Device);
        QObject::connect(Button, &QAbstractButton::clicked, Page, [Form, Page, &Command] {
            if (Form)
                RunConfirmedCommand(Form, QLatin1String(Command.Question),
                                    PyrelCommandRequests(Command, Page));
        });
    }
}

QString PyrelTrendingResetWrite(const QString &NewestRecordText)
{
    bool Ok = false;
    int Newest = NewestRecordText.trimmed().toInt(&Ok);
    // 335 is kept and written as the word 014F, while 336, -1, a blank text and one with letters
    // all write 0.
    if (!Ok || Newest < 0 || Newest >= PyrelTrendingRingSize)
        Newest = 0;
    return QStringLiteral("01,10,10,70,00,01,02") + FormatHexWord(quint16(Newest));
}

QString PyrelCustomClockWrite(const QDate &Date, const QTime &Time)
{
    return PyrelClockSetQuery(QDateTime(Date, Time));
}
