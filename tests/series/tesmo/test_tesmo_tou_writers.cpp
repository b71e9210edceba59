// The time-of-use and holiday writers of a Tesmo window: the blocks of each register map, the
// billing mode "none", the year range and the holiday-code frames.
#include "TesmoTestSupport.h"
#include "TesmoWriterTestSupport.h"

#include "ScriptedPrompt.h"
#include "platform/EConvertError.h"

#include <gtest/gtest.h>

using namespace TesmoTest;

namespace {

// Every time-of-use and holiday text of the image filled with a valid entry.
void FillTOU(TTesmoSettings &S)
{
    // Both fillers in this test file work through the field table instead of a list of names, so a
    // new text field in these three groups gets a value without a change here. That value must
    // parse, because one text that does not convert makes the whole write throw.
    const TSettingsFieldTable &Table = S.FieldTable();
    for (TTesmoGroup Group : {TTesmoGroup::TOU, TTesmoGroup::TenYearHolidays, TTesmoGroup::HolidayCodes}) {
        const TSettingsFieldRange Range = Table.GroupFields(Group);
        for (int I = Range.First; I < Range.End(); ++I) {
            const TSettingsFieldInfo &Field = Table.Fields().at(I);
            // Numeric fields keep the value the form gave them. A test that needs one, such as
            // BalanceType or Sched2, sets it with SetInt after Form returns.
            if (Field.Type != TSettingsFieldType::String)
                continue;
            const QString &Key = Field.Key;
            QString Text = QStringLiteral("1");
            // The tests of the key run in order and the first match wins. A key that matches none
            // keeps "1", as HolidayCode1 would if it were a text.
            if (Key.startsWith(QLatin1String("TimeZone")) || Key.startsWith(QLatin1String("OfficialHoliday"))
                || Key.contains(QLatin1String("Hiliday")))
                Text = QStringLiteral("03-05 07");
            else if (Key.startsWith(QLatin1String("DayTime")))
                Text = QStringLiteral("08:30 02");
            else if (Key == QLatin1String("BalanceTime"))
                Text = QStringLiteral("01 00:00:00");
            else if (Key.startsWith(QLatin1String("ActualDate")))
                Text = QStringLiteral("01/01/2024");
            else if (Key.startsWith(QLatin1String("Holiday")) && Key.endsWith(QLatin1String("Year")))
                Text = QStringLiteral("2024");
            S.SetValue(I, Text);
        }
    }
}

std::unique_ptr<TFormTesmoForm> Form(const char *Firmware, TFormPModbus *Connection)
{
    // The model is lmC in each case, so the firmware text alone picks the register map. Callers
    // declare their Link before this form, which means the form is destroyed first.
    auto F = NewForm(lmC, Connection, nullptr);
    F->FirmwareText = QString::fromLatin1(Firmware);
    FillTOU(F->Settings);
    return F;
}

}  // namespace

TEST(TesmoTOUWriter, BlocksOfBothMaps)
{
    Link Serial{false, false};
    // A shape is the request kind, the hexadecimal start and the decimal word count. The writes
    // lie end to end: 0x0820 plus 36 is 0x0844, and 0x0844 plus 42 is 0x086E. Nineteen writes come
    // first, then nineteen reads of the same starts, some of them one word longer than the write.
    const std::pair<const char *, const char *> Cases[] = {
        {"2.50", "W0800x14 W0820x36 W0844x42 W086Ex42 W0898x42 W08C2x42 W08ECx42 W0916x42 W0940x42 "
                 "W096Ax42 W0994x42 W09BEx42 W09E8x42 W0A12x42 W0A3Cx42 W0A66x42 W0A90x45 W0ABDx45 "
                 "W0700x24 R0800x15 R0820x36 R0844x43 R086Ex42 R0898x43 R08C2x42 R08ECx43 R0916x42 "
                 "R0940x43 R096Ax42 R0994x43 R09BEx42 R09E8x43 R0A12x42 R0A3Cx43 R0A66x42 R0A90x46 "
                 "R0ABDx45 R0700x24"},
        {"3.01", "W1120x14 W1140x36 W1164x42 W118Ex42 W11B8x42 W11E2x42 W120Cx42 W1236x42 W1260x42 "
                 "W128Ax42 W12B4x42 W12DEx42 W1308x42 W1332x42 W135Cx42 W1386x42 W13B0x45 W13DDx45 "
                 "W1100x24 R1120x15 R1140x36 R1164x43 R118Ex42 R11B8x43 R11E2x42 R120Cx43 R1236x42 "
                 "R1260x43 R128Ax42 R12B4x43 R12DEx42 R1308x43 R1332x42 R135Cx43 R1386x42 R13B0x46 "
                 "R13DDx45 R1100x24"},
    };
    for (const auto &[Firmware, Shapes] : Cases) {
        SCOPED_TRACE(Firmware);
        auto F = Form(Firmware, &Serial);
        // The value -1 has to reach the meter as the 16-bit word 0xFFFF, which is checked below at
        // the tenth word of the general block.
        F->Settings.SetInt(u"BalanceType", -1);
        F->WriteTOUSettings();
        EXPECT_EQ(RequestShapes(F->CommandQueue).join(' '), QLatin1String(Shapes));
        const QMap<int, int> W = WrittenWords(F->CommandQueue);
        const int General = Firmware[0] == '3' ? 0x1120 : 0x0800;
        const int Schedule1 = Firmware[0] == '3' ? 0x1164 : 0x0844;
        // QMap::value returns 0 for an absent key, so a nonzero expectation also shows that the
        // register was written at all.
        EXPECT_EQ(W.value(General + 9), 0xFFFF);
        EXPECT_EQ(W.value(General + 10), 1);
        // One segment text takes three words in a row: "08:30 02" becomes 8, 30 and 2.
        EXPECT_EQ(W.value(Schedule1), 8);
        EXPECT_EQ(W.value(Schedule1 + 1), 30);
        EXPECT_EQ(W.value(Schedule1 + 2), 2);
    }
}

