/*
 * Turns the time-of-use and holiday settings into queued meter commands. Both writers fill an
 * encoder from the form's settings, take the write requests from it, and queue the reads of the
 * tables behind them. The encoding steps are static and work on the encoder they are given, so
 * they can run without queueing anything.
 */
#include "series/varnik/VarnikTOUWriters.h"

#include "series/varnik/VarnikRegisterEncoder.h"
#include "series/varnik/frmVarnikForm.h"
#include "tou/TOUWriterRows.h"

namespace {

// A Varnik meter's time-of-use table is also read back at 0x7184 (7 registers), before the
// daylight-saving block.
const quint16 ExtraTOURead = 0x7184;
const int ExtraTOUReadWords = 7;
// Written before the holiday tables (0x1039 := 1); its acknowledgement holds polling while the
// meter takes them.
const QString HolidayTablesCommand = QStringLiteral("01,10,10,39,00,01,02,00,01");

}  // namespace

TFormVarnikForm &TVarnikTOUWriters::Form()
{
    return static_cast<TFormVarnikForm &>(*this);
}

void TVarnikTOUWriters::WriteTOUSettings()
{
    TFormVarnikForm &F = Form();
    TVarnikRegisterEncoder Encoder(F.Settings, F);
    EncodeTOU(Encoder);
    QStringList Reads = TOUWriterRows::TOUSettingsReads(VarnikTOUBlocks);
    // Inserting at size - 1 puts this read just before the last one. It relies on the shared list
    // being non-empty and ending with the daylight-saving read.
    Reads.insert(Reads.size() - 1, VarnikReadRequest(ExtraTOURead, ExtraTOUReadWords));
    F.WriteQueue() << TOUWriterRows::TOUSettingsWrites(Encoder, VarnikTOUBlocks) << Reads;
}

void TVarnikTOUWriters::EncodeTOU(TVarnikRegisterEncoder &Encoder)
{
    TOUWriterRows::EncodeTOUSettings(Encoder, VarnikTOUBlocks);
}

bool TVarnikTOUWriters::WriteTOUHolidaySettings()
{
    TFormVarnikForm &F = Form();
    // Asked before encoding, so a refusal leaves the queue as it was.
    if (!TOUWriterRows::HolidayYearRangeFits(F.Settings))
        return false;
    TVarnikRegisterEncoder Encoder(F.Settings, F);
    EncodeHolidays(Encoder);
    // Order matters: the command comes first, then the writes of both tables, then their reads. A
    // read queued ahead of its write would bring back the old values.
    F.WriteQueue() << HolidayTablesCommand
                   << TOUWriterRows::TenYearHolidayWrites(Encoder, VarnikTOUBlocks)
                   << TOUWriterRows::HolidayCodeWrites(Encoder, VarnikTOUBlocks)
                   << TOUWriterRows::TenYearHolidayReads(VarnikTOUBlocks)
                   << TOUWriterRows::HolidayCodeReads(VarnikTOUBlocks);
    return true;
}

void TVarnikTOUWriters::EncodeHolidays(TVarnikRegisterEncoder &Encoder)
{
    TOUWriterRows::EncodeTenYearHolidays(Encoder, VarnikTOUBlocks);
    TOUWriterRows::EncodeHolidayCodes(Encoder, VarnikTOUBlocks);
}
