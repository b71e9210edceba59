#pragma once

#include "tou/HolidayCodeDialog.h"

// The holiday-code dialog of a Varnik meter: the rules of the Varnik settings image.
class TFormQBT_TOUHolidayCodeDefination : public THolidayCodeDialog
{
    Q_OBJECT
public:
    // Page: the ten-year holiday page that opens the dialog and owns it.
    explicit TFormQBT_TOUHolidayCodeDefination(QWidget *Page);
};
