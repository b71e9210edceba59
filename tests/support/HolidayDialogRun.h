#pragma once

// Drives the holiday-code dialog of a ten-year holiday page as the user would: ticks the box
// that enables "Make Holiday Settings(10 Year)", clicks it, and runs Body as the dialog's modal
// run (through the page's ExecDialog, so no nested event loop is entered). The answer is the
// dialog's result, Rejected (0) when the body did not close it.
#include "tou/HolidayCodeDialog.h"
#include "tou/TOUHolidaySettingsPage.h"

#include <QCheckBox>
#include <QPointer>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>

inline int RunHolidayCodeDialog(TTOUHolidaySettingsPage *Page,
                                const std::function<void(THolidayCodeDialog &Dialog)> &Body)
{
    int Result = -1;
    Page->ExecDialog = [&](QDialog &Dialog) {
        const QPointer<THolidayCodeDialog> Holiday = qobject_cast<THolidayCodeDialog *>(&Dialog);
        EXPECT_FALSE(Holiday.isNull());
        if (Holiday)
            Body(*Holiday);
        Result = Holiday ? Holiday->result() : int(QDialog::Rejected);   // the page may have gone
        return Result;
    };
    Page->findChild<QCheckBox *>(QStringLiteral("CheckHoliSetEnable"))->setChecked(true);
    Page->findChild<QPushButton *>(QStringLiteral("ButtonHolidaySetting"))->click();
    return Result;
}

// A control of the dialog by name.
template <class T = QWidget>
T *DialogControl(const THolidayCodeDialog &Dialog, const QString &Name)
{
    return Dialog.findChild<T *>(Name);
}
