#pragma once

#include "shell/device/SettingsPage.h"
#include "tou/HolidayCodeDialog.h"

#include <QPointer>

#include <functional>
#include <stdexcept>


// What a series gives the ten-year holiday page: the settings image it edits, the device
// logic's writer of the ten-year tables and holiday codes, and its holiday-code dialog.
struct TTOUHolidaySettingsSeries
{
    TSettingsImage *Image = nullptr;
    std::function<void()> WriteTOUHolidaySettings;   // refuses a range of more than ten years
    std::function<THolidayCodeDialog *(QWidget *Page)> NewHolidayCodeDialog;
};

// Settings > Ten Years Holiday (Varnik) and TOU Holiday (Tesmo): the ten-year holiday tables, a
// first and last year and ten years of thirty holidays, edited on the page or generated from
// the holiday rules by the holiday-code dialog ("Make Holiday Settings(10 Year)"), and sent with
// the rules by "Update Device". The page holds no data of its own besides the open dialog: its
// controls are the working copy of the record, filled by LoadSettings and copied back by
// StoreSettings, which also load and store the dialog while it is open.
class TTOUHolidaySettingsPage : public TSettingsPage
{
    Q_OBJECT
public:
    void LoadSettings() override;
    void StoreSettings() override;

    // "Update Device": the gate, the question, StoreSettings, the series' writer.
    void ButtonSetTOUHolidaySettingClick();
    // "Make Holiday Settings(10 Year)": the holiday-code dialog, modally (through ExecDialog).
    void ButtonHolidaySettingClick();
    // The box enables "Make Holiday Settings(10 Year)" at once and records that in the image.
    void CheckHoliSetEnableClick();

    // The dialog while it is shown from this page, else nullptr: cleared as soon as its run
    // ends, though the dialog itself goes only after the current event.
    THolidayCodeDialog *HolidayCodeDialog() const { return FHolidayCodeDialog; }

protected:
    TTOUHolidaySettingsPage(TFormDeviceUI *AView, TTOUHolidaySettingsSeries Series);

    // The view as the series' view class; another view is a program error.
    template <class TView>
    static TFormDeviceUI *SeriesView(TFormDeviceUI *AView)
    {
        if (!qobject_cast<TView *>(AView))
            throw std::logic_error("a ten-year holiday page on a view of another series");
        return AView;
    }

private:
    void BuildPage();

    TTOUHolidaySettingsSeries FSeries;
    QPointer<THolidayCodeDialog> FHolidayCodeDialog;
};
