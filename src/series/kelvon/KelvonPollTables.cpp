/*
 * Chooses which request texts are sent to a Kelvon meter for a page, after an identification and
 * in a logging cycle, and builds the clock write. The choices are table rows with bit masks for
 * line and firmware, which RowHolds tests against the caller's TKelvonScheduleState. Page lookups
 * go through a memo kept per thread; the other functions walk their table on every call.
 */
#include "series/kelvon/KelvonPollTables.h"

#include "comm/protocol/glbMain.h"
#include "series/kelvon/KelvonTypes.h"
#include "shell/device/ScheduledReadsMemo.h"

namespace {

using namespace KelvonRows;

// The texts are Modbus requests in hex byte pairs: device address, function, start address and
// count, two bytes each for the last two. KelvonDataLogSettingsRead thus asks for 0x25 = 37 words
// from 0x0500.
const char *const KelvonIdentRead = "01,03,F0,00,00,09";
const char *const KelvonCoilsRead = "01,01,00,00,00,02";
const char *const KelvonDataLogSettingsRead = "01,03,05,00,00,25";

// A read of the logging cycle: the item it serves and the rows it holds for.
struct TKelvonLogRead
{
    // A pointer to the flag in TLogItemFlags, read with Flags.*Row.Item, so a new logged item
    // needs a row and no new branch.
    bool TLogItemFlags::*Item;
    unsigned Models;
    unsigned Firmwares;
    const char *Read;
};

const TKelvonLogRead KelvonLogReadTable[] = {
    {&TLogItemFlags::LogRealTime, B, AnyFirmware, "01,03,02,00,00,0A"},
    {&TLogItemFlags::LogRealTime, A, AnyFirmware, "01,03,02,00,00,08"},
    {&TLogItemFlags::LogEnergy, B, Old, "01,03,03,00,00,08"},
    {&TLogItemFlags::LogEnergy, B, New, "01,03,03,00,00,10"},
    {&TLogItemFlags::LogEnergy, A, AnyFirmware, "01,03,01,15,00,02"},
};

// Identification follow-ups, by line and firmware.
const TKelvonPageReads KelvonFollowUpTable[] = {
    {{}, B, Old, {"01,03,F2,00,00,09", "01,03,01,00,00,22"}},
    {{}, B, New, {"01,03,F2,00,00,0A", "01,03,01,25,00,01", "01,03,01,00,00,22"}},
    {{}, A, AnyFirmware, {"01,03,F2,00,00,06", "01,03,01,00,00,15"}},
};

// A model that is neither kmA nor kmB gives 0, which matches no mask, not even AnyModel; every
// lookup then comes back empty.
unsigned ModelBit(int Model)
{
    return Model == kmA ? A : Model == kmB ? B : 0u;
}

unsigned FirmwareBit(bool NewFirmware)
{
    return NewFirmware ? New : Old;
}

// Both masks must share a bit with the state. A Kelvon B with old firmware gives B and Old: it
// passes a row of B and AnyFirmware and fails one of B and New.
bool RowHolds(unsigned Models, unsigned Firmwares, const TKelvonScheduleState &State)
{
    return (Models & ModelBit(State.Model)) && (Firmwares & FirmwareBit(State.NewFirmware));
}

QStringList ReadTexts(const QVector<const char *> &Reads)
{
    QStringList Texts;
    for (const char *Read : Reads)
        Texts << QLatin1String(Read);
    return Texts;
}

}  // namespace

// One row serves both data-log pages. qkRealTimeMetering has no row here, so its one-shot list is
// empty and its values come from KelvonPollTable alone.
const QVector<TKelvonPageReads> KelvonPageQueryTable = {
    {{qkDeviceInformation}, B, Old, {KelvonIdentRead, "01,03,F0,40,00,10", "01,03,F2,00,00,09"}},
    {{qkDeviceInformation}, B, New, {KelvonIdentRead, "01,03,F0,40,00,10", "01,03,F2,00,00,0A"}},
    {{qkDeviceInformation}, A, AnyFirmware, {KelvonIdentRead, "01,03,F2,00,00,06"}},
    {{qkGeneralSettings}, B, Old, {"01,03,01,00,00,22"}},
    {{qkGeneralSettings}, B, New, {"01,03,01,00,00,22", "01,03,01,25,00,01"}},
    {{qkGeneralSettings}, A, AnyFirmware, {"01,03,01,00,00,15", "01,03,01,17,00,02"}},
    {{qkDataLog, qkDataLogSettings}, AnyModel, AnyFirmware, {KelvonDataLogSettingsRead}},
};

