#pragma once

// Stand-ins of the Tesmo page classes for the view tests (StandInPage.h): each holds every
// control the view's tables name for its class and the state labels the view writes. A view of
// the class TTesmoView makes them for every page index, whatever pages the program builds.

#include "StandInPage.h"

#include "series/tesmo/frmTesmo.h"

namespace StandIn {

// Every name of a control the view's tables give for the class.
QStringList TesmoControlNames(const char *ClassName);

// The classes with a stand-in, and a stand-in of the named class with its controls (nullptr for
// a class without one).
QStringList TesmoStandInClasses();
TStandInPage *NewTesmoStandInPage(const char *ClassName, TFormTesmo *View);

// The Tesmo view with stand-ins for its pages.
class TTesmoView : public TFormTesmo
{
    Q_OBJECT
public:
    using TFormTesmo::TFormTesmo;
    QWidget *CreatePage(int PageIndex) override;
};

// clang-format off
class TFrameQF_Base : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQC_Base : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQD_Base : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQC_DIDO : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQC_RTEnergy : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQC_SumTimeEnergy : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQC_UltimoTimeEnergy : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQF3_SumTimeEnergy : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQF3_UltimoTimeEnergy : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQC_MaxMin : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQC_SOE : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQF_MeterInfo : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQC_MeterInfo : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQF3_MeterInfo : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQF_BaseSettings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQC_BaseSettings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQF3_BaseSettings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQD_BaseSettings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQF_OutputSettings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQC_OutputSettings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQF3_OutputSettings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQC_TOUSettings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQC_TOUHolidaySettings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQC_PulseInputSettings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQF_EnergyTHD : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQF_THD_V : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQFN_THD_V : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQF3_THD_V : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQF_THD_I : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQFN_THD_I : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQF3_THD_I : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQFN_NetModuleSettings : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQFN_NetModuleSettings2 : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQF3_TouDemand : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQF3_THD_total : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQF3_Alarm : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQF3_PQEvent : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQF3_PhaseSequence : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
class TFrameQF3_PhaseAngle : public TStandInPage { Q_OBJECT public: using TStandInPage::TStandInPage; };
// clang-format on

}  // namespace StandIn
