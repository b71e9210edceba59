/*
 * Builds the settings page for one set of three I/O modules and moves values between its controls
 * and the settings image of the device form. Control names are derived from module type and set
 * number, and the slope shading and the radio pairs find their controls again by those names. The
 * constructor lays out the groups and collects the bindings; FinishModulesPage then applies the
 * firmware limits and does the first load, so it has to come after the controls are complete.
 * Loading and storing do nothing without a form. The relay output mode travels apart from the
 * bindings, because its value can match neither of its two buttons.
 */
#include "series/varnik/VarnikIOModulesSettingsPage.h"

#include "platform/RadioGroup.h"
#include "series/varnik/VarnikAlarmItems.h"
#include "series/varnik/VarnikIOKeyRows.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/controls/PageDisplay.h"
#include "shell/controls/PageLayout.h"
#include "shell/controls/SettingsLayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace {

// The analog outputs take their source from the first 30 alarm items.
const int SourceCount = 30;

// One list serves both the AO Type and the AI Type combo boxes, so a change here shows in both.
QStringList AnalogTypes()
{
    return {QStringLiteral("0 ~ 20mA"), QStringLiteral("4 ~ 20mA"), QStringLiteral("0 ~ 5V"),
            QStringLiteral("1 ~ 5V")};
}

// The list index equals the alarm item number, 0 to 29.
QStringList Sources()
{
    QStringList Items;
    for (int Item = 0; Item < SourceCount; ++Item)
        Items << VarnikAlarmItemCaption(Item);
    return Items;
}

// Places the group in the parent's grid and gives it a grid of its own, so that callers can fill
// it through GridOf or nest a further group in it.
QGroupBox *AddSubGroup(QWidget *Parent, const QString &Caption, int Row, int Column, int ColumnSpan = 1)
{
    auto *Group = new QGroupBox(Caption, Parent);
    auto *Grid = new QGridLayout(Group);
    if (Caption.isEmpty()) {   // a row of its own, without a frame
        Group->setFlat(true);
        Grid->setContentsMargins(0, 0, 0, 0);
    }
    PageLayout::GridOf(Parent)->addWidget(Group, Row, Column, 1, ColumnSpan);
    return Group;
}

QLineEdit *AddPlainEdit(QWidget *Group, const QString &Name, const QString &Hint, int Row, int Column)
{
    auto *Edit = new QLineEdit(Group);
    Edit->setObjectName(Name);
    Edit->setToolTip(Hint);
    PageLayout::GridOf(Group)->addWidget(Edit, Row, Column);
    return Edit;
}

QComboBox *AddList(QWidget *Group, const QString &Name, const QStringList &Items, int Row, int Column)
{
    auto *Combo = new QComboBox(Group);
    Combo->setObjectName(Name);
    Combo->addItems(Items);
    // Adding items to an empty combo box selects the first one, so the index is cleared: nothing
    // looks chosen until a load sets a value.
    Combo->setCurrentIndex(-1);
    PageLayout::GridOf(Group)->addWidget(Combo, Row, Column);
    return Combo;
}

// A negative value selects neither button: the image's "none" survives a load and a store.
void LoadRadioPair(int Value, QAbstractButton *First, QAbstractButton *Second)
{
    // If either button is missing, the other one is left as it is.
    if (!First || !Second)
        return;
    if (Value < 0) {
        // Qt does not let setChecked(false) clear the checked button of an auto-exclusive set, so
        // exclusivity is lifted around the call and restored afterwards.
        for (QAbstractButton *Button : {First, Second}) {
            Button->setAutoExclusive(false);
            Button->setChecked(false);
            Button->setAutoExclusive(true);
        }
        return;
    }
    TMeterTextHelpers::SetRadioPair(Value, First, Second);
}

}  // namespace

