// The device information blocks of the Tesmo display decoder: identification, expansion
// module, serial number, vendor texts, frequency, temperature, run times, clock, wiring check,
// seal and tariff, by page class; and the Pluvex-Profi address through the view.
#include "TesmoViewFixture.h"

#include "comm/protocol/glbMain.h"
#include "series/tesmo/TesmoDisplay.h"
#include "series/tesmo/TesmoPage.h"

#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>

using namespace TesmoTest;

namespace {

// Registers of a text, two characters per register, high byte first; padded with NULs to Count.
QVector<quint16> TextWords(const QByteArray &Text, int Count)
{
    // Starting from zeros gives the NUL padding and lets the loop OR each byte into its half of a
    // register.
    QVector<quint16> Words(Count, 0);
    // "FC" becomes the one register 0x4643. The second condition cuts a text that is longer than
    // Count registers; the quint8 cast keeps a byte of 0x80 or above from spreading its sign into
    // the other half.
    for (int I = 0; I < Text.size() && I / 2 < Count; ++I)
        Words[I / 2] |= quint16(quint8(Text.at(I))) << (I % 2 == 0 ? 8 : 0);
    return Words;
}

// A label's object name with the text the decoder must give it. An empty Text still asks for the
// label to be there.
struct TLabelText
{
    const char *Label;
    QString Text;
};

// Runs the decoder on a form without a view. The form is opened as a Tesmo C for every test here,
// so a case gets its variety from the firmware text, the page class and the block.
class TesmoInfoDisplayTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The default locale is process-wide and is not put back afterwards; it keeps
        // default-locale number texts independent of the machine.
        QLocale::setDefault(QLocale::c());
        Form = NewForm(lmC, nullptr, nullptr);
    }

    // Puts the firmware text into the shared form before each decode, so cases can follow one
    // another in any order. The result starts empty, so no label is carried over from an earlier
    // block.
    TTesmoDisplay Decode(const char *Firmware, const char *PageClass, quint16 Start,
                         const QVector<quint16> &Block) const
    {
        Form->FirmwareText = QLatin1String(Firmware);
        TTesmoDisplay Display;
        DecodeTesmoBlock(*Form, {QLatin1String(PageClass)}, Start, Block, Display);
        return Display;
    }

    // Compares the number of texts first and then each named one, so a label too many fails as
    // well as a missing one. An empty list therefore checks that the block gave no text at all.
    static void ExpectTexts(const TTesmoDisplay &Display, std::initializer_list<TLabelText> Texts)
    {
        EXPECT_EQ(Display.Page.Texts.size(), qsizetype(Texts.size()));
        for (const TLabelText &T : Texts) {
            // A missing label ends only this helper; the calling loop goes on with its next case.
            ASSERT_NE(Display.Page.TextFor(QLatin1String(T.Label)), nullptr) << T.Label;
            EXPECT_EQ(Display.Page.TextOf(QLatin1String(T.Label)), T.Text) << T.Label;
        }
    }

    std::unique_ptr<TFormTesmoForm> Form;
};

}  // namespace

