// Two meters logging on one link, one of them cut off in mid-session (silent, or answering only
// garbage) and answering again later, each family beside a Varnik: once the cut meter is given up
// it is asked alone on a slow schedule, so the answering meter keeps its requests and its rows,
// the cut meter's rows are still written on time (without values), its caption says so, and it
// is polled again soon after it answers. Commands pressed for a meter so parked fail at once and
// are never sent; a meter alone on its link is not parked, and is polled again as soon as it
// answers.
#include "KelvonImages.h"
#include "ProgramFolder.h"
#include "PyrelImages.h"
#include "ScriptedPrompt.h"
#include "VarnikLinkFixture.h"

#include "comm/protocol/QvModbus.h"
#include "comm/protocol/QvModbusTcp.h"
#include "comm/protocol/glbMain.h"
#include "logging/DataLogging.h"
#include "logging/LogOptions.h"
#include "platform/Clock.h"
#include "series/kelvon/KelvonRegistration.h"
#include "series/kelvon/KelvonTypes.h"
#include "series/pyrel/PyrelRegistration.h"
#include "series/pyrel/frmPyrelForm.h"
#include "shell/device/DeviceModels.h"
#include "shell/device/frmDeviceLogic.h"
#include "shell/device/frmDeviceUI.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <algorithm>
#include <iostream>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

enum class TDeadFamily { Varnik, Pyrel, Kelvon };

// One line of the table: the link, the family of the meter that keeps answering (unit 5) and of
// the one that is cut off (unit 6), the simulator's fault on the cut unit's answers, the link's
// timing, the logging interval, how many rows of the answering meter each phase measures, and
// whether the phase after the fault waits for the longest interval between the cut meter's
// probes (the steady state of a long outage) rather than only for the next row.
struct TDeadMeterCase
{
    const char *Name;
    TVarnikLinkKind Kind;
    TDeadFamily Answering;
    TDeadFamily Cut;
    const char *Fault;
    int TimeoutMs;
    int QueryIntervalMs;
    int LogSeconds;
    int RowsBefore;
    int RowsAfter;
    bool LongestInterval;
};

void PrintTo(const TDeadMeterCase &Case, std::ostream *Out)
{
    *Out << Case.Name;
}

// The meter of family Cut silent beside a Varnik, at the tests' short timing: on a TCP link
// (the case TcpName) and on an RTU link (RtuName).
std::vector<TDeadMeterCase> SilentOnBothLines(const char *TcpName, const char *RtuName, TDeadFamily Cut)
{
    const auto Case = [Cut](const char *Name, TVarnikLinkKind Kind) {
        return TDeadMeterCase{Name, Kind, TDeadFamily::Varnik, Cut, "short 0", 1000, 20, 2, 0, 0, false};
    };
    return {Case(TcpName, TVarnikLinkKind::Tcp), Case(RtuName, TVarnikLinkKind::Rtu)};
}

std::string DeadCaseName(const ::testing::TestParamInfo<TDeadMeterCase> &Info)
{
    return Info.param.Name;
}

constexpr int DeadAnsweringUnit = 5;
constexpr int DeadCutUnit = 6;

QString DeadMeterImage(TDeadFamily Family, int Unit)
{
    switch (Family) {
    case TDeadFamily::Pyrel:
        return PyrelMeterImage(PyrelD, Unit);
    case TDeadFamily::Kelvon:
        return KelvonMeterImage(KelvonB201, Unit);
    case TDeadFamily::Varnik:
        break;
    }
    return QString(VarnikA301Image)
        .replace(QStringLiteral("unit 5\n"), QStringLiteral("unit %1\n").arg(Unit));
}

// "Varnik A", "Pyrel D", "Kelvon B".
int DeadMeterType(TDeadFamily Family)
{
    switch (Family) {
    case TDeadFamily::Pyrel:
        return 3;
    case TDeadFamily::Kelvon:
        return KelvonFirstDeviceType + kmB;
    case TDeadFamily::Varnik:
        break;
    }
    return 9;
}

// What one phase saw: its length on the link's own clock (the one its scheduler keeps the
// recovery period by), the transactions of each meter, and the rows of each meter that the phase
// added to its file, with how many of them hold values.
struct TDeadPhase
{
    qint64 Ms = 0;
    int AnsweringRequests = 0;
    int CutRequests = 0;
    int AnsweringRows = 0;
    int AnsweringFilled = 0;
    int CutRows = 0;
    int CutFilled = 0;

    double PerTenSeconds(int Requests) const { return Ms > 0 ? Requests * 10000.0 / Ms : 0; }
};

