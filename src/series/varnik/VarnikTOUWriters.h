#pragma once

class TFormVarnikForm;
class TRegisterEncoder;
using TVarnikRegisterEncoder = TRegisterEncoder;

// The writers of the time-of-use settings and of the ten-year holiday and holiday-code tables.
// They convert every field before the first request is queued; a field that does not convert
// raises EConvertError, and a holiday year range wider than ten years is refused with its
// message, the holiday writer then answering false. Part of the Varnik device-logic form.
class TVarnikTOUWriters
{
public:
    void WriteTOUSettings();
    bool WriteTOUHolidaySettings();

    // The writers' encodings of the time of use and of the holiday tables; the settings file
    // import runs them to check a file's values.
    static void EncodeTOU(TVarnikRegisterEncoder &Encoder);
    static void EncodeHolidays(TVarnikRegisterEncoder &Encoder);

private:
    TFormVarnikForm &Form();
};