// The 18 characters split into type (4), hardware (4), software (4) and date as yymmdd (6): "FC
// 3HW102.50230415" gives "FC 3", "HW10", "2.50" and 2023-04-15. The model in brackets follows from
// the type characters and not from the form, which is a Tesmo C in every case.
TEST_F(TesmoInfoDisplayTest, TheIdentificationFillsEachPageClassItsWay)
{
    struct Case
    {
        const char *Firmware;
        const char *Class;
        QByteArray Ident;
        // The list does not own its elements. They live as long as Cases does, so a Case must not
        // be copied out of the test.
        std::initializer_list<TLabelText> Texts;
    };
    // The literal is split after each control character because a hex escape would otherwise
    // swallow the digits that follow it. The \x01 in the date stands at the month's first place,
    // so the date reads "2023-", \x01, "4-15".
    const QByteArray WithControl("FC\x01" "3HW1\x7F" "2.50" "23\x01" "415", 18);
    const Case Cases[] = {
        {"2.50", "TFrameQF_MeterInfo", "FC 3HW102.50230415",
         {{"LabelDevName", "FC 3 (Tesmo A)"}, {"LabelFirmVersion", "HW10"},
          {"LabelSoftVersion", "2.50"}, {"LabelReleaseDate", "2023-04-15"}}},
        {"2.50", "TFrameQC_MeterInfo", "FD 4HW102.50230415",
         {{"LabelDevType", "FD 4 (Tesmo B)"}, {"LabelHardVersion", "HW10"},
          {"LabelSoftVersion", "2.50"}, {"LabelReleaseDate", "2023-04-15"}}},
        {"3.01", "TFrameQF3_MeterInfo", "FE 5HW103.01240229",
         {{"LabelDevType", "FE 5"}, {"LabelHardVersion", "HW10"},
          {"LabelSoftVersion", "3.01"}, {"LabelReleaseDate", "2024-02-29"}}},
        {"2.00", "TFrameQC_MeterInfo", "FP 5HW102.00230415", {{"LabelDevType", "FP 5 (Tesmo C)"},
          {"LabelHardVersion", "HW10"}, {"LabelSoftVersion", "2.00"}, {"LabelReleaseDate", "2023-04-15"}}},
        {"2.00", "TFrameQF_MeterInfo", "FP 9HW102.00230415", {{"LabelDevName", "FP 9 (Unknown)"},
          {"LabelFirmVersion", "HW10"}, {"LabelSoftVersion", "2.00"}, {"LabelReleaseDate", "2023-04-15"}}},
        {"2.00", "TFrameQF_MeterInfo", "XY 1HW102.00230415", {{"LabelDevName", "XY 1 (Unknown)"},
          {"LabelFirmVersion", "HW10"}, {"LabelSoftVersion", "2.00"}, {"LabelReleaseDate", "2023-04-15"}}},
        // Control characters leave the shown type and versions, not the release date.
        {"2.50", "TFrameQF_MeterInfo", WithControl,
         {{"LabelDevName", "FC3 (Tesmo A)"}, {"LabelFirmVersion", "HW1"}, {"LabelSoftVersion", "2.50"},
          {"LabelReleaseDate", QStringLiteral("2023-\x01") + "4-15"}}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Ident.toStdString() + " on " + C.Class);
        ExpectTexts(Decode(C.Firmware, C.Class, 0xF000, TextWords(C.Ident, 9)), C.Texts);
    }
}

// The first letter picks the module name, E or P. Three digits each make the versions, "101"
// giving "1.01", and the longer block adds a yymmdd date. For an unknown letter the two older page
// classes get no texts, so their labels stay as they are, while the third one gets dashes.
TEST_F(TesmoInfoDisplayTest, TheModuleBlockNamesItsModuleOrKeepsOrDashesTheLabels)
{
    struct Case
    {
        const char *Firmware;
        const char *Class;
        quint16 Start;
        QByteArray Text;
        // Four registers hold type and versions (8 characters); seven also hold the date (14).
        int Count;
        std::initializer_list<TLabelText> Texts;
    };
    // In the second case the software field is \x01, "3" and a NUL. Without the control character
    // only "3" is left, and the point still follows the first digit: "3.".
    const Case Cases[] = {
        {"2.50", "TFrameQF_MeterInfo", 0xF010, "E1101203", 4,
         {{"LabelModuleType", "E1 (Pluvex-Net)"}, {"LabelMoHardVersion", "1.01"},
          {"LabelMoSoftVersion", "2.03"}}},
        {"2.50", "TFrameQC_MeterInfo", 0xF025, "P2110\x01" "3", 4,
         {{"LabelModuleType", "P2 (Pluvex-Profi)"}, {"LabelMoHardVersion", "1.10"},
          {"LabelMoSoftVersion", "3."}}},
        {"2.50", "TFrameQF_MeterInfo", 0xF010, QByteArray("E\0\0\0\0\0\0\0", 8), 4,
         {{"LabelModuleType", "E (Pluvex-Net)"}, {"LabelMoHardVersion", ""}, {"LabelMoSoftVersion", ""}}},
        {"2.50", "TFrameQF_MeterInfo", 0xF010, "X1101203", 4, {}},
        {"3.01", "TFrameQF3_MeterInfo", 0xF025, "P1101203240115", 7,
         {{"LabelModuleType", "P1 (Pluvex-Profi)"}, {"LabelMoHardVersion", "1.01"},
          {"LabelMoSoftVersion", "2.03"}, {"LabelMoReleaseDate", "2024-01-15"}}},
        {"3.01", "TFrameQF3_MeterInfo", 0xF025, "X1101203240115", 7,
         {{"LabelModuleType", "--"}, {"LabelMoHardVersion", "--"}, {"LabelMoSoftVersion", "--"},
          {"LabelMoReleaseDate", "--"}}},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Text.toStdString() + " on " + C.Class);
        ExpectTexts(Decode(C.Firmware, C.Class, C.Start, TextWords(C.Text, C.Count)), C.Texts);
    }
}