// A data row starts with its time stamp; a row holds values when any cell after it is not empty.
bool DeadRowFilled(const QString &Row)
{
    const QStringList Cells = Row.split(QLatin1Char('\t'));
    for (int I = 1; I < Cells.size(); ++I)
        if (!Cells.at(I).isEmpty())
            return true;
    return false;
}

class DeadMeterOnLink : public VarnikLinkTest, public ::testing::WithParamInterface<TDeadMeterCase>
{
protected:
    DeadMeterOnLink()
        : VarnikLinkTest(DeadMeterImage(GetParam().Answering, DeadAnsweringUnit)
                             + DeadMeterImage(GetParam().Cut, DeadCutUnit),
                         GetParam().Kind)
    {
    }

    void SetUp() override
    {
        FPyrel = DeviceFamilyClass(dfPyrel);
        FKelvon = DeviceFamilyClass(dfDC);
        VarnikLinkTest::SetUp();
        if (HasFatalFailure())
            return;
        RegisterPyrelFamily();
        RegisterKelvonFamily();
        const TDeadMeterCase &Case = GetParam();
        Link.ModbusTcp->QueryTimeout = Link.ModbusRtu->QueryTimeout = Case.TimeoutMs;
        Link.ModbusTcp->QueryInterval = Link.ModbusRtu->QueryInterval = Case.QueryIntervalMs;
        QDir().mkpath(AppPath + QStringLiteral("TMPL"));
        const QDir Built(QStringLiteral(TOLVEXAN_APP_DIR "/TMPL"));
        for (const QString &Name : Built.entryList({QStringLiteral("Mon_*")}, QDir::Files))
            ASSERT_TRUE(QFile::copy(Built.filePath(Name), AppPath + QStringLiteral("TMPL/") + Name));
        Logging.DeviceWindows = [this] { return Windows; };
        Logging.Connections = [this] { return QList<TFormPModbus *>{&Link}; };
        Logging.StartedWithParameters = true;
        // The daily clock sync (from half past three to four) would write to the meters in
        // mid-test, at that hour only; the test is about polling, not the clock.
        Context.LogOptions.AutoTime = false;
    }
    void TearDown() override
    {
        if (Logging.LoggingActive)
            Logging.StopLogging();
        VarnikLinkTest::TearDown();
        RegisterDeviceFamily(dfPyrel, FPyrel);
        RegisterDeviceFamily(dfDC, FKelvon);
    }

    // A window of the family at the unit, logging its Real-Time values to text files.
    TFormDeviceLogic *AddLogger(TDeadFamily Family, int Unit, const QString &Memo)
    {
        auto *Form = AddDevice<TFormDeviceLogic>(DeadMeterType(Family), quint8(Unit), Memo);
        if (!Form)
            return nullptr;
        Form->MonEnabled = true;
        Form->MonUnitIsSec = true;
        Form->MonIntervalMin = GetParam().LogSeconds;
        Form->LogFileFormat = 0;
        Form->LogFileName = Memo;
        Form->LogFilePath = Logs.path();
        Form->SetMonItemChoice({true});
        Windows << Form;
        Logging.AttachDevice(Form);
        return Form;
    }

    // The data rows of the meter's Real-Time files so far, oldest first.
    QStringList Rows(const QString &Memo) const
    {
        const QDir Folder(Logs.path());
        QStringList Data;
        for (const QString &Name : Folder.entryList({Memo + QStringLiteral(".*.Real-Time.txt")},
                                                    QDir::Files, QDir::Name))
            for (const QString &Line : ProgramFolder::ReadLines(Folder.filePath(Name)))
                if (Line.contains(QLatin1Char('\t')) && Line.at(0).isDigit())
                    Data << Line;
        return Data;
    }
    int UnitRequests(int Unit, int Mark) const
    {
        const QString Prefix = QStringLiteral("%1 ").arg(Unit, 2, 16, QLatin1Char('0')).toUpper();
        return int(Requests(Mark).filter(QRegularExpression(QLatin1Char('^') + Prefix)).size());
    }