TVarnikIOModulesSettingsPage::TVarnikIOModulesSettingsPage(TFormDeviceUI *AView, int ASet,
                                                           const char *PanelName)
    : TVarnikSettingsPage(AView), FSet(ASet)
{
    // The Build calls place their groups in FContent, so it has to be set first. Rows 0 to 2 hold
    // module types 1, 2 and 3, and row 3 the button.
    FContent = AddContent(PanelName);
    BuildRelayModule(1, 6, 0);
    BuildAnalogOutputModule(1);
    BuildRelayModule(3, 4, 2);
    auto *Update = new QPushButton(QStringLiteral("Update Device"), FContent->parentWidget());
    Update->setObjectName(QStringLiteral("ButtonSetIOModules%1Settings").arg(FSet));
    FContent->addWidget(Update, 3, 0, Qt::AlignRight);
    connect(Update, &QPushButton::clicked, this, &TVarnikIOModulesSettingsPage::UpdateDeviceClick);
    AddBindings();
}

QString TVarnikIOModulesSettingsPage::Name(const char *Pattern, int Module) const
{
    // Type and set are joined as text, not added, and replace %1 together: "EditM%1_DIPulseConst"
    // with module 3 on set 2 becomes "EditM32_DIPulseConst".
    return QString::fromLatin1(Pattern).arg(QString::number(Module) + QString::number(FSet));
}

QAbstractButton *TVarnikIOModulesSettingsPage::Button(const QString &ObjectName) const
{
    // Gives null when the page has no button of that name; LoadRadioPair checks for this.
    return findChild<QAbstractButton *>(ObjectName);
}

// Fills row 0 of the module's group with one type choice per input, and column 0 of row 1 with a
// single pulse constant for the whole module. Columns 1 and 2 of row 1 stay free for the output
// type and mode that the callers add.
void TVarnikIOModulesSettingsPage::BuildDigitalInputs(QGroupBox *Group, int Module, int Inputs)
{
    auto *Types = AddSubGroup(Group, QString(), 0, 0, 3);
    for (int Input = 1; Input <= Inputs; ++Input) {
        auto *Radio = new TRadioGroup(QStringLiteral("DI %1 Type").arg(Input),
                                      {QStringLiteral("State"), QStringLiteral("Counter")}, Types, 2);
        // Inputs count from 1 in the name but from 0 in the grid: input 3 of IO11 is
        // "RadioGroupM11_DI3Type" in column 2.
        Radio->setObjectName(Name("RadioGroupM%1_DI", Module) + QString::number(Input)
                             + QStringLiteral("Type"));
        PageLayout::GridOf(Types)->addWidget(Radio, 0, Input - 1);
    }
    auto *Pulse = AddSubGroup(Group, QStringLiteral("DI Pulse Const"), 1, 0);
    SettingsLayout::AddLabel(Pulse, QStringLiteral("Pulse = 1"), 0, 0);
    AddPlainEdit(Pulse, Name("EditM%1_DIPulseConst", Module), QStringLiteral("Range: 1~65535"), 0, 1);
}

// Uses columns 1 and 2 of Row; BuildRelayModule passes 1, so they stand beside the pulse constant.
void TVarnikIOModulesSettingsPage::BuildRelayMode(QGroupBox *Group, int Module, int Row)
{
    auto *Type = new TRadioGroup(QStringLiteral("RO Type"),
                                 {QStringLiteral("Relay Control"), QStringLiteral("Alarm")}, Group, 2);
    Type->setObjectName(Name("RadioGroupM%1_ROWorkings", Module));
    PageLayout::GridOf(Group)->addWidget(Type, Row, 1);
    auto *Mode = AddSubGroup(Group, QStringLiteral("RO Relay Control Output Mode"), Row, 2);
    const char *Captions[] = {"Latch", "Momentary"};
    // Both buttons have Mode as parent, and that is what makes them exclude each other. The suffix
    // 0 stands for Latch and 1 for Momentary; LoadSettings and StoreSettings look the pair up by
    // these names, such as "RadioButtonM11_ROOutput1".
    for (int I = 0; I < 2; ++I) {
        auto *Radio = new QRadioButton(QLatin1String(Captions[I]), Mode);
        Radio->setObjectName(Name("RadioButtonM%1_ROOutput", Module) + QString::number(I));
        PageLayout::GridOf(Mode)->addWidget(Radio, 0, I);
    }
    SettingsLayout::AddLabel(Mode, QStringLiteral("On Time"), 1, 0);
    AddPlainEdit(Mode, Name("EditM%1_ROPulseWidth", Module), QStringLiteral("Range: 50~3000"), 1, 1);
    SettingsLayout::AddLabel(Mode, QStringLiteral("ms"), 1, 2);
}

