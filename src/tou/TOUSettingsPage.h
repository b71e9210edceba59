#pragma once

#include "shell/device/SettingsPage.h"
#include "tou/TOUBlockMap.h"

#include <QStringList>

#include <functional>
#include <stdexcept>

class TSettingsImage;

// What a series gives the time-of-use settings page: the settings image it edits, the device
// logic's writer of the time-of-use table, and the map of the restore-defaults requests.
struct TTOUSettingsSeries
{
    TSettingsImage *Image = nullptr;                    // the device logic's settings image
    std::function<void()> WriteTOUSettings;             // queues every block and its read-back
    std::function<const TTOUBlockMap &()> RestoreMap;   // the blocks of the meter's firmware
    bool RestoreReadsDaylightSaving = false;            // the restore reads that block back too
};

// Settings > TOU of the Varnik and Tesmo meters: seasons, holidays, fourteen day schedules,
// counts, weekend, monthly billing and daylight saving, edited on the page and sent with
// "Update Device"; "Restore to Defaults" asks the meter to restore its own defaults. The page
// holds no data of its own: its controls are the working copy of the record, filled by
// LoadSettings and copied back by StoreSettings through one field-to-control table. The series'
// classes only say which view they belong to and give their adapter.
class TTOUSettingsPage : public TSettingsPage
{
    Q_OBJECT
public:
    void LoadSettings() override;
    void StoreSettings() override;

    // "Update Device": the gate, the question, StoreSettings, the series' writer.
    void ButtonSetTOUSettingClick();
    // "Restore to Defaults": the gate, its question, then the general block built from the
    // controls (not from the record) with the restore flag, and the read-backs. A text that does
    // not convert is shown and nothing is queued.
    void ButtonResetInitiallizationClick();
    // The restore button follows the box (also when LoadSettings changes it).
    void CheckResetInitializationClick();

    // The requests of a restore from what the controls hold now; raises EConvertError naming
    // the field of a text that does not convert.
    QStringList RestoreRequests() const;

protected:
    TTOUSettingsPage(TFormDeviceUI *AView, TTOUSettingsSeries Series);

    // The view as the series' view class; another view is a program error.
    template <class TView>
    static TFormDeviceUI *SeriesView(TFormDeviceUI *AView)
    {
        if (!qobject_cast<TView *>(AView))
            throw std::logic_error("a time-of-use page on a view of another series");
        return AView;
    }

private:
    void BuildPage();
    // The balance type the radio pair shows; a type it has no button for stays as Image holds it.
    int StoredBalanceType(const TSettingsImage &Image) const;

    TTOUSettingsSeries FSeries;
};
