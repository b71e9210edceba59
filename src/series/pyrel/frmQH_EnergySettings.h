#pragma once

#include "series/pyrel/PyrelSettingsPage.h"

#include <QStringList>

#include <span>

// Settings > Energy of every Pyrel model: energy type and VA method, the energy freeze mode,
// time of use with its monthly billing and register reset modes, and four commands: freeze the
// energy now, reset the real-time energy, restore the TOU schedules to their defaults, reset the
// TOU registers now. A Pyrel B or C has no freezing and no time of use.
class TFrameQH_EnergySettings : public TPyrelSettingsPage
{
    Q_OBJECT
public:
    explicit TFrameQH_EnergySettings(TFormDeviceUI *AView);

    void LoadSettings() override;
    void StoreSettings() override;

    void ButtonEnergyFreezeClick();
    void ButtonRTEnergyClearClick();
    void ButtonTimeEnergyZoneSettingsDefaultClick();
    void ButtonTimeEnergyClearClick();
    void ButtonSetEnergySettingsClick();

    static std::span<const TFieldBinding> Bindings();
    static std::span<const TPyrelRadioPair> RadioPairs();

    // The commands' requests: each freezes or resets at once, whatever mode the page shows.
    static QStringList EnergyFreezeRequests();
    static QStringList RTEnergyClearRequests();
    static QStringList TimeEnergyZoneDefaultRequests();
    static QStringList TimeEnergyClearRequests();

private:
    void AddFreezeGroup(QGridLayout *Grid);
    void AddTimeEnergyGroup(QGridLayout *Grid);
};