    // Runs while the answering meter writes Count rows. The transactions are the windows' own
    // counts: the simulator, another process, may log a request sent before the phase after it
    // began.
    TDeadPhase Measure(int Count, const IDeviceWindow *AnsweringForm, const IDeviceWindow *CutForm)
    {
        const int AnsweringSent = AnsweringForm->SentCount;
        const int CutSent = CutForm->SentCount;
        const int AnsweringStart = int(Rows(QStringLiteral("Answering")).size());
        const int CutStart = int(Rows(QStringLiteral("Cut")).size());
        const qint64 Start = Clock::current().ticks();
        const int Deadline = 3 * Count * GetParam().LogSeconds * 1000 + 20000;
        EXPECT_TRUE(WaitFor(
            [&] { return Rows(QStringLiteral("Answering")).size() >= AnsweringStart + Count; },
            Deadline));
        TDeadPhase Phase;
        Phase.Ms = Clock::current().ticks() - Start;
        Phase.AnsweringRequests = AnsweringForm->SentCount - AnsweringSent;
        Phase.CutRequests = CutForm->SentCount - CutSent;
        const QStringList Answering = Rows(QStringLiteral("Answering")).mid(AnsweringStart);
        const QStringList Cut = Rows(QStringLiteral("Cut")).mid(CutStart);
        Phase.AnsweringRows = int(Answering.size());
        Phase.AnsweringFilled = int(std::count_if(Answering.begin(), Answering.end(), DeadRowFilled));
        Phase.CutRows = int(Cut.size());
        Phase.CutFilled = int(std::count_if(Cut.begin(), Cut.end(), DeadRowFilled));
        return Phase;
    }

    QTemporaryDir Logs;
    QList<IDeviceWindow *> Windows;
    TDataLogging Logging{Context};

private:
    TDeviceFamilyClass FPyrel;
    TDeviceFamilyClass FKelvon;
};

}  // namespace

TEST_P(DeadMeterOnLink, AnsweringMeterKeepsItsLinkAndTheCutOneComesBack)
{
    const TDeadMeterCase &Case = GetParam();
    TFormDeviceLogic *Answering = AddLogger(Case.Answering, DeadAnsweringUnit, "Answering");
    TFormDeviceLogic *Cut = AddLogger(Case.Cut, DeadCutUnit, "Cut");
    ASSERT_TRUE(Answering && Cut);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor(
        [&] {
            return Answering->CommState == csNormal && Cut->CommState == csNormal
                && Answering->PriorityQueue.isEmpty() && Cut->PriorityQueue.isEmpty();
        },
        60000));
    Logging.OperateStartMonitorExecute();
    ASSERT_TRUE(Logging.LoggingActive);
    ASSERT_TRUE(WaitFor([&] { return !Rows(QStringLiteral("Answering")).isEmpty(); }));
    const TDeadPhase Before = Measure(Case.RowsBefore, Answering, Cut);

    // Cut off: the retries go out as ever, then the meter is given up and its caption says so.
    Sim.setFault(QStringLiteral("%1 unit %2").arg(QLatin1String(Case.Fault)).arg(DeadCutUnit));
    const int CutErrors = Cut->ErrorCount;
    ASSERT_TRUE(WaitFor([&] { return Cut->CommState == csFailure; }, 120000));
    const int ToFailure = Cut->ErrorCount - CutErrors;
    EXPECT_TRUE(Cut->windowTitle().endsWith(QStringLiteral(" - Failure")))
        << Cut->windowTitle().toStdString();
    // The row whose cycle saw the retries is left out of the steady state.
    const int Settled = int(Rows(QStringLiteral("Answering")).size()) + 1;
    ASSERT_TRUE(WaitFor([&] { return Rows(QStringLiteral("Answering")).size() >= Settled; }));
    const TDeadPhase After = Measure(Case.RowsAfter, Answering, Cut);
    EXPECT_TRUE(Cut->windowTitle().endsWith(QStringLiteral(" - Failure")))
        << Cut->windowTitle().toStdString();

    // Answering again: asked at its next probe (the one out may still fail), then polled as
    // before.
    Sim.clearFault();
    const int CutBack = Cut->SentCount;
    EXPECT_TRUE(WaitFor([&] { return Cut->CommState == csNormal; }, 40000));
    const int ToRecovery = Cut->SentCount - CutBack;
    EXPECT_LE(ToRecovery, 2);
    EXPECT_FALSE(Cut->windowTitle().contains(QStringLiteral("Failure")))
        << Cut->windowTitle().toStdString();
    EXPECT_TRUE(WaitFor([&] { return Cut->SentCount >= CutBack + ToRecovery + 3; }));
    EXPECT_EQ(Cut->CommState, csNormal);

    std::cout << "DEAD-METER " << Case.Name << ": answering meter "
              << Before.PerTenSeconds(Before.AnsweringRequests) << " / "
              << After.PerTenSeconds(After.AnsweringRequests) << " requests per 10 s before / after"
              << ", rows filled after " << After.AnsweringFilled << " of " << After.AnsweringRows
              << "; cut meter: Failure after " << ToFailure << " failed requests, "
              << After.CutRequests << " requests and " << After.CutRows << " rows ("
              << After.CutFilled << " filled) in " << After.Ms / 1000.0
              << " s after it, polled again at its " << ToRecovery
              << ". request after answering again" << std::endl;

    // The cut meter is asked at most once per recovery period of the link's clock, so the
    // answering meter has the link to itself in between and keeps 9/10 of its rows; the cut
    // meter's rows go on without values.
    EXPECT_LE(After.CutRequests, 1 + After.Ms / TLinkScheduler::RecoveryPeriodMs);
    EXPECT_GT(After.AnsweringRequests, 4 * After.CutRequests);
    EXPECT_GE(10 * After.AnsweringFilled, 9 * After.AnsweringRows);
    EXPECT_GE(After.CutRows, After.AnsweringRows - 1);
    EXPECT_EQ(After.CutFilled, 0);
}

