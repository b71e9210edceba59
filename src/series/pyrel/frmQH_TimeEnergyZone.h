#pragma once

#include "series/pyrel/PyrelSettingsPage.h"

#include <span>

// Settings > TOU Schedules of the Pyrel A and D: four schedules, each with its period of the
// year (month, day and time from and to) and eight sections of the day with their tariffs. The
// page checks neither the order nor the overlap of periods and sections.
class TFrameQH_TimeEnergyZone : public TPyrelSettingsPage
{
    Q_OBJECT
public:
    explicit TFrameQH_TimeEnergyZone(TFormDeviceUI *AView);

    void LoadSettings() override;
    void StoreSettings() override;

    void ButtonSetTimeEnergyZoneClick();

    // The 156 controls and their fields, schedule by schedule in the image's order.
    static std::span<const TFieldBinding> Bindings();

private:
    void AddSchedule(QGridLayout *Grid, int Schedule);
};
