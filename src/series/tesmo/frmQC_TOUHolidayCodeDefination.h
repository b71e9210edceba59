#pragma once

#include "tou/HolidayCodeDialog.h"

// The holiday-code dialog of a Tesmo meter: the rules of the Tesmo settings image.
class TFormQC_TOUHolidayCodeDefination : public THolidayCodeDialog
{
    Q_OBJECT
public:
    // Page: the ten-year holiday page that opens the dialog and owns it.
    explicit TFormQC_TOUHolidayCodeDefination(QWidget *Page);
};
