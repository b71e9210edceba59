/*
 * Builds a page of readings for one set of I/O modules: the constructor makes three panels, each
 * with a titled group whose rows come from a table of channel counts per module type. The controls
 * are found again by object name, so the names composed here are the link to the code that fills
 * the labels and switches the relays. The relay buttons are connected in a separate step, which
 * has to wait until construction is over.
 */
#include "series/varnik/VarnikIOModulesPage.h"

#include "series/varnik/VarnikIOModuleStates.h"
#include "series/varnik/frmVarnik.h"
#include "shell/controls/PageLayout.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

using namespace PageLayout;

namespace {

// What a module of each type has.
struct TModuleLayout
{
    int Relays;
    int AnalogOutputs;
    int Inputs;
    int AnalogInputs;
};

// Indexed by module type minus one, so a new type needs a row here as well as a longer loop in the
// constructor.
const TModuleLayout Layouts[3] = {{2, 0, 6, 0}, {0, 2, 4, 0}, {2, 0, 4, 2}};

// "LabelM21_" + Item for the module of Type in Set.
QString ControlName(const char *Stem, int Type, int Set, const QString &Item)
{
    // The type digit comes before the set digit: stem "SpeedM", type 3, set 2 and item "RO1" give
    // "SpeedM32_RO1", the spelling the rules in VarnikLinkState.cpp use.
    return QLatin1String(Stem) + QString::number(Type) + QString::number(Set) + QLatin1Char('_') + Item;
}

QLabel *AddRow(QGroupBox *Group, int Row, const QString &Caption, const QString &Name)
{
    // The cast yields null unless the group already has a grid layout, so AddModule creates the
    // grid before it adds the first row.
    auto *Grid = qobject_cast<QGridLayout *>(Group->layout());
    auto *Value = new QLabel(Group);
    Value->setObjectName(Name);
    Value->setMinimumWidth(80);
    Grid->addWidget(new QLabel(Caption, Group), Row, 0);
    Grid->addWidget(Value, Row, 1);
    return Value;
}

}  // namespace

TVarnikIOModulesPage::TVarnikIOModulesPage(TFormDeviceUI *AView, const TNames &Names)
    : TPageFrame(AView)
{
    for (int Type = 1; Type <= 3; ++Type)
        AddModule(Names, Type);
    AddPanelButtom(this);
    FinishCreate({Names.GroupBoxes[0], Names.GroupBoxes[1], Names.GroupBoxes[2], Names.Panels[0],
                  Names.Panels[1], Names.Panels[2]});
}

// Once the object is of its page class: the relays are found by it.
void TVarnikIOModulesPage::ConnectRelayButtons()
{
    ConnectVarnikRelayButtons(qobject_cast<TFormVarnik *>(View()), this);
}

QGroupBox *TVarnikIOModulesPage::AddModule(const TNames &Names, int Type)
{
    QFrame *Panel = AddPanel(this, Names.Panels[Type - 1]);
    auto *Group = new QGroupBox(QStringLiteral("Pluvex-IO%1%2").arg(Type).arg(Names.Set), Panel);
    Group->setObjectName(QLatin1String(Names.GroupBoxes[Type - 1]));
    auto *Grid = new QGridLayout(Group);
    GridOf(Panel)->addWidget(Group, FirstRow(Panel), 0);

    const TModuleLayout &Layout = Layouts[Type - 1];
    int Row = 0;
    for (int Relay = 1; Relay <= Layout.Relays; ++Relay) {
        const QString Item = QStringLiteral("RO%1").arg(Relay);
        AddRow(Group, Row, QStringLiteral("Relay %1:").arg(Relay), ControlName("LabelM", Type, Names.Set, Item));
        auto *Control = new QPushButton(QStringLiteral("Control"), Group);
        Control->setObjectName(ControlName("SpeedM", Type, Names.Set, Item));
        // Row advances only here, because the button shares the row AddRow has just filled: on
        // type 1 the relays take rows 0 and 1, and the first digital input lands in row 2.
        Grid->addWidget(Control, Row++, 2, Qt::AlignLeft);
    }
    for (int Output = 1; Output <= Layout.AnalogOutputs; ++Output)
        AddRow(Group, Row++, QStringLiteral("AO %1:").arg(Output),
               ControlName("LabelM", Type, Names.Set, QStringLiteral("AO%1").arg(Output)));
    for (int Input = 1; Input <= Layout.Inputs; ++Input)
        AddRow(Group, Row++, QStringLiteral("DI %1:").arg(Input),
               ControlName("LabelM", Type, Names.Set, QStringLiteral("DI%1").arg(Input)));
    for (int Input = 1; Input <= Layout.AnalogInputs; ++Input)
        AddRow(Group, Row++, QStringLiteral("AI %1:").arg(Input),
               ControlName("LabelM", Type, Names.Set, QStringLiteral("AI%1").arg(Input)))
            ->setToolTip(QStringLiteral("Range: 0~4095"));
    // Column 3 stays empty and takes the spare width, which keeps captions, values and buttons
    // together on the left.
    Grid->setColumnStretch(3, 1);
    return Group;
}
