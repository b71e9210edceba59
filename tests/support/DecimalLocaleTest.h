#pragma once

#include "comm/protocol/glbMain.h"

#include <QLocale>
#include <QString>
#include <gtest/gtest.h>

#include <string>

// A fixture run once under a dot-decimal and once under a comma-decimal default locale: display
// texts carry the system's decimal separator and parsers take it, so every number rule is
// checked both ways. Instantiate a suite with DECIMAL_LOCALES(Suite).
class DecimalLocaleTest : public ::testing::TestWithParam<QLocale::Language>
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

    // A case's text as the current locale writes it: "." becomes the decimal separator and "°"
    // the degree sign.
    static QString L(const char *Text)
    {
        return QString::fromUtf8(Text)
            .replace(QLatin1Char('.'), QLocale().decimalPoint())
            .replace(QStringLiteral("\u00B0"), DegreeSignText());
    }

private:
    QLocale Saved;
};

// The two locales as test names.
inline std::string DecimalLocaleName(const ::testing::TestParamInfo<QLocale::Language> &Info)
{
    return Info.param == QLocale::German ? "Comma" : "Dot";
}

#define DECIMAL_LOCALES(Suite)                                                                   \
    INSTANTIATE_TEST_SUITE_P(Locales, Suite,                                                     \
                             ::testing::Values(QLocale::English, QLocale::German),               \
                             DecimalLocaleName)