// Short time-outs and intervals keep each case under a minute.
INSTANTIATE_TEST_SUITE_P(
    Lines, DeadMeterOnLink,
    ::testing::Values(
        TDeadMeterCase{"TcpVarnikSilent", TVarnikLinkKind::Tcp, TDeadFamily::Varnik,
                       TDeadFamily::Varnik, "short 0", 1000, 20, 2, 4, 6, false},
        TDeadMeterCase{"RtuVarnikBadCrc", TVarnikLinkKind::Rtu, TDeadFamily::Varnik,
                       TDeadFamily::Varnik, "bad-crc", 1000, 20, 2, 4, 6, false},
        TDeadMeterCase{"TcpPyrelBesideVarnikSilent", TVarnikLinkKind::Tcp, TDeadFamily::Varnik,
                       TDeadFamily::Pyrel, "short 0", 1000, 20, 2, 4, 6, false},
        TDeadMeterCase{"RtuVarnikBesideKelvonSilent", TVarnikLinkKind::Rtu, TDeadFamily::Kelvon,
                       TDeadFamily::Varnik, "short 0", 1000, 20, 2, 4, 6, false}),
    DeadCaseName);

// The program's own timing (time-outs of 5 s on TCP and 3 s on RTU, 200 ms between requests),
// logging every 3 s, a long outage measured for a minute once the probes are 30 s apart. Each
// case takes about four minutes: run by hand with --gtest_also_run_disabled_tests.
INSTANTIATE_TEST_SUITE_P(
    DISABLED_ProgramTiming, DeadMeterOnLink,
    ::testing::Values(
        TDeadMeterCase{"TcpVarnik", TVarnikLinkKind::Tcp, TDeadFamily::Varnik,
                       TDeadFamily::Varnik, "short 0", 5000, 200, 3, 10, 20, true},
        TDeadMeterCase{"RtuVarnik", TVarnikLinkKind::Rtu, TDeadFamily::Varnik,
                       TDeadFamily::Varnik, "short 0", 3000, 200, 3, 10, 20, true},
        TDeadMeterCase{"TcpPyrelBesideVarnik", TVarnikLinkKind::Tcp, TDeadFamily::Varnik,
                       TDeadFamily::Pyrel, "short 0", 5000, 200, 3, 10, 20, true},
        TDeadMeterCase{"RtuVarnikBesideKelvon", TVarnikLinkKind::Rtu, TDeadFamily::Kelvon,
                       TDeadFamily::Varnik, "short 0", 3000, 200, 3, 10, 20, true}),
    DeadCaseName);

namespace {

// The cut meter beside an answering one, polled only (nothing logs): commands pressed while it is
// parked.
class DeadMeterCommands : public DeadMeterOnLink
{
protected:
    // The page at Path of the window's readings or settings tree, once it shows the control Name.
    template <class TControl>
    TControl *ShowPageWith(TFormDeviceLogic *Form, bool Settings, const char *Path, const char *Name)
    {
        auto Found = [&]() -> TControl * {
            QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
            return Page ? Page->findChild<TControl *>(QLatin1String(Name)) : nullptr;
        };
        EXPECT_TRUE(WaitFor([&] {
            TFormDeviceUI *View = Form->View;
            if (View && !Found()) {
                // A node already current shows its page again only when its tab is entered anew.
                QTreeWidget *Tree = Settings ? View->TreeViewSettings : View->TreeViewData;
                View->PageControlIndex->setCurrentWidget(Settings ? View->TabSheetDataView
                                                                  : View->TabSheetParaSet);
                View->PageControlIndex->setCurrentWidget(Settings ? View->TabSheetParaSet
                                                                  : View->TabSheetDataView);
                Tree->setCurrentItem(TFormDeviceUI::FindNodeByPath(Tree, QLatin1String(Path)));
            }
            return Found() != nullptr;
        })) << Path;
        return Found();
    }