TEST_F(TesmoInfoDisplayTest, TextsFrequencyAndTemperature)
{
    // The NUL ends the serial number, so "junk" behind it must not show. It is appended as a
    // single character because a C string would stop there.
    QByteArray Serial("SN-0042");
    Serial += '\0';
    Serial += "junk";
    for (const char *Class : {"TFrameQF_MeterInfo", "TFrameQC_MeterInfo", "TFrameQF3_MeterInfo"})
        ExpectTexts(Decode(Class[7] == '3' ? "3.01" : "2.50", Class, 0xF040, TextWords(Serial, 16)),
                    {{"LabelSerialNo", "SN-0042"}});
    // Two fields of 32 characters and one of 16 fill the 40 registers. The options use their whole
    // field without a closing NUL, so the field's length has to end them.
    QByteArray Vendor = QByteArray("Maker").leftJustified(32, '\0') + QByteArray("Model X").leftJustified(32, '\0')
        + QByteArray("0123456789ABCDEF");
    ExpectTexts(Decode("3.01", "TFrameQF3_MeterInfo", 0xF068, TextWords(Vendor, 40)),
                {{"LabelManufacturer", "Maker"}, {"LabelModel", "Model X"}, {"LabelOptions", "0123456789ABCDEF"}});
    ExpectTexts(Decode("2.00", "TFrameQC_MeterInfo", 0xF100, {1, 50, 60}), {{"LabelSysFreq", "60 Hz"}});
    // No word of this block holds 50, so the text cannot be a number copied from it.
    ExpectTexts(Decode("2.00", "TFrameQF_MeterInfo", 0xF100, {2, 0, 0}), {{"LabelSysFreq", "50 Hz"}});
    // The register is signed and in tenths of a degree: 0xFFF6 is -10, shown as -1.0.
    ExpectTexts(Decode("2.00", "TFrameQF_MeterInfo", 0xF009, {0xFFF6}),
                {{"LabelDevTemp", QStringLiteral("-1.0 ") + DegreeCelsiusText()}});
    ExpectTexts(Decode("2.00", "TFrameQF_MeterInfo", 0xF009, {415}),
                {{"LabelDevTemp", QStringLiteral("41.5 ") + DegreeCelsiusText()}});
    // The same block that gives 41.5 on the other page gives nothing on this class.
    EXPECT_TRUE(Decode("2.00", "TFrameQC_MeterInfo", 0xF009, {415}).Page.IsEmpty());
}

