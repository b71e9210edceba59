/*
 * Checks how firmware versions, kept as text, switch meter features on and off. The tests build on
 * one another: first the plain comparison against a literal, then half-open ranges, then the named
 * gates that open and close over several version spans. The last test takes the version out of the
 * meter's identification text, the form the gates expect. Each test is table-driven or a plain
 * call without shared state, so the order of the tests does not matter.
 */
#include "VarnikTestPrint.h"
#include "series/varnik/VarnikFirmware.h"

#include <gtest/gtest.h>

namespace {

struct GateCase
{
    const char *Firmware;
    const char *Literal;
    // Expected result of AtLeast; Below must give the opposite, so one flag checks both and no
    // version may satisfy both or neither.
    bool AtLeast;
};

}  // namespace

TEST(VarnikFirmware, ComparesAsTextCodeByCode)
{
    // The first differing character decides: "10.0" is below "2.01" because '1' sorts before '2',
    // and "3.0a" is above "3.01" because 'a' sorts after '1'.
    const GateCase Cases[] = {
        {"", "1.40", false},      // not identified yet: below every literal
        {"", "0.00", false},
        {"1.40", "1.40", true},
        {"1.39", "1.40", false},
        {"2.09", "2.10", false},
        {"2.10", "2.10", true},
        {"3.1", "3.15", false},   // a shorter text sorts before its extensions
        {"3.1", "3.01", true},
        {"10.0", "2.01", false},  // never compared as numbers
        {"9.99", "5.01", true},
        {"3.01", "3.01", true},
        {"3.00", "3.01", false},
        {"3.0a", "3.01", true},   // by character code
        {"A.00", "5.01", true},
    };
    for (const GateCase &C : Cases) {
        SCOPED_TRACE(std::string(C.Firmware) + " vs " + C.Literal);
        const QString Fw = QString::fromLatin1(C.Firmware);
        EXPECT_EQ(VarnikFirmware::AtLeast(Fw, C.Literal), C.AtLeast);
        EXPECT_EQ(VarnikFirmware::Below(Fw, C.Literal), !C.AtLeast);
    }
}

// Every half-open range the gates use, at and around its ends, and with the texts that only a
// comparison by character code places: "" (not identified), "3.1" and "10.0".
TEST(VarnikFirmware, RangesAreHalfOpen)
{
    struct Case
    {
        const char *From;
        const char *To;
        const char *Firmware;
        bool Inside;
    };
    // "3.2" falls inside "3.18" to "3.20": its '2' beats the '1' of "3.18", yet as a prefix of
    // "3.20" it sorts below that end.
    const Case Cases[] = {
        {"3.15", "3.20", "3.14", false}, {"3.15", "3.20", "3.15", true},
        {"3.15", "3.20", "3.19", true},  {"3.15", "3.20", "3.20", false},
        {"3.15", "3.20", "", false},     {"3.15", "3.20", "3.1", false},
        {"3.15", "3.20", "10.0", false}, {"3.15", "3.20", "3.15a", true},
        {"3.01", "3.15", "3.00", false}, {"3.01", "3.15", "3.01", true},
        {"3.01", "3.15", "3.1", true},   {"3.01", "3.15", "3.14", true},
        {"3.01", "3.15", "3.15", false}, {"3.01", "3.15", "10.0", false},
        {"3.20", "3.30", "3.19", false}, {"3.20", "3.30", "3.20", true},
        {"3.20", "3.30", "3.29", true},  {"3.20", "3.30", "3.30", false},
        {"3.20", "3.31", "3.30", true},  {"3.20", "3.31", "3.31", false},
        {"3.18", "3.20", "3.17", false}, {"3.18", "3.20", "3.18", true},
        {"3.18", "3.20", "3.2", true},   {"3.18", "3.20", "3.20", false},
        {"3.18", "3.20", "", false},
    };
    for (const Case &C : Cases) {
        // The quotes keep an empty firmware visible in a failure message.
        SCOPED_TRACE(std::string("'") + C.Firmware + "' in [" + C.From + ", " + C.To + ")");
        EXPECT_EQ(VarnikFirmware::InRange(QString::fromLatin1(C.Firmware), C.From, C.To), C.Inside);
    }
}

TEST(VarnikFirmware, CombinedGates)
{
    struct Case
    {
        const char *Firmware;
        // The rows fill these flags by position, so a reordering here must be repeated in every
        // row.
        bool Tariff, LongSmtp, PhaseEnergies, PrimaryDemands;
    };
    // Rows stand in pairs around each change, such as "2.34" and "2.35". All four gates are shut
    // at "3.20" and "3.29"; two reopen at "3.30", LongSmtp at "3.31" and PrimaryDemands at "3.36".
    const Case Cases[] = {
        {"", false, false, false, false},
        {"2.34", false, false, false, false},
        {"2.35", true, false, false, false},
        {"3.00", true, false, false, false},
        {"3.01", false, false, false, false},
        {"3.14", false, false, false, false},
        {"3.15", true, true, true, false},
        {"3.17", true, true, true, false},
        {"3.18", true, true, true, true},
        {"3.19", true, true, true, true},
        {"3.20", false, false, false, false},
        {"3.29", false, false, false, false},
        {"3.30", true, false, true, false},
        {"3.31", true, true, true, false},
        {"3.35", true, true, true, false},
        {"3.36", true, true, true, true},
        {"3.1", false, false, false, false},   // sorts below "3.15"
        {"10.0", false, false, false, false}, // sorts below "2.01"
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Firmware);
        const QString Fw = QString::fromLatin1(C.Firmware);
        EXPECT_EQ(VarnikFirmware::TariffBlocks(Fw), C.Tariff);
        EXPECT_EQ(VarnikFirmware::LongSmtpPassword(Fw), C.LongSmtp);
        EXPECT_EQ(VarnikFirmware::DataLogPhaseEnergies(Fw), C.PhaseEnergies);
        EXPECT_EQ(VarnikFirmware::PrimaryCurrentDemands(Fw), C.PrimaryDemands);
    }
}

TEST(VarnikFirmware, VersionOfTheIdentificationText)
{
    // No separator marks the version: "3.01" starts at index 8, with digits directly before and
    // after it.
    EXPECT_EQ(VarnikFirmware::OfIdentText(QStringLiteral("CB 2HW103.01230415")), "3.01");
    // An empty text gives an empty version, for which the gates tested above stay shut.
    EXPECT_EQ(VarnikFirmware::OfIdentText(QString()), QString());
}