TEST(TesmoTOUWriter, OneEmptySegmentQueuesNothing)
{
    Link Serial{false, false};
    auto F = Form("3.01", &Serial);
    // The other texts are valid, so this blank alone causes the throw. The queue must still be
    // empty afterwards, which means the texts are converted before the first frame is queued;
    // otherwise the meter could receive half a schedule.
    F->Settings.SetStr(u"DayTime14_14", QString());
    EXPECT_THROW(F->WriteTOUSettings(), EConvertError);
    EXPECT_TRUE(F->CommandQueue.isEmpty());
}

TEST(TesmoHolidayWriter, YearRange)
{
    Link Serial{false, false};
    // FillTOU sets the year texts to 2024. An end year of 2033 then spans ten years counting both
    // ends, 2034 spans eleven, and 2023 lies before the start.
    const std::pair<const char *, bool> Cases[] = {{"2033", true}, {"2034", false}, {"2023", false}};
    for (const auto &[Last, Fits] : Cases) {
        SCOPED_TRACE(Last);
        auto F = Form("2.50", &Serial);
        F->Settings.SetStr(u"HolidayEndYear", QLatin1String(Last));
        ScriptedPrompt Prompts;
        // An answer is scripted just for the refused ranges, where a message is expected.
        if (!Fits)
            Prompts.reply(PromptOK);
        F->WriteTOUHolidaySettings();
        // The 26 frames are thirteen writes (one short block, ten year tables, two code frames)
        // and thirteen reads of the same areas. A refused range queues none of them.
        EXPECT_EQ(F->CommandQueue.size(), Fits ? 26 : 0);
        if (!Fits) {
            ASSERT_EQ(Prompts.texts(), QStringList{"The scope of Holiday-setting is more than 10!"});
            EXPECT_EQ(Prompts.asked().at(0).caption, "Confirm");
        }
    }
}

TEST(TesmoHolidayWriter, FramesOfBothMaps)
{
    Link Serial{false, false};
    for (const char *Firmware : {"2.50", "3.01"}) {
        SCOPED_TRACE(Firmware);
        const bool New = Firmware[0] == '3';
        auto F = Form(Firmware, &Serial);
        F->Settings.SetStr(u"ActualDate1", QStringLiteral("12/25/2024"));
        F->Settings.SetInt(u"HolidayCode1", 2);
        F->Settings.SetInt(u"Sched2", 13);
        F->WriteTOUHolidaySettings();
        const QStringList Shapes = RequestShapes(F->CommandQueue);
        // An assertion, because the at() calls below need all 26 entries.
        ASSERT_EQ(Shapes.size(), 26);
        EXPECT_EQ(Shapes.at(0), New ? "W112Fx3" : "W0AEAx3");
        EXPECT_EQ(Shapes.at(1), New ? "W1500x92" : "W0B00x92");
        // The tenth year table starts nine tables of 92 words after the first: 0x1500 plus 828 is
        // 0x183C, and 0x0B00 plus 828 is 0x0E3C.
        EXPECT_EQ(Shapes.at(10), New ? "W183Cx92" : "W0E3Cx92");
        // The code frames use function 6A and the same addresses in both maps. The second starts
        // 100 words after the first, at 0xF664.
        EXPECT_EQ(Shapes.mid(11, 2), (QStringList{"6AF600x100", "6AF664x50"}));
        EXPECT_EQ(Shapes.at(13), New ? "R112Fx3" : "R0AEAx3");
        EXPECT_EQ(Shapes.at(22), New ? "R17E0x93" : "R0DE0x93");
        EXPECT_EQ(Shapes.at(23), New ? "R183Cx92" : "R0E3Cx92");
        EXPECT_EQ(Shapes.mid(24, 2), (QStringList{"RF600x100", "RF664x50"}));
        // After the unit and function come the start F600, 0064 for 100 words and C8 for 200
        // bytes. The first entry follows as single bytes: month 0C (12), day 19 (25), year 18 (24
        // of 2024) and code 02.
        EXPECT_TRUE(F->CommandQueue.at(11).startsWith("01,6A,F6,00,00,64,C8,0C,19,18,02,"));
        const QMap<int, int> W = WrittenWords(F->CommandQueue);
        // Sched2 is the second word of the second code frame, hence 0xF664 plus 1.
        EXPECT_EQ(W.value(0xF665), 13);
    }
}
