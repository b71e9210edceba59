/*
 * Places the captioned values that Tesmo pages share on a panel and returns their TReading entries
 * in the order they were added. AddReadings fills a column downward and starts the next after the
 * number of rows given as its last argument; single readings go to a row and column counted from
 * FirstRow(Panel). AddTesmoAverages takes the fourth row because AddTesmoVoltagesAndCurrents fills
 * the three above it.
 */
#include "series/tesmo/TesmoPageLayout.h"

#include <QByteArray>

using namespace PageLayout;

QVector<TReading> AddTesmoVoltagesAndCurrents(QWidget *Panel)
{
    return AddReadings(Panel,
                       {{"Volts AN", "LabelVa"}, {"Volts BN", "LabelVb"}, {"Volts CN", "LabelVc"},
                        {"Volts AB", "LabelVab"}, {"Volts BC", "LabelVbc"}, {"Volts CA", "LabelVca"},
                        {"I A", "LabelIa"}, {"I B", "LabelIb"}, {"I C", "LabelIc"}},
                       3);
}

QVector<TReading> AddTesmoAverages(QWidget *Panel)
{
    const TReadingName Items[] = {{"Volts LN Average", "LabelVnavg"},
                                  {"Volts LL Average", "LabelVlavg"},
                                  {"I Average", "LabelIavg"},
                                  {"I Total", "LabelItotal"}};
    QVector<TReading> Readings;
    int Column = 0;
    // FirstRow is asked again for each item, so the four averages share a line only while adding a
    // reading leaves its answer unchanged.
    for (const TReadingName &Item : Items)
        Readings << AddReading(Panel, FirstRow(Panel) + 3, Column++, QLatin1String(Item.Caption),
                               Item.Name);
    return Readings;
}

QVector<TReading> AddTesmoPowers(QWidget *Panel)
{
    return AddReadings(Panel,
                       {{"Watt A", "LabelPa"}, {"Watt B", "LabelPb"}, {"Watt C", "LabelPc"},
                        {"Watt Total", "LabelPsum"}, {"VAR A", "LabelQa"}, {"VAR B", "LabelQb"},
                        {"VAR C", "LabelQc"}, {"VAR Total", "LabelQsum"}, {"VA A", "LabelSa"},
                        {"VA B", "LabelSb"}, {"VA C", "LabelSc"}, {"VA Total", "LabelSsum"}},
                       4);
}

QVector<TReading> AddTesmoOthers(QWidget *Panel, bool WithI4)
{
    QVector<TReading> Readings =
        AddReadings(Panel,
                    {{"Pwr Factor A", "LabelPFa"}, {"Pwr Factor B", "LabelPFb"},
                     {"Pwr Factor C", "LabelPFc"}, {"Pwr Factor Total", "LabelPFavg"},
                     {"Frequency", "LabelF"}, {"Load Type", "LabelRT"},
                     {"Unbalance V", "LabelU_unbl"}, {"Unbalance I", "LabelI_unbl"},
                     {"I N", "LabelIn"}},
                    4);
    // With four rows to a column, the ninth reading, "I N", stands in row 0 of column 2, and "I 4"
    // goes right below it. A reading added to the list above would move "I N" and call for a new
    // position here.
    if (WithI4)
        Readings << AddReading(Panel, FirstRow(Panel) + 1, 2, QStringLiteral("I 4"), "LabelI4");
    return Readings;
}

QVector<TReading> AddTesmoDemands(QWidget *Panel, const char *Prefix, bool WithI4)
{
    const char *const Captions[] = {"Dmd Watt Total", "Dmd VAR Total", "Dmd VA Total", "Dmd I A",
                                    "Dmd I B", "Dmd I C", "Dmd I 4"};
    // Parallel to Captions, with "I4" last in both so that a Count of 6 drops just that entry.
    const char *const Names[] = {"Psum", "Qsum", "Ssum", "Ia", "Ib", "Ic", "I4"};
    const int Count = WithI4 ? 7 : 6;
    QVector<TReading> Readings;
    for (int I = 0; I < Count; ++I) {
        const QByteArray Name = QByteArray(Prefix) + Names[I];
        // The powers fill column 0 and the currents restart at the top of column 1: "Dmd I A" (I =
        // 3) lands in row 0 and "Dmd I 4" (I = 6) in row 3.
        Readings << AddReading(Panel, FirstRow(Panel) + (I < 3 ? I : I - 3), I < 3 ? 0 : 1,
                               QLatin1String(Captions[I]), Name.constData());
    }
    return Readings;
}

QVector<TReading> AddTesmoInputStates(QWidget *Panel)
{
    return AddReadings(Panel,
                       {{"DI 1:", "LabelDI1"}, {"DI 2:", "LabelDI2"}, {"DI 3:", "LabelDI3"},
                        {"DI 4:", "LabelDI4"}},
                       4);
}