    // Presses Button and answers its question Yes (the password gate of a network link passed
    // before); the window's transactions that ended until it counts at least Lost more requests
    // as lost. Failing at once, that is none, or the probe out when the button was pressed, or
    // the one due at that moment.
    int PressUntilLost(TFormDeviceLogic *Form, QPushButton *Button, int Lost)
    {
        if (!Button) {
            ADD_FAILURE() << "no button";
            return -1;
        }
        const int Before = Form->LostCount;
        const int Sent = Form->SentCount;
        Form->PasswordGiven = true;
        // The question, then one message naming the meter: nothing was sent.
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        Prompts.setDefault(PromptOK);
        Button->click();
        EXPECT_EQ(Prompts.texts().size(), 1) << Prompts.texts().join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(WaitFor([&] { return Form->LostCount >= Before + Lost; }, 60000))
            << Form->LostCount - Before << " lost";
        const int Told = Form->SentCount - Sent;
        const QString Device = Form->windowTitle().section(QLatin1Char(')'), 0, 0) + QLatin1Char(')');
        EXPECT_TRUE(WaitFor([&] { return Prompts.texts().size() == 2; }, 5000));
        EXPECT_EQ(Prompts.texts().value(1),
                  Device + QStringLiteral(": the meter does not answer; nothing was sent. "
                                          "Please check the meter and send again."));
        return Told;
    }

    // Two commands given to the cut meter were each told failed before the meter was asked
    // again (at worst the probe out when pressed ended first), and none of its writes went out
    // since Mark, the meter answering again meanwhile.
    void ExpectToldAtOnceAndNeverSent(const char *Tag, const TDeadMeterCase &Case, int UpdateTold,
                                      const char *Other, int OtherTold, int Mark) const
    {
        EXPECT_EQ(WritesTo(DeadCutUnit, Mark), QStringList());
        std::cout << Tag << " " << Case.Name << ": Update Device told failed after " << UpdateTold
                  << " requests of the meter, " << Other << " after " << OtherTold
                  << "; writes sent after the meter answered again: "
                  << WritesTo(DeadCutUnit, Mark).size() << std::endl;
        EXPECT_LE(UpdateTold, 1);
        EXPECT_LE(OtherTold, 1);
    }

    // The writes (functions 05, 06, 0F, 10) to the unit among the requests since Mark.
    QStringList WritesTo(int Unit, int Mark) const
    {
        const QString Pattern = QStringLiteral("^%1 (05|06|0F|10) ")
                                    .arg(Unit, 2, 16, QLatin1Char('0'))
                                    .toUpper();
        return Requests(Mark).filter(QRegularExpression(Pattern));
    }
};

// One meter alone on its link, cut off and answering again.
class LoneDeadMeter : public DeadMeterOnLink
{
};

// A Varnik meter alone on its link that logs, with its General block (address 6, CT 200 A / 5 A),
// given commands while it is in Failure.
class LoneLoggingMeterCommands : public DeadMeterCommands
{
};

// Two meters on one link, one logging and one not, both cut off; the one that does not log
// answers again first.
class BothMetersDead : public DeadMeterOnLink
{
};

}  // namespace

