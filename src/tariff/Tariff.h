#pragma once

#include <QString>
#include <QStringList>

// The five columns of every energy-by-tariff table, in their fixed order.
enum TTariff : int { tfSharp, tfPeak, tfValley, tfNormal, tfTotal };
constexpr int TariffCount = 5;

// "Sharp", "Peak", "Valley", "Normal", "Total": the column captions of the tables.
QString TariffCaption(TTariff Tariff);
// How the energy value labels spell the tariff: "sharp", "peak", "trough", "even", "total".
const char *TariffLabelWord(TTariff Tariff);

// How the pages that number their columns spell them: a cell's names end in "_t1" .. "_t4" or
// "_total", and the column captions are "LabelT1" .. "LabelT4", "LabelTtotal", followed by the
// group's Mark.
const char *TariffColumnEnding(TTariff Tariff);
QString TariffColumnCaptionName(TTariff Tariff, const QString &Mark = QString());

// Clearing the maximum demand of one tariff: the question ("Are you sure you want to reset the
// sharp demand?"), and the write of the value 10 to the tariff's clear register followed by the
// read-back of the demand block (none when ReadBack is empty: the page's polling brings it).
QString TariffClearQuestion(TTariff Tariff);
QStringList TariffClearRequests(quint16 ClearRegister, const QString &ReadBack = QString());
