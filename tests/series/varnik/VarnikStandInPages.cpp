#include "VarnikStandInPages.h"

#include "series/varnik/VarnikIOModuleStates.h"
#include "series/varnik/VarnikLinkState.h"
#include "series/varnik/VarnikPageFactory.h"
#include "series/varnik/frmVarnikForm.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <cstring>

namespace StandIn {

namespace {

bool NamesClass(const char *ClassNames, const char *ClassName)
{
    return QByteArray(ClassNames).split(' ').contains(QByteArray(ClassName));
}

void AddRuleControls(QStringList &Names, std::span<const TPageControlRule> Rules,
                     const char *ClassName)
{
    for (const TPageControlRule &Row : Rules) {
        if (NamesClass(Row.PageClasses, ClassName))
            Names << QString::fromLatin1(Row.Controls).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
}

QWidget *NewControl(const QString &Name, QWidget *Parent)
{
    QWidget *Control;
    if (Name.startsWith(QLatin1String("Button")) || Name.startsWith(QLatin1String("Speed")))
        Control = new QPushButton(Name, Parent);
    else if (Name.startsWith(QLatin1String("Panel")))
        Control = new QFrame(Parent);
    else if (Name.startsWith(QLatin1String("Combo")))
        Control = new QComboBox(Parent);
    else if (Name.startsWith(QLatin1String("Edit")))
        Control = new QLineEdit(Parent);
    else
        Control = new QLabel(Parent);
    Control->setObjectName(Name);
    return Control;
}

template <class TPage>
TStandInPage *New(TFormDeviceUI *View)
{
    return new TPage(View);
}

struct TStandInRow
{
    const char *ClassName;
    TStandInPage *(*Create)(TFormDeviceUI *View);
};

#define STAND_IN(Class) {#Class, &New<Class>}
const TStandInRow StandIns[] = {
    STAND_IN(TFrameQB_Base), STAND_IN(TFrameQB_Energy), STAND_IN(TFrameQBT_SumTimeEnergy),
    STAND_IN(TFrameQBT_UltimoTimeEnergy), STAND_IN(TFrameQB_THD_total), STAND_IN(TFrameQB_THD_V),
    STAND_IN(TFrameQB_THD_I), STAND_IN(TFrameQB_PhaseSequence), STAND_IN(TFrameQB_PhaseAngle),
    STAND_IN(TFrameQB_IOModules1), STAND_IN(TFrameQB_IOModules2), STAND_IN(TFrameQB_MaxMin),
    STAND_IN(TFrameQB_SOE), STAND_IN(TFrameQB_Alarm), STAND_IN(TFrameQBG_DataLog),
    STAND_IN(TFrameQB_SystemStatus), STAND_IN(TFrameQB_MeterInfo),
    STAND_IN(TFrameQB_BaseSettings), STAND_IN(TFrameQBG_BaseSettings),
    STAND_IN(TFrameQBN_BaseSettings), STAND_IN(TFrameQB_IOModules1Settings),
    STAND_IN(TFrameQB_IOModules2Settings), STAND_IN(TFrameQB_AlarmSettings),
    STAND_IN(TFrameQB_NetModuleSettings), STAND_IN(TFrameQB_NetModuleSettings2),
    STAND_IN(TFrameQBG_DataLog1Settings), STAND_IN(TFrameQBG_DataLog2Settings),
    STAND_IN(TFrameQBG_DataLog3Settings), STAND_IN(TFrameQBT_TOUSettings),
    STAND_IN(TFrameQBT_TOUHolidaySettings), STAND_IN(TFrameQB_PulseInputSettings),
    STAND_IN(TFrameQB_AnalogInputSettings), STAND_IN(TFrameQBV_Waveform),
    STAND_IN(TFrameQBV_EventLog), STAND_IN(TFrameQBV_WaveSettings),
    STAND_IN(TFrameQBN_BACnetModuleSettings),
};
#undef STAND_IN

}  // namespace

QStringList VarnikControlNames(const char *ClassName)
{
    QStringList Names;
    for (const auto &Rules : {VarnikLinkStateRules(), VarnikConnectionRules(), VarnikIOModules1Rules(),
                              VarnikIOModules2Rules(), VarnikModuleTypeRules(), VarnikWiringRules()})
        AddRuleControls(Names, Rules, ClassName);
    for (const TVarnikRelay &Relay : VarnikRelays()) {
        if (std::strcmp(Relay.PageClass, ClassName) == 0)
            Names << QLatin1String(Relay.Button) << QLatin1String(Relay.Label);
    }
    for (const TVarnikInputGroup &Group : VarnikInputGroups()) {
        if (std::strcmp(Group.PageClass, ClassName) != 0)
            continue;
        for (int Input = 1; Input <= Group.Count; ++Input)
            Names << QLatin1String(Group.LabelPrefix) + QString::number(Input);
    }
    Names.removeDuplicates();
    return Names;
}

void TStandInPage::AddControls(const QStringList &Extra)
{
    auto *Bottom = new QFrame(this);
    Bottom->setObjectName(QStringLiteral("PanelButtom"));
    Bottom->setFixedSize(765, 0);
    const QString ClassName = QString::fromLatin1(metaObject()->className()).section(QLatin1String("::"), -1);
    for (const QString &Name : VarnikControlNames(ClassName.toLatin1().constData()) + Extra) {
        if (!findChild<QWidget *>(Name))
            NewControl(Name, this);
    }
}

TStandInPage *NewStandInPage(const char *ClassName, TFormVarnik *View)
{
    if (!ClassName)
        return nullptr;
    for (const TStandInRow &Row : StandIns) {
        if (std::strcmp(Row.ClassName, ClassName) != 0)
            continue;
        TStandInPage *Page = Row.Create(View);
        QStringList Extra;
        if (std::strcmp(ClassName, "TFrameQBG_DataLog") == 0)
            Extra << QStringLiteral("ButtonStopReading");
        Page->AddControls(Extra);
        ConnectVarnikRelayButtons(View, Page);
        return Page;
    }
    return nullptr;
}

QWidget *TVarnikView::CreatePage(int PageIndex)
{
    return NewStandInPage(VarnikPageClassName(PageIndex, Owner()->FirmwareText, Owner()->SubType),
                          this);
}

}  // namespace StandIn