// A Pyrel meter cut off beside an answering one is given up and parked. An "Update Device" of its
// voltage eligibility settings and a relay command pressed meanwhile each fail at once (within a
// time-out, the parked probe being out at worst): counted lost, the caption saying Failure. When
// the meter answers again none of them is sent: the simulator receives no write from the press
// on.
TEST_P(DeadMeterCommands, ARelayCommandAndAnUpdatePressedWhileParkedFailAtOnceAndAreNeverSent)
{
    const TDeadMeterCase &Case = GetParam();
    Sim.control(QStringLiteral("unit %1\nhr 0x32A8 = 2601 2599 2603 1970 2440 1960 1 0 2024 6 1 "
                               "0 0 0 0 0 2025 1 2 3 4 5\n")
                    .arg(DeadCutUnit));
    auto *Answering = AddDevice<TFormDeviceLogic>(DeadMeterType(Case.Answering), DeadAnsweringUnit,
                                                  QStringLiteral("Answering"));
    auto *Cut = AddDevice<TFormPyrelForm>(DeadMeterType(Case.Cut), DeadCutUnit, QStringLiteral("Cut"));
    ASSERT_TRUE(Answering && Cut);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor(
        [&] {
            return Answering->CommState == csNormal && Cut->CommState == csNormal
                && Answering->PriorityQueue.isEmpty() && Cut->PriorityQueue.isEmpty();
        },
        60000));
    // The settings page as the meter holds it, then a page that polls.
    ASSERT_TRUE(ShowPageWith<QPushButton>(Cut, true, "Voltage Eligibility Ratio",
                                          "ButtonSetVEligibilitySettings"));
    ASSERT_TRUE(WaitFor([&] {
        auto *Edit = Cut->View && Cut->View->CurrentPage
            ? Cut->View->CurrentPage->findChild<QLineEdit *>(QStringLiteral("EditVaLimitAbove"))
            : nullptr;
        return Edit && !Edit->text().isEmpty() && Cut->CommandQueue.isEmpty();
    }));
    auto *Relay = ShowPageWith<QPushButton>(Cut, false, "Digital I/O", "SpeedDO1");
    ASSERT_TRUE(Relay);

    Sim.setFault(QStringLiteral("%1 unit %2").arg(QLatin1String(Case.Fault)).arg(DeadCutUnit));
    ASSERT_TRUE(WaitFor([&] { return Cut->GivenUp(); }, 120000));
    const int Mark = int(Sim.requests().size());

    // The relay write.
    Relay = ShowPageWith<QPushButton>(Cut, false, "Digital I/O", "SpeedDO1");
    const int RelayTold = PressUntilLost(Cut, Relay, 1);
    EXPECT_TRUE(Cut->windowTitle().endsWith(QStringLiteral(" - Failure")))
        << Cut->windowTitle().toStdString();
    // Three writes (the limits and modes, the reset date and time, the freeze date and time),
    // from the settings page shown again, whose entry read waits.
    auto *Update = ShowPageWith<QPushButton>(Cut, true, "Voltage Eligibility Ratio",
                                             "ButtonSetVEligibilitySettings");
    const int UpdateTold = PressUntilLost(Cut, Update, 3);
    EXPECT_TRUE(Cut->windowTitle().endsWith(QStringLiteral(" - Failure")))
        << Cut->windowTitle().toStdString();
    const int LostWhileParked = Cut->LostCount;
    EXPECT_TRUE(Cut->GivenUp());

    // Answering again: the settings page's entry read goes out, and then, many turns later, still
    // none of the commands has.
    Sim.clearFault();
    const int Back = int(Sim.requests().size());
    EXPECT_TRUE(WaitFor(
        [&] {
            return Cut->CommState == csNormal && Cut->CommandQueue.isEmpty()
                && Cut->PageEntryReads.isEmpty() && UnitRequests(DeadCutUnit, Back) > 0;
        },
        60000));
    const int Later = int(Sim.requests().size());
    EXPECT_TRUE(WaitFor([&] { return UnitRequests(DeadAnsweringUnit, Later) >= 10; }));
    EXPECT_FALSE(Requests(Back).filter(QRegularExpression(QStringLiteral("^06 03 32 A8 00 16"))).isEmpty());
    EXPECT_EQ(Cut->LostCount, LostWhileParked);
    ExpectToldAtOnceAndNeverSent("DEAD-METER-COMMANDS", Case, UpdateTold, "relay command", RelayTold, Mark);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, DeadMeterCommands,
    ::testing::ValuesIn(SilentOnBothLines("TcpPyrelBesideVarnikSilent", "RtuPyrelBesideVarnikSilent", TDeadFamily::Pyrel)),
    DeadCaseName);

