// The entry and address texts every series packs into request words: fields never shift into
// their neighbours' registers.
#include "platform/EConvertError.h"
#include "shell/settingsfile/MeterTextHelpers.h"

#include <gtest/gtest.h>

using H = TMeterTextHelpers;

// Fields are padded to two digits and joined without separators: "3-5 7" gives 03, 05, 07. Longer
// fields stay whole, so "12-31 140" gives "1231140". Blanks around the whole text are dropped, but
// a doubled, leading or trailing separator leaves an empty field and refuses the text.
TEST(MeterTextHelpers, EntryTextsPackOrAreRefused)
{
    struct Case
    {
        const char *Text;
        const char *Packed;   // nullptr: refused
    };
    const Case Cases[] = {
        {"3-5 7", "030507"},         {"03-05 07", "030507"},    {"1 2:3:4", "01020304"},
        {"12/25/2024", "12252024"},  {" 3-5 7 ", "030507"},     {"12-31 140", "1231140"},
        {"03--05 07", nullptr},      {"03-05  07", nullptr},    {"-3-5 7", nullptr},
        {"03-05 07-", nullptr},      {"", nullptr},             {"   ", nullptr},
        {"12//2024", nullptr},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Text);
        const QString Text = QString::fromLatin1(C.Text);
        if (C.Packed)
            EXPECT_EQ(H::PackEntryText(Text), QLatin1String(C.Packed));
        else
            EXPECT_THROW(H::PackEntryText(Text), EConvertError);
    }
    // The plain packer keeps its rule: an empty field packs as "0".
    EXPECT_EQ(H::PackTwoDigitGroups(QStringLiteral("03--05 07")), "0300507");
}

TEST(MeterTextHelpers, AddressTextsGiveTheirTwoRegistersOrAreRefused)
{
    struct Case
    {
        const char *Text;
        // The first two octets, the first one in the high byte: 192 is 0xC0 and 168 is 0xA8, which
        // makes 0xC0A8.
        quint16 High;
        quint16 Low;
        // When false, High and Low are not looked at.
        bool Valid;
    };
    // Blanks that pad an octet to three places are accepted, but an octet of blanks alone, a sign,
    // or a count other than four is refused.
    const Case Cases[] = {
        {"192.168.  1. 10", 0xC0A8, 0x010A, true},
        {"  1.  2.  3.  4", 0x0102, 0x0304, true},
        {"255.255.255.255", 0xFFFF, 0xFFFF, true},
        {"  0.  0.  0.  0", 0x0000, 0x0000, true},
        {"192.168.  1.256", 0, 0, false},   // would carry into the octet before
        {"300.  0.  0.  1", 0, 0, false},
        {"192.168.1", 0, 0, false},
        {"   .   .   .   ", 0, 0, false},
        {"1.2.3.-4", 0, 0, false},
        {"1.2.3.+4", 0, 0, false},
        {"1.2.3.4.5", 0, 0, false},
        {"a.b.c.d", 0, 0, false},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Text);
        const QString Text = QString::fromLatin1(C.Text);
        if (!C.Valid) {
            EXPECT_THROW(H::IPTextToOctets(Text), EConvertError);
            continue;
        }
        const std::array<int, 4> Octets = H::IPTextToOctets(Text);
        // The shift binds tighter than the bitwise or: 192 << 8 | 168 is 49152 + 168 = 49320, or
        // 0xC0A8.
        EXPECT_EQ(Octets[0] << 8 | Octets[1], C.High);
        EXPECT_EQ(Octets[2] << 8 | Octets[3], C.Low);
    }
    // EXPECT_THROW cannot compare the message, so the error is caught by hand; ADD_FAILURE is
    // reached only when nothing was thrown.
    try {
        H::IPTextToOctets(QStringLiteral("10.0.0.999"));
        ADD_FAILURE() << "no conversion error";
    } catch (const EConvertError &Error) {
        EXPECT_EQ(Error.message(), QStringLiteral("'10.0.0.999' is not a valid IP address"));
    }
}