// Run times are signed 32-bit values, high word first, in tenths of an hour on the older pages:
// 0xFFFF, 0xFFFB is -5, so -0.5 hours. The block at 0x2280 counts in hundredths, so 1, 0 reads
// 655.36 hours there and 6553.6 hours at 0x047C.
TEST_F(TesmoInfoDisplayTest, RunTimesAndClocks)
{
    struct Case
    {
        const char *Firmware;
        const char *Class;
        quint16 Start;
        QVector<quint16> Words;
        std::initializer_list<TLabelText> Texts;
    };
    // Six clock words give an unpadded hour and no weekday, and only on the first page class;
    // seven give a padded hour and the weekday counted from 0 for SUN. A weekday of 7 has no name
    // and is left out with its comma.
    const Case Cases[] = {
        {"2.50", "TFrameQC_MeterInfo", 0x0180, {0, 12345, 0xFFFF, 0xFFFB},
         {{"LabelDevRunTime", "1234.5 Hours"}, {"LabelLoadRunTime", "-0.5 Hours"}}},
        {"2.00", "TFrameQF_MeterInfo", 0x047C, {1, 0}, {{"LabelDevRunTime", "6553.6 Hours"}}},
        {"2.00", "TFrameQF_MeterInfo", 0x0184, {2024, 3, 5, 7, 5, 9}, {{"LabelDeviceTime", "2024-03-05 7:05:09"}}},
        {"2.00", "TFrameQC_MeterInfo", 0x0184, {2024, 3, 5, 7, 5, 9}, {}},
        {"2.50", "TFrameQF_MeterInfo", 0x0184, {2024, 3, 10, 7, 5, 9, 0}, {{"LabelDeviceTime", "2024-03-10 07:05:09, SUN"}}},
        {"2.50", "TFrameQC_MeterInfo", 0x0184, {2024, 3, 16, 23, 59, 0, 6}, {{"LabelDeviceTime", "2024-03-16 23:59:00, SAT"}}},
        {"2.50", "TFrameQC_MeterInfo", 0x0184, {2024, 3, 11, 0, 0, 0, 1}, {{"LabelDeviceTime", "2024-03-11 00:00:00, MON"}}},
        {"2.50", "TFrameQC_MeterInfo", 0x0184, {2024, 3, 11, 0, 0, 0, 7}, {{"LabelDeviceTime", "2024-03-11 00:00:00"}}},
        {"3.01", "TFrameQF3_MeterInfo", 0x2280, {2025, 12, 31, 9, 8, 7, 3, 0, 12345, 0xFFFF, 0xFFFF, 1, 0},
         {{"LabelDeviceTime", "2025-12-31 09:08:07, WED"}, {"LabelDevTotalRunTime", "123.45 Hours"},
          {"LabelLoadRunTime", "-0.01 Hours"}, {"LabelDevRunTime", "655.36 Hours"}}},
    };
    for (const Case &C : Cases) {
        // The hex setting would stick to the stream, so it goes back to decimal for the word
        // count.
        SCOPED_TRACE(testing::Message() << std::hex << C.Start << " x" << std::dec << C.Words.size()
                                        << " on " << C.Class);
        ExpectTexts(Decode(C.Firmware, C.Class, C.Start, C.Words), C.Texts);
    }
}