// IO1x (six inputs) and IO3x (four inputs and the analog inputs).
void TVarnikIOModulesSettingsPage::BuildRelayModule(int Module, int Inputs, int Row)
{
    // The byte array behind constData() is a temporary that ends with this statement, so the
    // pointer is valid only during the call.
    QGroupBox *Group = SettingsLayout::AddGroup(FContent, Name("GroupBoxM%1", Module).toLatin1().constData(),
                                                QStringLiteral("Pluvex-IO") + QString::number(Module)
                                                    + QString::number(FSet),
                                                Row, 0);
    BuildDigitalInputs(Group, Module, Inputs);
    BuildRelayMode(Group, Module, 1);
    // Row 2 of the group exists for type 3 only, the one type built here that has analog inputs.
    if (Module != 3)
        return;
    auto *AI = AddSubGroup(Group, QString(), 2, 0, 3);
    SettingsLayout::AddCombo(AI, 0, QStringLiteral("AI Type:"),
                             Name("ComboM%1_AIType", Module).toLatin1().constData(), AnalogTypes());
}

// IO2x: inputs, energy pulse outputs, analog outputs.
void TVarnikIOModulesSettingsPage::BuildAnalogOutputModule(int Row)
{
    QGroupBox *Group = SettingsLayout::AddGroup(FContent, Name("GroupBoxM%1", 2).toLatin1().constData(),
                                                QStringLiteral("Pluvex-IO2") + QString::number(FSet),
                                                Row, 0);
    // Takes row 0 and the first column of row 1. The DO type and pulse mode complete row 1, the AO
    // sources and AO type share row 2, and the curve group spans row 3.
    BuildDigitalInputs(Group, 2, 4);
    auto *Type = new TRadioGroup(QStringLiteral("DO Type"),
                                 {QStringLiteral("Energy Pulse"), QStringLiteral("Alarm")}, Group, 2);
    Type->setObjectName(Name("RadioGroupM%1_DOWorkings", 2));
    PageLayout::GridOf(Group)->addWidget(Type, 1, 1);
    auto *Pulse = AddSubGroup(Group, QStringLiteral("DO Energy Pulse Mode"), 1, 2);
    const QStringList Outputs = {QStringLiteral("None"), QStringLiteral("Ep_imp"), QStringLiteral("Ep_exp"),
                                 QStringLiteral("Eq_imp"), QStringLiteral("Eq_exp")};
    // Outputs count from 1 in names and captions, rows from 0: on set 1, output 2 is
    // "ComboM21_DO2Output" in row 1.
    for (int Output = 1; Output <= 2; ++Output) {
        SettingsLayout::AddLabel(Pulse, QStringLiteral("DO %1 Output").arg(Output), Output - 1, 0);
        AddList(Pulse, Name("ComboM%1_DO", 2) + QString::number(Output) + QStringLiteral("Output"),
                Outputs, Output - 1, 1);
    }
    SettingsLayout::AddLabel(Pulse, QStringLiteral("Pulse Width"), 2, 0);
    AddPlainEdit(Pulse, Name("EditM%1_DOPulseWidth", 2), QStringLiteral("Range: 20~1000"), 2, 1);
    SettingsLayout::AddLabel(Pulse, QStringLiteral("ms"), 2, 2);

    auto *Raw = AddSubGroup(Group, QStringLiteral("Raw Channel of AO"), 2, 0, 2);
    const QStringList Items = Sources();
    for (int Output = 1; Output <= 2; ++Output) {
        SettingsLayout::AddLabel(Raw, QStringLiteral("AO %1:").arg(Output), Output - 1, 0);
        AddList(Raw, Name("ComboM%1_AO", 2) + QString::number(Output) + QStringLiteral("RawCh"), Items,
                Output - 1, 1);
    }
    auto *AOType = AddSubGroup(Group, QString(), 2, 2);
    SettingsLayout::AddCombo(AOType, 0, QStringLiteral("AO Type:"),
                             Name("ComboM%1_AOType", 2).toLatin1().constData(), AnalogTypes());
    BuildCurveGroup(Group);
}

