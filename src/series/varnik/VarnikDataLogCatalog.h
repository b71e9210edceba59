#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

class QComboBox;
class QListWidget;
class TFormVarnikForm;

// The quantities a Varnik A, B or C meter can keep in its data logs, by category (the item
// index of the data-type combo box of the data-log settings pages).
enum TVarnikDataLogCategory : int {
    dlcRealTimeMetering = 0,
    dlcDemand = 1,
    dlcEnergy = 2,
    dlcTHD = 3,
    dlcHarmonicVoltsA = 4,
    dlcHarmonicVoltsB = 5,
    dlcHarmonicVoltsC = 6,
    dlcHarmonicCurrentA = 7,
    dlcHarmonicCurrentB = 8,
    dlcHarmonicCurrentC = 9,
    dlcSequenceComponent = 10,
    dlcPhaseAngles = 11,
    dlcDICounter = 12,
    dlcAnalogRawValue = 13,
    dlcAnalogValue = 14,
};

constexpr int VarnikDataLogCategoryCount = dlcAnalogValue + 1;

// One loggable quantity: its place in its category's list, its first register and its name.
struct TVarnikDataLogQuantity
{
    TVarnikDataLogCategory Category;
    int Index;
    quint16 Address;
    QString Name;
};

// Every quantity (529) in category order, each category in list order.
const QVector<TVarnikDataLogQuantity> &VarnikDataLogCatalog();

// The combo item of a category ("Real-Time Metering", ...); empty outside 0..14.
QString VarnikDataLogCategoryName(int Category);

// The text of one register-list entry: four upper-case hex digits, ": " and the quantity name
// ("4000: Frequency"). The name is the catalogue's; empty for an address it does not know.
QString VarnikDataLogRegisterEntry(quint16 Address);

// The catalogue and the text form of register lists, as operations of the Varnik form.
class TVarnikDataLogCatalog
{
public:
    // Empties List, then adds the names of the category that is Category's item index; no names
    // for an index outside 0..14. The energy category offers its 15 per-phase energies only on
    // the firmware that logs them.
    void FillDataLogQuantityList(const QComboBox *Category, QListWidget *List) const;
    // Names of a category in list order, with or without the per-phase energies.
    static QStringList DataLogQuantityNames(int Category, bool PhaseEnergies);

    // The register of quantity Index of Category; 0 for a category outside 0..14 and for THD
    // indexes outside 0..28. Other categories compute the address without bounding the index.
    static quint16 DataLogQuantityRegister(int Category, int Index);
    // The name of the quantity whose first register is Address; empty for every other address,
    // the second register of a two-register quantity included.
    static QString DataLogQuantityName(quint16 Address);
    // 2 for the 32-bit and float quantities, 1 for the others.
    static int DataLogRegisterCount(quint16 Address);

    // The items in order, each followed by ";" (no items: empty text).
    static QString JoinWithSemicolons(const QStringList &Items);
    // Empties Items, then adds each piece of Text that ends with ";" (empty pieces included);
    // text after the last ";" is dropped.
    static void SplitAtSemicolons(const QString &Text, QStringList &Items);

private:
    const TFormVarnikForm &Form() const;
};
