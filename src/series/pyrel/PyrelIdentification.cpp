/*
 * Interprets the identification text of a meter through one table that maps each model code to a
 * set of model bits. Accepts tests a bit of that set, while Ct2Nominal only needs the code to be
 * in the table.
 */
#include "series/pyrel/PyrelIdentification.h"

#include "series/pyrel/PyrelTypes.h"
#include "shell/settingsfile/MeterIdentification.h"

namespace {

// The models each code serves as, one bit per TPyrelModel.
struct TPyrelCodeModels
{
    const char *Code;
    unsigned Models;
};

constexpr unsigned PyrelModelBit(int Model)
{
    return 1u << Model;
}

const TPyrelCodeModels PyrelCodeModels[] = {
    {"BA", PyrelModelBit(xmA)},
    {"BB", PyrelModelBit(xmB)},
    {"BC", PyrelModelBit(xmC)},
    {"BD", PyrelModelBit(xmA) | PyrelModelBit(xmB) | PyrelModelBit(xmC) | PyrelModelBit(xmD)},
};

const TPyrelCodeModels *PyrelCodeRow(const QString &Code)
{
    for (const TPyrelCodeModels &Row : PyrelCodeModels)
        if (Code == QLatin1String(Row.Code))
            return &Row;
    return nullptr;
}

}  // namespace

QString TPyrelIdentification::FromRegisters(const QVector<quint16> &Values)
{
    return TMeterIdentification::FromRegisters(Values);
}

bool TPyrelIdentification::Accepts(int Model, const QString &Text)
{
    const TPyrelCodeModels *Row = PyrelCodeRow(ModelCode(Text));
    // The range test comes before the shift, because shifting by a negative or too large Model
    // would be undefined.
    return Row && Model >= xmA && Model <= xmD && (Row->Models & PyrelModelBit(Model)) != 0;
}

double TPyrelIdentification::Ct2Nominal(const QString &Text)
{
    // A text shorter than four characters gives a null character, which matches neither digit and
    // so leads to 5.0.
    const QChar Input = Text.size() > 3 ? Text.at(3) : QChar();
    const bool OneAmpere = Input == QLatin1Char('2') || Input == QLatin1Char('4');
    return PyrelCodeRow(ModelCode(Text)) && OneAmpere ? 1.0 : 5.0;
}
