// Whatever a Tesmo meter holds in its time-of-use, ten-year holiday and holiday-code records
// that the TOU pages can show, its window's settings file loads into a fresh window of the same
// model and firmware, and the TOU writers send the meter its words back from there: straight
// from the image as Send All does, and through the TOU and TOU Holiday pages' Update Device.
#include "TesmoTestSupport.h"

#include "SettingsRoundTrip.h"
#include "series/tesmo/TesmoPage.h"
#include "shell/device/frmDeviceUI.h"
#include "tou/TOUWriterRows.h"

#include <QLocale>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace TesmoTest;
using namespace SettingsRoundTrip;

namespace {

using B = TTOUBlock;

const TTOUBlock TOUAllBlocks[] = {
    B::DaylightSaving, B::General, B::Seasons, B::Schedule, B::Holidays, B::MoreHolidays,
    B::HolidayRange, B::Year, B::HolidayDates, B::HolidaySchedules};

// The holiday codes' packed dates: month and day bytes of a date (zero: a meter never set holds
// none), and the year from 2000 in the high byte of the second word with the rule's code in the
// low byte.
const QVector<int> &TOUCodeDays()
{
    static const QVector<int> Words = [] {
        QVector<int> Days = {0};
        for (int Month = 1; Month <= 12; ++Month)
            for (int Day = 1; Day <= 28; ++Day)
                Days << (Month << 8 | Day);
        return Days;
    }();
    return Words;
}

const QVector<int> &TOUCodeYears()
{
    static const QVector<int> Words = [] {
        QVector<int> Years;
        for (int Year = 0; Year <= 99; ++Year)
            for (int Code = 0; Code <= 255; ++Code)
                Years << (Year << 8 | Code);
        return Years;
    }();
    return Words;
}

// Any word in every register of the records but where the table says:
//   daylight saving, word 0   the switch  0 or 1: a check box, read as "is not 0"
//   general, words 7 and 8    enable and restore switches  0 or 1: check boxes, read as "is 1"
//   general, words 10 - 13    billing time  0..99, a field of one or two digits in the file
//   seasons, schedules, holidays, years' holidays   entries  0..99: the file writes each word
//                             as a field of one or two digits ("MM-DD ID", "HH:MM ID")
//   ten-year header           switch 0 or 1, first year 2024, last year 2024..2033: the file's
//                             check takes a span of up to 9 years only
//   holiday-code dates        a date (month, day, year from 2000 in bytes) or none (zero): the
//                             file holds dates MM/DD/YYYY of a year 2000~2099
// The general block's fault status word (word 14) is read only.
QVector<TWordChoice> TOUWords(const TTOUBlockMap &Map)
{
    static const QVector<int> Entries = WordRange(0, 99);
    QVector<TWordChoice> Words;
    for (const TTOUBlockStep &S : TOUBlockSteps(Map, TOUAllBlocks)) {
        const int R = S.Start;
        switch (S.Block) {
        case B::DaylightSaving: Words << TWordChoice(R, 1, {0, 1}) << TWordChoice(R + 1, 23); break;
        case B::General:
            Words << TWordChoice(R, 7) << TWordChoice(R + 7, 2, {0, 1}) << TWordChoice(R + 9, 1)
                  << TWordChoice(R + 10, 4, Entries) << TWordChoice(R + 14, 1);
            break;
        case B::HolidayRange:
            Words << TWordChoice(R, 1, {0, 1}) << TWordChoice(R + 1, 1, {2024})
                  << TWordChoice(R + 2, 1, WordRange(2024, 2033));
            break;
        case B::HolidayDates:
            for (int Code = 0; Code < TOUBlocks::HolidayCodes; ++Code)
                Words << TWordChoice(R + 2 * Code, 1, TOUCodeDays())
                      << TWordChoice(R + 2 * Code + 1, 1, TOUCodeYears());
            break;
        case B::HolidaySchedules: Words << TWordChoice(R, S.Read); break;
        case B::Year:   // thirty holidays, then the year, the count and the read-back's extra word
            Words << TWordChoice(R, 3 * TOUBlocks::HolidaysPerYear, Entries)
                  << TWordChoice(R + 3 * TOUBlocks::HolidaysPerYear, S.Read - 3 * TOUBlocks::HolidaysPerYear);
            break;
        default: Words << TWordChoice(R, S.Read, Entries); break;
        }
    }
    return Words;
}

// Every register the TOU writers store, of all blocks.
int TOUWrittenCount(const TTOUBlockMap &Map)
{
    int Count = 0;
    for (const TTOUBlockStep &S : TOUBlockSteps(Map, TOUAllBlocks))
        Count += S.Written;
    return Count;
}

// Whether Requests write every register the TOU writers store: a page that sent less took
// part of the records only.
bool TOUAllWritten(const TFormTesmoForm &Form, const QStringList &Requests)
{
    return WriterTest::WrittenWords(Requests).size() == TOUWrittenCount(TesmoTOUBlocks(Form.FirmwareGen()));
}

QStringList TOUReads(const TTOUBlockMap &Map)
{
    return TOUWriterRows::TOUSettingsReads(Map) + TOUWriterRows::TenYearHolidayReads(Map)
        + TOUWriterRows::HolidayCodeReads(Map);
}

struct TesmoTOUCase
{
    int Model;
    const char *Firmware;
    const char *Name;
};

// Update Device of the pages in Buttons, each shown in turn: the page loaded from the image,
// stored back and its writer run, into the command queue.
bool TesmoTOUPagesUpdate(TFormTesmoForm &Form, QStringList &Requests)
{
    const std::pair<int, const char *> Buttons[] = {{lpTOUSettings, "ButtonSetTOUSetting"},
                                                    {lpTOUHolidaySettings, "ButtonSetTOUHolidaySetting"}};
    Form.PriorityQueue.clear();
    Form.CommandQueue.clear();
    for (const auto &[Page, Button] : Buttons) {
        Form.View->ShowPage(Page);
        auto *Update = Form.View->CurrentPage
            ? Form.View->CurrentPage->findChild<QPushButton *>(QLatin1String(Button))
            : nullptr;
        if (!Update)
            return false;
        Update->click();

    }
    Requests = Form.CommandQueue;
    return TOUAllWritten(Form, Requests);
}

TRoundTrip<TFormTesmoForm> TesmoTOUTrip(const TesmoTOUCase &Case, Link &Serial, bool ThroughPages)
{
    TRoundTrip<TFormTesmoForm> Trip;
    Trip.Make = [&Case, &Serial, ThroughPages] {
        auto Form = ThroughPages ? NewForm(Case.Model, &Serial) : NewForm(Case.Model, &Serial, nullptr);
        Form->FirmwareText = QString::fromLatin1(Case.Firmware);
        return Form;
    };
    Trip.Capture = [](TFormTesmoForm &Form, const RegisterImage &Meter) {
        Meter.AnswerReads(Form, TOUReads(TesmoTOUBlocks(Form.FirmwareGen())));
    };
    if (ThroughPages) {
        Trip.SendAll = TesmoTOUPagesUpdate;
        return Trip;
    }
    Trip.SendAll = [](TFormTesmoForm &Form, QStringList &Requests) {
        Form.SendAllGathered = &Requests;
        Form.WriteTOUSettings();
        const bool Sent = Form.WriteTOUHolidaySettings();
        Form.SendAllGathered = nullptr;
        return Sent && TOUAllWritten(Form, Requests);
    };
    return Trip;
}

class TesmoTOURoundTrip : public ::testing::TestWithParam<TesmoTOUCase>
{
protected:
    void SetUp() override { QLocale::setDefault(QLocale(QStringLiteral("en_US"))); }
    void TearDown() override { QLocale::setDefault(QLocale::c()); }
    Link Serial{false, false};
};

}  // namespace

