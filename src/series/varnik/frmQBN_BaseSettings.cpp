/*
 * Fills the general settings page with two communication channels, the seal options and the wiring
 * lists, some of which depend on the meter's firmware and model. The constructor builds the
 * controls, trims the lists, lets the base page finish, and only then connects the protocol lists.
 * ComboProtocol1Change keeps the channel 1 address controls in step with the chosen protocol, both
 * on a change by the user and when LoadClassSettings calls it.
 */
#include "series/varnik/frmQBN_BaseSettings.h"

#include "platform/UpDown.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/controls/PageLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

namespace {

// Must stay equal to the position of "DNP 3" in the list BuildChannels gives ComboProtocol1,
// because the protocol is recognised by index, not by text.
const int Dnp3 = 1;   // item of "DNP 3" in the channel 1 protocols

QStringList Parities()
{
    return {QStringLiteral("Even"), QStringLiteral("Odd"), QStringLiteral("None 2"), QStringLiteral("None 1")};
}

struct TSealCheck
{
    const char *Name;
    const char *Caption;
};
// The checks appear in this order, one per row. Name becomes the object name, by which the
// constructor finds CheckClockandTOU again.
const TSealCheck SealChecks[] = {
    {"CheckCommCh1", "Communication Channel 1"}, {"CheckCommCh2", "Communication Channel 2"},
    {"CheckDeviceRunTime", "Device Run-Time"},   {"CheckDICounters", "DI Counters"},
    {"CheckClockandTOU", "Device Clock + TOU Related"},
};

}  // namespace

TFrameQBN_BaseSettings::TFrameQBN_BaseSettings(TFormDeviceUI *AView)
    : TVarnikGeneralPage(AView, TKind::QBN)
{
    setObjectName(QStringLiteral("FrameQBN_BaseSettings"));
    BuildChannels();
    BuildSeals();
    // From "5.01" the meter has no "3LL"; the list is made so before the page shows a value, so
    // that the item loaded is the one the settings hold.
    QStringList Wirings = {QStringLiteral("3LN"), QStringLiteral("1LN"), QStringLiteral("2LL"),
                           QStringLiteral("3LL"), QStringLiteral("1LL")};
    // Item 3 is "3LL"; once it is removed, "1LL" moves from item 4 to item 3. Without a form the
    // full list stays.
    if (Form() && Form()->FirmwareAtLeast("5.01"))
        Wirings.removeAt(3);
    ComboVWire->addItems(Wirings);
    ComboIWire->addItems({QStringLiteral("3CT"), QStringLiteral("1CT"), QStringLiteral("2CT")});
    // Has to come after BuildSeals, which creates the check. It is hidden on the other models and
    // also when there is no form.
    findChild<QWidget *>(QStringLiteral("CheckClockandTOU"))->setVisible(Form() && Form()->SubType == imB);
    FinishGeneralPage();
    // Connected after FinishGeneralPage, so changes made to the lists until then do not reach the
    // slot. The slot reads only ComboProtocol1, so a change on channel 2 just sets the same state
    // again.
    for (const char *Name : {"ComboProtocol1", "ComboProtocol2"})
        connect(findChild<QComboBox *>(QLatin1String(Name)), &QComboBox::currentIndexChanged, this,
                &TFrameQBN_BaseSettings::ComboProtocol1Change);
}

void TFrameQBN_BaseSettings::BuildChannels()
{
    const QStringList Rates = {QStringLiteral("1200"), QStringLiteral("2400"), QStringLiteral("4800"),
                               QStringLiteral("9600"), QStringLiteral("19200"), QStringLiteral("38400")};
    QGroupBox *One = AddGroup("GroupChannel1", QStringLiteral("Communication Channel 1"), 0, 1);
    AddSpinEdit(One, 0, QStringLiteral("Address"), "EditDevAddr", "UpDown2", 1, 247,
                QStringLiteral("Range: 1~247"));
    AddCombo(One, 1, QStringLiteral("Baud Rate"), "ComboBaudrate1", Rates, QStringLiteral("bps"));
    AddCombo(One, 2, QStringLiteral("Parity"), "ComboParity1", Parities());
    AddCombo(One, 3, QStringLiteral("Protocol"), "ComboProtocol1",
             {QStringLiteral("Modbus"), QStringLiteral("DNP 3")});

    QGroupBox *Two = AddGroup("GroupChannel2", QStringLiteral("Communication Channel 2"), 0, 2);
    AddSpinEdit(Two, 0, QStringLiteral("Address"), "EditDevAddr2", "UpDownDevAddr2", 1, 247,
                QStringLiteral("Range: 1~247"));
    // Skips the first two rates, so channel 2 starts at 4800. The same rate therefore has a
    // different index in each list: 9600 is item 3 on channel 1 and item 1 on channel 2.
    AddCombo(Two, 1, QStringLiteral("Baud Rate"), "ComboBaudrate2", Rates.mid(2), QStringLiteral("bps"));
    AddCombo(Two, 2, QStringLiteral("Parity"), "ComboParity2", Parities());
    AddCombo(Two, 3, QStringLiteral("Protocol"), "ComboProtocol2",
             {QStringLiteral("Default"), QStringLiteral("BACnet"), QStringLiteral("KWILO")});
}

void TFrameQBN_BaseSettings::BuildSeals()
{
    QGroupBox *Seals = AddGroup("GroupSeals", QStringLiteral("Non-Standard Seal Options of Seals"), 1, 1);
    int Row = 0;
    for (const TSealCheck &Seal : SealChecks) {
        auto *Check = new QCheckBox(QLatin1String(Seal.Caption), Seals);
        Check->setObjectName(QLatin1String(Seal.Name));
        PageLayout::GridOf(Seals)->addWidget(Check, Row++, 0);
    }
}

// The up-down stays within 1..247; a DNP 3 address is typed.
void TFrameQBN_BaseSettings::ComboProtocol1Change()
{
    // Item 1 disables the up-down but leaves the edit open for typing. Any other index, including
    // -1 for no selection, enables it again with the 1~247 tip.
    const bool IsDnp3 = findChild<QComboBox *>(QStringLiteral("ComboProtocol1"))->currentIndex() == Dnp3;
    findChild<QWidget *>(QStringLiteral("UpDown2"))->setEnabled(!IsDnp3);
    findChild<QWidget *>(QStringLiteral("EditDevAddr"))
        ->setToolTip(IsDnp3 ? QStringLiteral("Range: 0~65534") : QStringLiteral("Range: 1~247"));
}

// A voltage input is fixed to its rated signal: CT2 only shows it.
void TFrameQBN_BaseSettings::LoadClassSettings()
{
    // Called directly because loading a protocol equal to the one already shown emits no change
    // signal, and the address controls must match it all the same.
    ComboProtocol1Change();
    // Needs a form, as the input kind is read from it without a check.
    ShowCT2Face("LabelCT2Unit", "EditCT2", Form()->CurrentInputKind);
}