// The first word is a set of bits, the second the seal state, the third the tariff. 0x4001 sets
// bits 0 and 14 and gives two lines; 0x8888 sets the top bit of each group of four, and these
// report nothing.
TEST_F(TesmoInfoDisplayTest, WiringCheckSealAndTariff)
{
    struct Case
    {
        QVector<quint16> Words;
        // Each fault line ends with \r\n, the last one too; "OK" has no line end.
        QString Wiring;
        const char *Seal;
        QColor SealColour;
        const char *Tariff;
    };
    // Only 10 reads as sealed here: both 0 and 11 are open. The tariffs run 0 to 3 as Sharp, Peak,
    // Valley, Normal, and 4 gives an empty text rather than no text.
    const Case Cases[] = {
        {{0x4001, 10, 3}, "V A lacked phase\r\nI C wired error\r\n", "Sealed", Qt::red, "Normal"},
        {{0, 0, 0}, "OK", "Open", Qt::blue, "Sharp"},
        {{0xFFFF, 11, 2}, "V A lacked phase\r\nV B lacked phase\r\nV C lacked phase\r\nV A wired error\r\n"
                          "V B wired error\r\nV C wired error\r\nI A reversed\r\nI B reversed\r\n"
                          "I C reversed\r\nI A wired error\r\nI B wired error\r\nI C wired error\r\n",
         "Open", Qt::blue, "Valley"},
        {{0x8888, 10, 4}, "OK", "Sealed", Qt::red, ""},
        {{0x0200, 10, 1}, "V B wired error\r\n", "Sealed", Qt::red, "Peak"},
    };
    for (const Case &C : Cases) {
        SCOPED_TRACE(C.Wiring.toStdString());
        const TTesmoDisplay D = Decode("3.01", "TFrameQF3_MeterInfo", 0x22C0, C.Words);
        ExpectTexts(D, {{"MemoWiringCheck", C.Wiring}, {"LabelSealStatus", QLatin1String(C.Seal)},
                        {"LabelCurrentTariff", QLatin1String(C.Tariff)}});
        EXPECT_EQ(D.Page.TextFor(QStringLiteral("LabelSealStatus"))->Colour, C.SealColour);
    }
}

// ---- through the view ----

// The address shows only while the module label names a Pluvex-Profi module; an answer without
// registers changes nothing.
TEST_F(TesmoViewTest, TheProfibusAddressFollowsTheModuleLabel)
{
    OpenProgram(lmB, QStringLiteral("2.50"));
    ASSERT_TRUE(Show(lpDeviceInformation));
    auto *Address = Control<QLabel>("LabelProfibusAddr");
    ASSERT_NE(Address, nullptr);
    // A known text to start from, so the check after the first address answer shows that the
    // answer was not taken.
    Address->setText(QStringLiteral("--"));
    View()->ShowRegisters(0xF010, TextWords("E1101203", 4));
    View()->ShowRegisters(0xFF00, {12});
    EXPECT_EQ(Address->text(), "--");
    View()->ShowRegisters(0xF010, TextWords("P1101203", 4));
    EXPECT_EQ(Control<QLabel>("LabelModuleType")->text(), "P1 (Pluvex-Profi)");
    // The second register is there to show that only the first one is the address.
    View()->ShowRegisters(0xFF00, {12, 99});
    EXPECT_EQ(Address->text(), "12");
    View()->ShowRegisters(0xFF00, {});
    EXPECT_EQ(Address->text(), "12");
}

// The memo takes a new text only when it differs, and keeps its text while hidden.
TEST_F(TesmoViewTest, TheWiringMemoIsReplacedOnlyWhenItsTextChanges)
{
    OpenProgram(lmC, QStringLiteral("3.01"));
    ASSERT_TRUE(Show(lpDeviceInformation));
    auto *Memo = Control<QPlainTextEdit>("MemoWiringCheck");
    ASSERT_NE(Memo, nullptr);
    View()->ShowRegisters(0x22C0, {0x4001, 10, 3});
    // The decoder's \r\n line ends come back from the memo as single \n.
    EXPECT_EQ(Memo->toPlainText(), "V A lacked phase\nI C wired error\n");
    EXPECT_EQ(Control<QLabel>("LabelSealStatus")->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(Control<QLabel>("LabelCurrentTariff")->text(), "Normal");
    // The selection is the probe: setting the text again, even to the same one, would drop it.
    Memo->selectAll();
    // The wiring word is unchanged but the seal word is not, so one block must leave the memo
    // alone and still update the label.
    View()->ShowRegisters(0x22C0, {0x4001, 3, 3});
    EXPECT_TRUE(Memo->textCursor().hasSelection());
    EXPECT_EQ(Control<QLabel>("LabelSealStatus")->text(), "Open");
    View()->ShowRegisters(0x22C0, {0, 3, 3});
    EXPECT_EQ(Memo->toPlainText(), "OK");
}