// The count at 0x0200 differs by row: 0x0E = 14 words for a new B, 0x0A = 10 for an old B, 8 for
// an A. The capture takes the power from a word position that fits these layouts, so change the
// two together.
const QVector<TKelvonPageReads> KelvonPollTable = {
    {{qkRealTimeMetering}, B, New,
     {"01,03,02,00,00,0E", KelvonCoilsRead, "01,02,00,00,00,02", "01,03,03,00,00,10",
      "01,03,04,00,00,0F", "01,03,04,60,00,0F"}},
    {{qkRealTimeMetering}, B, Old,
     {"01,03,02,00,00,0A", KelvonCoilsRead, "01,02,00,00,00,02", "01,03,03,00,00,08"}},
    {{qkRealTimeMetering}, A, AnyFirmware,
     {"01,03,02,00,00,08", KelvonCoilsRead, "01,02,00,00,00,04", "01,03,01,15,00,02"}},
    {{qkDeviceInformation}, B, New, {"01,03,02,80,00,04", "01,03,02,84,00,06"}},
    {{qkDeviceInformation}, B, Old, {"01,03,02,80,00,04"}},
    {{qkDataLog}, AnyModel, AnyFirmware, {"01,03,07,00,00,10"}},
};

QStringList KelvonScheduledReads(const QVector<TKelvonPageReads> &Table, int Page,
                                 const TKelvonScheduleState &State)
{
    // The memo gets the table's address, not its contents, so Table has to be one of the lasting
    // tables and not a temporary.
    thread_local TScheduledReadsMemo<TKelvonScheduleState> Memo;
    return Memo.Reads(&Table, Page, State, [&]() -> QStringList {
        for (const TKelvonPageReads &Row : Table)
            if (Row.Pages.contains(Page) && RowHolds(Row.Models, Row.Firmwares, State))
                return ReadTexts(Row.Reads);
        return {};
    });
}

// Pages is empty in the follow-up rows and is not looked at; line and firmware alone choose.
QStringList KelvonFollowUpReads(const TKelvonScheduleState &State)
{
    for (const TKelvonPageReads &Row : KelvonFollowUpTable)
        if (RowHolds(Row.Models, Row.Firmwares, State))
            return ReadTexts(Row.Reads);
    return {};
}

QStringList KelvonLogQueries(const TLogItemFlags &Flags, const TKelvonScheduleState &State)
{
    QStringList Reads;
    // Unlike the page lookups, this doesn't stop at the first row that holds: a Kelvon A with both
    // items on gets its LogRealTime read and then its LogEnergy read, in table order.
    for (const TKelvonLogRead &Row : KelvonLogReadTable)
        if (Flags.*Row.Item && RowHolds(Row.Models, Row.Firmwares, State))
            Reads << QLatin1String(Row.Read);
    return Reads;
}

QString KelvonClockSetQuery(const QDateTime &Now)
{
    const QDate Day = Now.date();
    const QTime Time = Now.time();
    // The last pair of the prefix, 0C, is the byte count: 6 registers of 2 bytes make 12. Adding
    // or dropping a field means changing both this pair and the 00,06 before it.
    return QStringLiteral("01,10,02,84,00,06,0C") + FormatHexWord(quint16(Day.year()))
        + FormatHexWord(quint16(Day.month())) + FormatHexWord(quint16(Day.day()))
        + FormatHexWord(quint16(Time.hour())) + FormatHexWord(quint16(Time.minute()))
        + FormatHexWord(quint16(Time.second()));
}