TEST_P(TesmoTOURoundTrip, EveryTOUImageAPageShowsGoesBackAsTheMeterHeldIt)
{
    const TesmoTOUCase &Case = GetParam();
    const TTOUBlockMap &Map = TesmoTOUBlocks(TesmoFirmwareGenOf(QString::fromLatin1(Case.Firmware)));
    const QStringList Faults = RoundTripSweep(TesmoTOUTrip(Case, Serial, false), TOUWords(Map), 125);
    EXPECT_TRUE(Faults.isEmpty()) << Faults.join(QLatin1Char('\n')).toStdString();
}

// The same through the pages, which load the imported image and store it back before sending.
TEST_P(TesmoTOURoundTrip, EveryTOUImageGoesBackThroughThePagesUpdateDevice)
{
    const TesmoTOUCase &Case = GetParam();
    const TTOUBlockMap &Map = TesmoTOUBlocks(TesmoFirmwareGenOf(QString::fromLatin1(Case.Firmware)));
    Link Polling{false, true};   // the pages' buttons work while their link polls
    const QStringList Faults = RoundTripSweep(TesmoTOUTrip(Case, Polling, true), TOUWords(Map), 25, 5001);
    EXPECT_TRUE(Faults.isEmpty()) << Faults.join(QLatin1Char('\n')).toStdString();
}

INSTANTIATE_TEST_SUITE_P(ModelsAndMaps, TesmoTOURoundTrip,
                         ::testing::Values(TesmoTOUCase{lmA, "2.50", "TesmoA_250"},
                                           TesmoTOUCase{lmB, "2.50", "TesmoB_250"},
                                           TesmoTOUCase{lmC, "2.50", "TesmoC_250"},
                                           TesmoTOUCase{lmD, "2.50", "TesmoD_250"},
                                           TesmoTOUCase{lmA, "3.01", "TesmoA_301"},
                                           TesmoTOUCase{lmB, "3.01", "TesmoB_301"},
                                           TesmoTOUCase{lmC, "3.01", "TesmoC_301"},
                                           TesmoTOUCase{lmD, "3.01", "TesmoD_301"}),
                         [](const auto &Info) { return std::string(Info.param.Name); });
