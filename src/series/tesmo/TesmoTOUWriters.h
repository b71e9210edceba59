#pragma once

class TFormTesmoForm;

// The writers of the time-of-use table and of the ten-year holidays with the holiday codes, at
// the blocks of the meter's register map, appended to the form's WriteQueue. Every field is
// converted before the first request is queued: a field that does not convert raises EConvertError naming it and nothing is queued.
// Part of the Tesmo device-logic form.
class TTesmoTOUWriters
{
public:
    // The general block, seasons, fourteen schedules, holidays and daylight saving, then their
    // read-backs.
    void WriteTOUSettings();
    // The header and ten year blocks, the two holiday-code frames (function 0x6A), then their
    // read-backs; a year range wider than ten years is refused with a message and false.
    bool WriteTOUHolidaySettings();

private:
    TFormTesmoForm &Form();
};
