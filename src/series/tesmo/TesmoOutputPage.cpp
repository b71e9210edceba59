/*
 * Builds a Digital I/O settings page for one of three kinds, leaving out the groups a kind does
 * not have, and moves its values between the controls and the form's settings image. One binding
 * table, shared by the three kinds, ties control names to image keys, so a control's object name
 * is what connects it to its setting. The constructor creates the controls first, then loads them,
 * and connects the button last. If the device is not a Tesmo form, the page is still built, but
 * loading, storing and the button do nothing.
 */
#include "series/tesmo/TesmoOutputPage.h"

#include "platform/RadioGroup.h"
#include "series/tesmo/TesmoAlarmChannels.h"
#include "series/tesmo/frmTesmoForm.h"
#include "shell/controls/PageDisplay.h"
#include "shell/controls/PageLayout.h"
#include "shell/settingsfile/SettingsImageFields.h"
#include "shell/controls/SettingsLayout.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLayoutItem>
#include <QLineEdit>
#include <QPushButton>

#include <algorithm>

namespace {

// Every control of the three classes; a class that lacks a control passes its row over. The
// module port's address is the meter's own: shown, and stored back as it stands.
std::span<const TFieldBinding> OutputBindings()
{
    // Built on the first call and kept for the life of the program, so the returned span stays
    // valid and later pages reuse the same table.
    static const QVector<TFieldBinding> Bindings = [] {
        QVector<TFieldBinding> List = SettingsKeyRows::Bindings(TesmoCodings(), TesmoDigitalIORows(),
                                                                {TTesmoGroup::DigitalIO});
        // The address is not among the Digital I/O rows, so its binding is added by hand.
        List.push_back({"EditDevAddr", "Address", TFieldHold::Text});
        return List;
    }();
    return Bindings;
}

// Columns of the alarm limit grid.
enum { ColLimit, ColChannel, ColOperator, ColSetpoint, ColDelay };

QStringList EnergyOutputs()
{
    return {QStringLiteral("None"), QStringLiteral("Ep_imp"), QStringLiteral("Ep_exp"),
            QStringLiteral("Eq_imp"), QStringLiteral("Eq_exp")};
}

QStringList ModuleRates(bool With57600)
{
    QStringList Items = {QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("4800"),
                         QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400")};
    if (With57600)
        Items << QStringLiteral("57600");
    return Items;
}

// Puts a combo without caption or unit into one grid cell, for the alarm table whose headings
// stand in row 0.
QComboBox *AddListAt(QGroupBox *Group, const char *Name, const QStringList &Items, int Row, int Column)
{
    auto *Combo = new QComboBox(Group);
    Combo->setObjectName(QLatin1String(Name));
    Combo->addItems(Items);
    // Cancels the first item that Qt selects when a combo is filled, so that no choice shows until
    // one is loaded.
    Combo->setCurrentIndex(-1);
    PageLayout::GridOf(Group)->addWidget(Combo, Row, Column);
    return Combo;
}

void NameLabelAt(QGroupBox *Group, int Row, int Column, const char *Name)
{
    // The cell must already hold a widget, because the result of itemAtPosition is used unchecked.
    // Call it after the row has been added.
    PageLayout::GridOf(Group)->itemAtPosition(Row, Column)->widget()->setObjectName(QLatin1String(Name));
}

}  // namespace

TTesmoOutputPage::TTesmoOutputPage(TFormDeviceUI *AView, TKind AKind)
    : TGeneralSettingsPage(AView), FKind(AKind), FForm(qobject_cast<TFormTesmoForm *>(Device()))
{
    // The builders read FKind and FForm, which the initialiser list has set by now. They fill rows
    // 0 to 4 of the page grid, and the update button takes row 5.
    BuildOutputTypes();
    BuildEnergyPulses();
    BuildAlarmLimits();
    if (FKind != TKind::QF3)
        BuildModulePort();
    if (FKind != TKind::QF)
        BuildInputs();
    FUpdate = new QPushButton(QStringLiteral("Update Device"), Groups()->parentWidget());
    FUpdate->setObjectName(QStringLiteral("ButtonSetOutputSettings"));
    Groups()->addWidget(FUpdate, 5, 3, Qt::AlignRight);
    PageLayout::AddPanelButtom(this);
    FinishCreate({"Panel165"});
    // Needs the controls in place, since the bindings go by name. Called from a constructor, it
    // runs this class's version even if a derived class overrides it.
    LoadSettings();
    connect(FUpdate, &QPushButton::clicked, this, &TTesmoOutputPage::ButtonSetOutputSettingsClick);
}

bool TTesmoOutputPage::PulsesPerUnit() const
{
    // The same number means different things in the two units. With 10 entered, one pulse is 10 *
    // 0.1 = 1 kWh in the older unit, but 1 / 10 = 0.1 kWh when pulses are counted per kWh. QF
    // never counts per kWh, and neither does QC without a form.
    return FKind == TKind::QF3 || (FKind == TKind::QC && FForm && FForm->FirmwareGen() != fgBefore201);
}

void TTesmoOutputPage::BuildOutputTypes()
{
    QStringList Types = {QStringLiteral("Energy Pulse"), QStringLiteral("Alarm")};
    if (FKind == TKind::QF3)
        Types = {QStringLiteral("Energy Pulse Output"), QStringLiteral("Alarm 1 Output"),
                 QStringLiteral("Alarm 2 Output"), QStringLiteral("Alarm 1 or 2 Output")};
    // Four long choices side by side would not fit the page beside the other type's: they take
    // two rows of two.
    const int Columns = std::min(int(Types.size()), 2);
    AddRadioGroup("RadioGroupDO1Type", QStringLiteral("DO1 Type"), Types, 0, 0, Columns, 2);
    AddRadioGroup("RadioGroupDO2Type", QStringLiteral("DO2 Type"), Types, 0, 2, Columns, 2);
}

void TTesmoOutputPage::BuildEnergyPulses()
{
    QGroupBox *Pulses = AddGroup("GroupBoxEnergyPulse", QStringLiteral("DO Energy Pulse Mode"), 1, 0, 1, 2);
    AddCombo(Pulses, 0, QStringLiteral("DO1 Output"), "ComboDO1Output", EnergyOutputs());
    AddCombo(Pulses, 1, QStringLiteral("DO2 Output"), "ComboDO2Output", EnergyOutputs());
    AddEdit(Pulses, 2, QStringLiteral("Pulse Width"), "EditDOPulseWidth", QStringLiteral("Range: 20~1000"),
            QStringLiteral("ms"));
    const bool PerUnit = PulsesPerUnit();
    AddEdit(Pulses, 3, PerUnit ? QStringLiteral("1 kWh/kvarh =") : QStringLiteral("1 Pulse ="),
            "EditDOPulseConst", PerUnit ? QStringLiteral("Range: 1~60000") : QStringLiteral("Range: 1~6000"),
            PerUnit ? QStringLiteral("Pulse") : QStringLiteral("* 0.1kWh/kvarh"));
    // Cell 0 of the row holds the caption and cell 3 the unit, the two texts that depend on
    // PerUnit.
    NameLabelAt(Pulses, 3, 0, "Label407");
    NameLabelAt(Pulses, 3, 3, "Label575");
}

void TTesmoOutputPage::BuildAlarmLimits()
{
    QGroupBox *Limits = AddGroup("GroupBoxAlarmLimit", QStringLiteral("DO Alarm Limit"), 2, 0, 1, 4);
    // Headings start at the channel column; the column of limit names has none. Their order must
    // follow the column enum.
    int Column = ColChannel;
    for (const char *Heading : {"Alarm Channel", "Setting", "Setpoint", "Delay (ms)"})
        SettingsLayout::AddLabel(Limits, QLatin1String(Heading), 0, Column++);

    const bool New = FKind == TKind::QF3;
    const QStringList Channels = New ? TesmoAlarmChannelCaptions() : TesmoAlarmItemCaptions();
    const QString Blanks = FKind == TKind::QF ? QStringLiteral("  ") : QStringLiteral(" ");
    // The item index is the code: 0 for less than, 1 for greater than. The blanks in front differ
    // by kind but do not affect it.
    const QStringList Operators = {Blanks + QLatin1Char('<'), Blanks + QLatin1Char('>')};
    for (int Limit = 1; Limit <= 2; ++Limit) {
        const QString Caption = New ? QStringLiteral("Limit %1").arg(Limit) : QStringLiteral("DO%1").arg(Limit);
        SettingsLayout::AddLabel(Limits, Caption, Limit, ColLimit);
        // Completes to names such as ComboDO1AlarmVar and ComboDO2AlarmOperator. The QF3 page
        // captions its rows Limit 1 and Limit 2 but keeps the same control names.
        const QByteArray DO = "ComboDO" + QByteArray::number(Limit);
        AddListAt(Limits, DO + "AlarmVar", Channels, Limit, ColChannel)
            ->setToolTip(QStringLiteral("Channel name and unit"));
        AddListAt(Limits, DO + "AlarmOperator", Operators, Limit, ColOperator);
        auto *Setpoint = new QLineEdit(Limits);
        Setpoint->setObjectName(QStringLiteral("EditDO%1AlarmSetpoint").arg(Limit));
        Setpoint->setToolTip(QStringLiteral("Please input Setpoint value for the Alarm Channel!"));
        PageLayout::GridOf(Limits)->addWidget(Setpoint, Limit, ColSetpoint);
    }
    auto *Delay = new QLineEdit(Limits);
    Delay->setObjectName(QStringLiteral("EditDOAlarmDelay"));
    Delay->setToolTip(QStringLiteral("Range: 0~76500 (should be 300 multiples)"));
    // One edit spans rows 1 and 2, because both limits share a single delay.
    PageLayout::GridOf(Limits)->addWidget(Delay, 1, ColDelay, 2, 1, Qt::AlignVCenter);
}

// The I/O module answers at the meter's address; only its rate (and from the QC page its
// parity) is set here. Below "2.01" the module has no 57600 bps.
void TTesmoOutputPage::BuildModulePort()
{
    QGroupBox *Port = AddGroup("GroupBoxModuleComm", QStringLiteral("Module Communication"), 3, 0, 1, 2);
    QLineEdit *Address = AddEdit(Port, 0, QStringLiteral("Address"), "EditDevAddr", QString());
    Address->setReadOnly(true);
    PaintControlFace(Address, true);
    // PulsesPerUnit serves here as the test for firmware from "2.01", so changing its rule would
    // also change which pages offer 57600.
    AddCombo(Port, 1, QStringLiteral("Baud Rate"), "ComboDevBaud",
             ModuleRates(FKind == TKind::QC && PulsesPerUnit()), QStringLiteral("bps"));
    if (FKind != TKind::QC)
        return;
    // Made directly instead of through AddRadioGroup, because it sits inside the port's own grid,
    // below the baud rate, and not in the page grid.
    auto *Parity = new TRadioGroup(QStringLiteral("Parity"),
                                   {QStringLiteral("Even"), QStringLiteral("Odd"), QStringLiteral("None 2"),
                                    QStringLiteral("None 1")},
                                   Port, 4);
    Parity->setObjectName(QStringLiteral("RadioGroupParity"));
    PageLayout::GridOf(Port)->addWidget(Parity, 2, 0, 1, 4);
}

void TTesmoOutputPage::BuildInputs()
{
    AddRadioGroup("RadioGroupAlarmBacklight", QStringLiteral("Alarm Backlight"),
                  {QStringLiteral("On"), QStringLiteral("Off")}, 3, 2);
    QGroupBox *Pulse = AddGroup("GroupBoxDIPulseConst", QStringLiteral("DI Pulse Const"), 3, 3);
    AddEdit(Pulse, 0, QStringLiteral("Pulse = 1"), "EditDIPulseConst", QStringLiteral("Range: 1~65535"));
    const QStringList Types = {QStringLiteral("State"), QStringLiteral("Counter")};
    // Inputs 1 to 4 fill columns 0 to 3 of row 4. The temporary name behind constData lives only
    // until the call returns.
    for (int Input = 1; Input <= 4; ++Input)
        AddRadioGroup(QStringLiteral("RadioGroupDI%1Type").arg(Input).toLatin1().constData(),
                      QStringLiteral("DI %1 Type").arg(Input), Types, 4, Input - 1);
}

void TTesmoOutputPage::LoadSettings()
{
    if (FForm)
        LoadFieldBindings(this, OutputBindings(), TSettingsImageFields(FForm->Settings));
}

void TTesmoOutputPage::StoreSettings()
{
    if (!FForm)
        return;
    // This changes the settings image only; sending it to the meter is left to the writer.
    TSettingsImageFields Fields(FForm->Settings);
    StoreFieldBindings(this, OutputBindings(), Fields);
}

void TTesmoOutputPage::ButtonSetOutputSettingsClick()
{
    // The lambda holds a copy of the form pointer and does not refer to the page.
    if (TFormTesmoForm *F = FForm)
        UpdateDevice([F] { return F->WriteDigitalIOSettings(); });
}