void TVarnikIOModulesSettingsPage::BuildCurveGroup(QGroupBox *Module)
{
    QGroupBox *Curve = AddSubGroup(Module, QStringLiteral("AO Input/Output Transfer Curve"), 3, 0, 3);
    // FinishModulesPage finds the group by this name in order to hide it.
    Curve->setObjectName(Name("GroupBoxM%1_AOCurve", 2));
    SettingsLayout::AddLabel(Curve, QStringLiteral("Input Range"), 0, 2);
    SettingsLayout::AddLabel(Curve, QStringLiteral("Output Range"), 0, 6);
    const QStringList Slopes = {QStringLiteral("Single Slope"), QStringLiteral("Dual Slope"),
                                QStringLiteral("Triple Slope")};
    // One row per output, below the headings in row 0: caption in column 0, slope in column 1, the
    // four input points in columns 2 to 5 and the four output points in columns 6 to 9.
    for (int Output = 1; Output <= 2; ++Output) {
        const QString AO = Name("M%1_AO", 2) + QString::number(Output);
        SettingsLayout::AddLabel(Curve, QStringLiteral("AO %1:").arg(Output), Output, 0);
        QComboBox *Slope = AddList(Curve, QStringLiteral("Combo") + AO + QStringLiteral("Slope"), Slopes, Output, 1);
        for (int Point = 1; Point <= 4; ++Point) {
            const QString Hint = QStringLiteral("The value at point %1").arg(Point);
            // For output 2 and point 3 on set 1 this is "EditM21_AO2InputPoint3" in column 4; its
            // output twin below goes to column 8. ComboAOSlopeChange composes the same names, so
            // both places have to change together.
            AddPlainEdit(Curve, QStringLiteral("Edit%1InputPoint%2").arg(AO).arg(Point), Hint, Output, 1 + Point);
            AddPlainEdit(Curve, QStringLiteral("Edit%1OutputPoint%2").arg(AO).arg(Point), Hint, Output, 5 + Point);
        }
        // Output is captured by value, because the loop variable is gone by the time the signal
        // arrives. Connecting after AddList keeps the clearing of the index there from reaching
        // the handler.
        connect(Slope, &QComboBox::currentIndexChanged, this, [this, Output] { ComboAOSlopeChange(Output); });
    }
}

// IO1x and IO2x in one list, IO3x in another, each in its rows' order.
void TVarnikIOModulesSettingsPage::AddBindings()
{
    // The lists grow by appending, so this may run only once per page; a second run would bind
    // each row twice.
    for (int Module = 1; Module <= 3; ++Module)
        (Module == 3 ? FThirdModule : FFirstModules) += SettingsKeyRows::Bindings(
            VarnikCodings(), VarnikModuleRows(FSet, Module), {TVarnikGroup::IOModules});
}

