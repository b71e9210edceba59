#pragma once

#include "tou/TOUBlockMap.h"

#include <QStringList>

class TRegisterEncoder;
class TSettingsImage;

// The writer rows of the time-of-use records: how the fields of a settings image become the
// words of the meter's blocks at the map's registers, and the write and read-back requests of
// those blocks in the order the meter takes them. The series' writers add what is their own
// (a command before, a read between) and queue the lot only once everything has encoded: a
// field that does not convert raises EConvertError naming the field. The encodings also check a
// device settings file's values with an import encoder (TRegisterEncoder::ForImport).
namespace TOUWriterRows {

// The general block alone: counts, enable, restore flag, billing mode and billing time.
void EncodeTOUGeneral(TRegisterEncoder &Encoder, const TTOUBlockMap &Map);
// Restore to defaults: the general block of Image written, then the general block, daylight
// saving (when the series reads it back), seasons, schedules and holidays read. A field that does
// not convert raises EConvertError naming it.
QStringList TOURestoreRequests(const TSettingsImage &Image, const TTOUBlockMap &Map,
                               bool ReadsDaylightSaving);

// Time-of-use table: the general block with the billing time, seasons, fourteen schedules,
// holidays 1-15 and 16-30, daylight saving.
void EncodeTOUSettings(TRegisterEncoder &Encoder, const TTOUBlockMap &Map);
QStringList TOUSettingsWrites(const TRegisterEncoder &Encoder, const TTOUBlockMap &Map);
QStringList TOUSettingsReads(const TTOUBlockMap &Map);

// The ten-year holiday range (first to last year) fits the ten year blocks; otherwise the user
// is told "The scope of Holiday-setting is more than 10!" and the answer is false. A year that
// is no integer raises EConvertError naming the field.
bool HolidayYearRangeFits(const TSettingsImage &Image);
// The same test without a message: the last year is 0..9 years after the first.
bool HolidayYearSpanFits(const TSettingsImage &Image);
// A device settings file's check: raises EConvertError naming "HolidayEndYear" when both years
// are numbers and their span does not fit.
void CheckHolidayYearSpan(const TSettingsImage &Image);

// Ten-year holidays: the header, then the ten years of thirty holidays, year and count.
void EncodeTenYearHolidays(TRegisterEncoder &Encoder, const TTOUBlockMap &Map);
QStringList TenYearHolidayWrites(const TRegisterEncoder &Encoder, const TTOUBlockMap &Map);
QStringList TenYearHolidayReads(const TTOUBlockMap &Map);

// Holiday codes: fifty (month, day), (year - 2000, code) pairs from their "MM/DD/YYYY" dates,
// and fifty schedules; written with the meter's own function 0x6A.
void EncodeHolidayCodes(TRegisterEncoder &Encoder, const TTOUBlockMap &Map);
QStringList HolidayCodeWrites(const TRegisterEncoder &Encoder, const TTOUBlockMap &Map);
QStringList HolidayCodeReads(const TTOUBlockMap &Map);

}  // namespace TOUWriterRows