// A meter alone on its link has nobody to keep the link for: cut off, it is given up and probed
// in every turn; answering again, it is polled again within one query interval and one time-out
// (the request out when it came back may still time out).
TEST_P(LoneDeadMeter, IsPolledAgainWithinOneQueryIntervalAndOneTimeOutOfAnswering)
{
    const TDeadMeterCase &Case = GetParam();
    TFormDeviceLogic *Lone = AddDevice<TFormDeviceLogic>(DeadMeterType(Case.Cut), DeadCutUnit,
                                                         QStringLiteral("Lone"));
    ASSERT_TRUE(Lone);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor(
        [&] { return Lone->CommState == csNormal && Lone->PriorityQueue.isEmpty(); }, 60000));

    // Out for twelve failed requests (the request out is given up after every fourth, or is the
    // probe, which is never given up), where a parked meter would wait out 20 s and more between
    // its probes.
    Sim.setFault(QStringLiteral("%1 unit %2").arg(QLatin1String(Case.Fault)).arg(DeadCutUnit));
    const int Errors = Lone->ErrorCount;
    ASSERT_TRUE(WaitFor([&] { return Lone->ErrorCount >= Errors + 12; }, 120000));
    EXPECT_EQ(Lone->CommState, csFailure);

    Sim.clearFault();
    const int Sent = Lone->SentCount;
    ASSERT_TRUE(WaitFor([&] { return Lone->CommState == csNormal; }, 60000));
    const int ToRecovery = Lone->SentCount - Sent;
    EXPECT_FALSE(Lone->windowTitle().contains(QStringLiteral("Failure")))
        << Lone->windowTitle().toStdString();
    std::cout << "LONE-METER " << Case.Name << ": polled again at its " << ToRecovery
              << ". request after answering again" << std::endl;
    // The request out at that moment fails at worst; the next one is answered, where a parked
    // meter would wait out its recovery period first.
    EXPECT_GE(ToRecovery, 1);
    EXPECT_LE(ToRecovery, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LoneDeadMeter,
    ::testing::ValuesIn(SilentOnBothLines("TcpVarnikSilent", "RtuVarnikSilent", TDeadFamily::Varnik)),
    DeadCaseName);

// The program's own timing (time-outs of 5 s on TCP and 3 s on RTU, 200 ms between requests);
// each case takes a minute or more: run by hand with --gtest_also_run_disabled_tests.
INSTANTIATE_TEST_SUITE_P(
    DISABLED_ProgramTiming, LoneDeadMeter,
    ::testing::Values(
        TDeadMeterCase{"TcpVarnik", TVarnikLinkKind::Tcp, TDeadFamily::Varnik,
                       TDeadFamily::Varnik, "short 0", 5000, 200, 3, 0, 0, false},
        TDeadMeterCase{"RtuVarnik", TVarnikLinkKind::Rtu, TDeadFamily::Varnik,
                       TDeadFamily::Varnik, "short 0", 3000, 200, 3, 0, 0, false}),
    DeadCaseName);

// The commands a user gives a lone logging meter in Failure (an "Update Device" of its General
// settings, read before it went silent, and "Set Device Clock" with the PC's time) are each told
// once and fail at once; the meter answering again many time-outs later (eight: 40 s at the
// program's 5 s) gets none of them, and its logging goes on.
TEST_P(LoneLoggingMeterCommands, UpdateDeviceAndSetDeviceClockAreToldAndNeverSentWhenItAnswersAgain)
{
    const TDeadMeterCase &Case = GetParam();
    Sim.control(QStringLiteral("unit %1\nhr 0x0FFD = 0*3\nhr 0x1038 = 0\n"
                               "hr 0x1000 = 0 %1 9600 0 0 1 0x86A0 1000 200 5 0*19 0 0 10\n"
                               "hr 0x102E = 0 9600 0 1 0*6\n")
                    .arg(DeadCutUnit));
    TFormDeviceLogic *Lone = AddLogger(Case.Cut, DeadCutUnit, QStringLiteral("Lone"));
    ASSERT_TRUE(Lone);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor(
        [&] { return Lone->CommState == csNormal && Lone->PriorityQueue.isEmpty(); }, 60000));
    Logging.OperateStartMonitorExecute();
    ASSERT_TRUE(Logging.LoggingActive);
    ASSERT_TRUE(WaitFor([&] { return !Rows(QStringLiteral("Lone")).isEmpty(); }));
    auto *Update = ShowPageWith<QPushButton>(Lone, true, "Power Meter > General",
                                             "ButtonSetBaseSettings");
    ASSERT_TRUE(Update);
    ASSERT_TRUE(WaitFor([&] {
        auto *Edit = Lone->View && Lone->View->CurrentPage
            ? Lone->View->CurrentPage->findChild<QLineEdit *>(QStringLiteral("EditCT1"))
            : nullptr;
        return Edit && Edit->text() == QLatin1String("200") && Lone->CommandQueue.isEmpty();
    }));

    Sim.setFault(QStringLiteral("%1 unit %2").arg(QLatin1String(Case.Fault)).arg(DeadCutUnit));
    ASSERT_TRUE(WaitFor([&] { return Lone->GivenUp(); }, 120000));
    const int Mark = int(Sim.requests().size());
    const int UpdateTold = PressUntilLost(Lone, Update, 1);
    auto *Clock = ShowPageWith<QPushButton>(Lone, false, "System Status", "ButtonCaliClock");
    const int ClockTold = PressUntilLost(Lone, Clock, 1);
    EXPECT_TRUE(Lone->GivenUp());
    EXPECT_FALSE(Lone->ClockSyncPending);

    const int Errors = Lone->ErrorCount;
    ASSERT_TRUE(WaitFor([&] { return Lone->ErrorCount >= Errors + 8; }, 120000));
    const int RowsDead = int(Rows(QStringLiteral("Lone")).size());
    Sim.clearFault();
    const int Back = int(Sim.requests().size());
    ASSERT_TRUE(WaitFor([&] { return Lone->CommState == csNormal; }, 60000));
    // Many turns and two rows later, nothing of what was given is sent.
    EXPECT_TRUE(WaitFor([&] {
        return UnitRequests(DeadCutUnit, Back) >= 20
            && Rows(QStringLiteral("Lone")).size() >= RowsDead + 2;
    }));
    EXPECT_TRUE(DeadRowFilled(Rows(QStringLiteral("Lone")).constLast()));
    ExpectToldAtOnceAndNeverSent("LONE-LOGGING-METER", Case, UpdateTold, "Set Device Clock", ClockTold, Mark);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, LoneLoggingMeterCommands,
    ::testing::ValuesIn(SilentOnBothLines("TcpVarnikSilent", "RtuVarnikSilent", TDeadFamily::Varnik)),
    DeadCaseName);