void TVarnikIOModulesSettingsPage::FinishModulesPage(std::initializer_list<const char *> CappedPanels)
{
    // Without a form the two type lists stay enabled, whereas the curve group below is hidden in
    // that case.
    if (Form() && Form()->FirmwareBelow("1.40")) {
        findChild<QWidget *>(Name("ComboM%1_AOType", 2))->setEnabled(false);
        findChild<QWidget *>(Name("ComboM%1_AIType", 3))->setEnabled(false);
    }
    // Hiding the group lets the layout close up the page below it.
    if (!Form() || Form()->FirmwareBelow("3.01"))
        findChild<QWidget *>(Name("GroupBoxM%1_AOCurve", 2))->setVisible(false);
    // The load comes last, when the controls are complete. If the subclass calls this method from
    // its own constructor, the virtual LoadSettings reaches the subclass's override, which a call
    // from the constructor above could not do.
    FinishPage(CappedPanels);
    LoadSettings();
}

void TVarnikIOModulesSettingsPage::ComboAOSlopeChange(int Output)
{
    const QString AO = Name("M%1_AO", 2) + QString::number(Output);
    const auto *Slope = findChild<QComboBox *>(QStringLiteral("Combo") + AO + QStringLiteral("Slope"));
    if (!Slope)
        return;
    // With no slope chosen the index is -1, which matches none of the comparisons below, so no
    // point counts as unused.
    const int Index = Slope->currentIndex();
    // Point 2 is unused by a single slope, point 3 by a single or dual one.
    const bool Unused[] = {false, Index == 0, Index == 0 || Index == 1, false};
    // Unused is indexed by point minus one. For "Dual Slope", index 1, it is {false, false, true,
    // false}: the input and output edits of point 3 are shaded and the other six get the normal
    // colour.
    for (int Point = 1; Point <= 4; ++Point)
        for (const char *Range : {"Input", "Output"})
            PaintControlFace(findChild<QWidget *>(QStringLiteral("Edit%1%2Point%3")
                                                      .arg(AO, QLatin1String(Range)).arg(Point)),
                             Unused[Point - 1]);
}

void TVarnikIOModulesSettingsPage::LoadSettings()
{
    if (!Form())
        return;
    const TVarnikSettings &Image = Form()->Settings;
    LoadBindings(FFirstModules);
    // The relay mode is read from the image directly, under a key such as "M11_ROOutput" on set 1.
    LoadRadioPair(Image.Int(Name("M%1_ROOutput", 1)), Button(Name("RadioButtonM%1_ROOutput0", 1)),
                  Button(Name("RadioButtonM%1_ROOutput1", 1)));
    // Called explicitly because currentIndexChanged is not emitted when a load leaves the slope
    // index as it was. The calls have to follow the first bindings, which fill the slope lists
    // that they read.
    ComboAOSlopeChange(1);
    ComboAOSlopeChange(2);
    LoadBindings(FThirdModule);
    LoadRadioPair(Image.Int(Name("M%1_ROOutput", 3)), Button(Name("RadioButtonM%1_ROOutput0", 3)),
                  Button(Name("RadioButtonM%1_ROOutput1", 3)));
}

void TVarnikIOModulesSettingsPage::StoreSettings()
{
    if (!Form())
        return;
    StoreBindings(FFirstModules);
    StoreBindings(FThirdModule);
    // Type 2 has no relays, hence only 1 and 3. The key's current value is passed along with the
    // buttons, because two unchecked buttons alone cannot tell which value the image held.
    for (int Module : {1, 3}) {
        const QString Key = Name("M%1_ROOutput", Module);
        Form()->Settings.SetInt(Key, TMeterTextHelpers::StoredRadioPair(
                                         Form()->Settings.Int(Key), Button(Name("RadioButtonM%1_ROOutput0", Module)),
                                         Button(Name("RadioButtonM%1_ROOutput1", Module))));
    }
}

void TVarnikIOModulesSettingsPage::UpdateDeviceClick()
{
    TFormVarnikForm *F = Form();
    if (!F)
        return;
    // A set number other than 1 goes to the second writer. F is captured by value, so the function
    // handed over does not depend on the locals of this method.
    if (FSet == 1)
        UpdateDevice([F] { return F->WriteIOModules1Settings(); });
    else
        UpdateDevice([F] { return F->WriteIOModules2Settings(); });
}
