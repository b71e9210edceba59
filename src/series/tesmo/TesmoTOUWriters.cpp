/*
 * Both writers pick the block map from the firmware generation, encode the whole group through one
 * TRegisterEncoder, and only then touch the WriteQueue. That order matters: a conversion that
 * throws leaves the queue as it was.
 */
#include "series/tesmo/TesmoTOUWriters.h"

#include "series/tesmo/frmTesmoForm.h"
#include "shell/settingsfile/RegisterEncoder.h"
#include "tou/TOUWriterRows.h"

TFormTesmoForm &TTesmoTOUWriters::Form()
{
    // Valid only while this object is the base part of a TFormTesmoForm; on a standalone instance
    // the cast would be undefined behaviour.
    return static_cast<TFormTesmoForm &>(*this);
}

void TTesmoTOUWriters::WriteTOUSettings()
{
    TFormTesmoForm &F = Form();
    const TTOUBlockMap &Map = TesmoTOUBlocks(F.FirmwareGen());
    TRegisterEncoder Encoder(F.Settings, F);
    TOUWriterRows::EncodeTOUSettings(Encoder, Map);
    F.WriteQueue() << TOUWriterRows::TOUSettingsWrites(Encoder, Map)
                   << TOUWriterRows::TOUSettingsReads(Map);
}

bool TTesmoTOUWriters::WriteTOUHolidaySettings()
{
    TFormTesmoForm &F = Form();
    if (!TOUWriterRows::HolidayYearRangeFits(F.Settings))
        return false;
    const TTOUBlockMap &Map = TesmoTOUBlocks(F.FirmwareGen());
    TRegisterEncoder Encoder(F.Settings, F);
    TOUWriterRows::EncodeTenYearHolidays(Encoder, Map);
    TOUWriterRows::EncodeHolidayCodes(Encoder, Map);
    // Holidays and codes are both written before either is read back.
    F.WriteQueue() << TOUWriterRows::TenYearHolidayWrites(Encoder, Map)
                   << TOUWriterRows::HolidayCodeWrites(Encoder, Map)
                   << TOUWriterRows::TenYearHolidayReads(Map)
                   << TOUWriterRows::HolidayCodeReads(Map);
    return true;
}