// Both meters of a link silent, the one that logs and the one that does not: the second,
// answering again while the first stays silent, is polled again within one turn of the link (an
// interval and a time-out for each of the two silent meters), and then in every turn.
TEST_P(BothMetersDead, TheOneThatDoesNotLogIsPolledAgainWithinOneTurnOfTheLink)
{
    const TDeadMeterCase &Case = GetParam();
    TFormDeviceLogic *Logger = AddLogger(Case.Answering, DeadAnsweringUnit, "Logger");
    auto *Polled = AddDevice<TFormDeviceLogic>(DeadMeterType(Case.Cut), DeadCutUnit,
                                               QStringLiteral("Polled"));
    ASSERT_TRUE(Logger && Polled);
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor(
        [&] {
            return Logger->CommState == csNormal && Polled->CommState == csNormal
                && Logger->PriorityQueue.isEmpty() && Polled->PriorityQueue.isEmpty();
        },
        60000));
    Logging.OperateStartMonitorExecute();
    ASSERT_TRUE(Logging.LoggingActive);
    ASSERT_TRUE(WaitFor([&] { return !Rows(QStringLiteral("Logger")).isEmpty(); }));

    // Both silent, long enough for each to have failed its probe a few times.
    Sim.setFault(QLatin1String(Case.Fault));
    ASSERT_TRUE(WaitFor([&] { return Logger->GivenUp() && Polled->GivenUp(); }, 120000));
    const int LoggerErrors = Logger->ErrorCount;
    const int PolledErrors = Polled->ErrorCount;
    ASSERT_TRUE(WaitFor(
        [&] {
            return Logger->ErrorCount >= LoggerErrors + 3 && Polled->ErrorCount >= PolledErrors + 3;
        },
        120000));

    Sim.setFault(QStringLiteral("%1 unit %2").arg(QLatin1String(Case.Fault)).arg(DeadAnsweringUnit));
    const int PolledSent = Polled->SentCount;
    const int LoggerSent = Logger->SentCount;
    ASSERT_TRUE(WaitFor([&] { return Polled->CommState == csNormal; }, 60000));
    const int PolledToRecovery = Polled->SentCount - PolledSent;
    const int LoggerMeanwhile = Logger->SentCount - LoggerSent;
    const int Later = Polled->SentCount;
    EXPECT_TRUE(WaitFor([&] { return Polled->SentCount >= Later + 10; }));
    EXPECT_EQ(Polled->CommState, csNormal);
    EXPECT_TRUE(Logger->GivenUp());
    std::cout << "BOTH-DEAD " << Case.Name << ": the meter that does not log polled again at its "
              << PolledToRecovery << ". request after answering again, the silent one asked "
              << LoggerMeanwhile << " times meanwhile" << std::endl;
    // One turn of the link: the request out at that moment fails at worst, the silent meter's
    // probe has its turn, and the next probe is answered.
    EXPECT_GE(PolledToRecovery, 1);
    EXPECT_LE(PolledToRecovery, 2);
    EXPECT_LE(LoggerMeanwhile, 2);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BothMetersDead,
    ::testing::ValuesIn(SilentOnBothLines("TcpVarnikSilent", "RtuVarnikSilent", TDeadFamily::Varnik)),
    DeadCaseName);
