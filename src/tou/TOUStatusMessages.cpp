/*
 * Turns the meter's fault word into one text by looking its bits up in a fixed table, which is
 * also handed out as a span over static storage.
 */
#include "tou/TOUStatusMessages.h"

namespace {

const TTOUStatusMessage Messages[] = {
    {0, "Tariff Number is error."},
    {1, "Setting status of Segment Number is error."},
    {2, "Setting status of Schedule Number is error."},
    {3, "Setting status of Season Number is error."},
    {4, "Setting status of month,day and TOU Seasons is error."},
    {5, "Setting status of Holiday Number is error."},
    {6, "Setting format of Holidays is error."},
    {8, "Tariff status of TOU Schedules is error."},
    {9, "Time status of schedule table is error."},
    {10, "Time quantum of schedule table is error."},
    {11, "Setting status of Weekend Schedule is error."},
    {12, "Weekend Setting Number is error."},
};

}  // namespace

std::span<const TTOUStatusMessage> TOUStatusMessageTable()
{
    return Messages;
}

QString TOUStatusMessage(quint16 Word)
{
    // Table order decides which fault wins: 0x0006 has bits 1 and 2 set and gives the Segment
    // Number message, while 0x0080 matches no row.
    for (const TTOUStatusMessage &Row : Messages) {
        if (Word & (1u << Row.Bit))
            return QLatin1String(Row.Message);
    }
    return QString();
}
