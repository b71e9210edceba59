#pragma once

#include "comm/glbMain.h"

#include <QLocale>
#include <QString>
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <utility>

// Readable failure messages for texts.
inline void PrintTo(const QString &Text, std::ostream *os)
{
    *os << '"' << Text.toStdString() << '"';
}

// A fixture run once under a dot-decimal and once under a comma-decimal default locale; L()
// writes a case's "." as the locale's decimal separator and "°" as the degree sign.
class PyrelLocaleTest : public ::testing::TestWithParam<QLocale::Language>
{
protected:
    void SetUp() override
    {
        Saved = QLocale();
        QLocale::setDefault(GetParam() == QLocale::German
                                ? QLocale(QLocale::German, QLocale::Germany)
                                : QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override { QLocale::setDefault(Saved); }

    static QString L(const char *Text)
    {
        return QString::fromUtf8(Text)
            .replace(QLatin1Char('.'), QLocale().decimalPoint())
            .replace(QStringLiteral("°"), DegreeSignText());
    }

private:
    QLocale Saved;
};

// The two registers of a single float, high word first.
inline std::pair<quint16, quint16> PyrelFloatWords(float Value)
{
    quint32 Bits;
    std::memcpy(&Bits, &Value, sizeof(Bits));
    return {quint16(Bits >> 16), quint16(Bits & 0xFFFF)};
}

// The two locales as test names.
inline std::string PyrelLocaleName(const ::testing::TestParamInfo<QLocale::Language> &Info)
{
    return Info.param == QLocale::German ? "Comma" : "Dot";
}

#define PYREL_LOCALES(Suite)                                                                     \
    INSTANTIATE_TEST_SUITE_P(Locales, Suite,                                                     \
                             ::testing::Values(QLocale::English, QLocale::German),               \
                             PyrelLocaleName)
