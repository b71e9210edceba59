/*
 * Builds the general page with two short wiring lists and translates between list positions and
 * the meter's wiring codes through small tables.
 */
#include "series/varnik/frmQBG_BaseSettings.h"

#include <QComboBox>

namespace {

// The meter's code of each item, and the items of the codes 0..3.
const int VoltageCodes[] = {0, 2, 3};
// Indexed by code: code 1 shows item 1, and storing item 1 gives code 2, so 1 does not come back
// unchanged.
const int VoltageItems[] = {0, 1, 1, 2};
const int CurrentCodes[] = {0, 2};
const int CurrentItems[] = {0, 1, 1};

template <std::size_t N>
int Lookup(const int (&Table)[N], int Index, int Outside)
{
    // The index is tested first, so a combo box's -1 for no choice takes Outside.
    return Index >= 0 && Index < int(N) ? Table[Index] : Outside;
}

}  // namespace

TFrameQBG_BaseSettings::TFrameQBG_BaseSettings(TFormDeviceUI *AView)
    : TVarnikGeneralPage(AView, TKind::QBG)
{
    setObjectName(QStringLiteral("FrameQBG_BaseSettings"));
    BuildSerialCommunication(true);
    ComboVWire->addItems({QStringLiteral("3LN"), QStringLiteral("2LL"), QStringLiteral("3LL")});
    ComboIWire->addItems({QStringLiteral("3CT"), QStringLiteral("2CT")});
    FinishGeneralPage();
}

int TFrameQBG_BaseSettings::VoltageItemOfWiring(int Wiring)
{
    return Lookup(VoltageItems, Wiring, -1);
}

int TFrameQBG_BaseSettings::VoltageWiringOfItem(int Item)
{
    return Lookup(VoltageCodes, Item, 0);
}

int TFrameQBG_BaseSettings::CurrentItemOfWiring(int Wiring)
{
    return Lookup(CurrentItems, Wiring, -1);
}

int TFrameQBG_BaseSettings::CurrentWiringOfItem(int Item)
{
    return Lookup(CurrentCodes, Item, 0);
}
