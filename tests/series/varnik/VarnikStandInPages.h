#pragma once

// Stand-ins of the Varnik page classes for the view tests (StandInPage.h): each holds every
// control the view's tables name for its class, the relay buttons connected as the I/O module
// pages connect them. A view of the class TVarnikView makes them for every page index, whatever
// pages the program builds.

#include "series/varnik/frmVarnik.h"
#include "StandInPage.h"

#include <QStringList>

namespace StandIn {

// Every name of a control the view's tables give for the class.
QStringList VarnikControlNames(const char *ClassName);

// A stand-in of the named class with its controls; nullptr for a class without a stand-in.
TStandInPage *NewStandInPage(const char *ClassName, TFormVarnik *View);

// The Varnik view with stand-ins for its pages.
class TVarnikView : public TFormVarnik
{
    Q_OBJECT
public:
    using TFormVarnik::TFormVarnik;
    QWidget *CreatePage(int PageIndex) override;
};

// clang-format off
class TFrameQB_Base : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQB_Energy : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQBT_SumTimeEnergy : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQBT_UltimoTimeEnergy : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQB_THD_total : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQB_THD_V : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQB_THD_I : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQB_PhaseSequence : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQB_PhaseAngle : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQB_IOModules1 : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQB_IOModules2 : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQB_MaxMin : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQB_SOE : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQB_Alarm : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQBG_DataLog : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQB_SystemStatus : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQB_MeterInfo : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQB_BaseSettings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQBG_BaseSettings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQBN_BaseSettings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQB_IOModules1Settings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQB_IOModules2Settings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQB_AlarmSettings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQB_NetModuleSettings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQB_NetModuleSettings2 : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQBG_DataLog1Settings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQBG_DataLog2Settings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQBG_DataLog3Settings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQBT_TOUSettings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQBT_TOUHolidaySettings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQB_PulseInputSettings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQB_AnalogInputSettings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQBV_Waveform : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQBV_EventLog : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQBV_WaveSettings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQBN_BACnetModuleSettings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
// clang-format on

}  // namespace StandIn
