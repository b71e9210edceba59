#pragma once

class TFormVarnikForm;

// The writers of the time-of-use settings and of the ten-year holiday and holiday-code tables.
// They convert every field before the first request is queued; a field that does not convert
// raises EConvertError, and a holiday year range wider than ten years is refused with its
// message. Part of the Varnik device-logic form.
class TVarnikTOUWriters
{
public:
    void WriteTOUSettings();
    void WriteTOUHolidaySettings();

private:
    TFormVarnikForm &Form();
};
