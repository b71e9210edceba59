// Every retrieval of every family ends at once, on a real network connection to the meter
// simulator: Stop ends it whether the meter answers or not, and its requests given up end it
// with its failure message; each time its buttons come back, and nothing of it goes out
// afterwards, also once the meter answers again. The meter answers each request a little late,
// so that a retrieval is still running when the test stops it or cuts the meter off.
#include "LogMeterImages.h"
#include "ScriptedPrompt.h"
#include "VarnikDataLogMeter.h"

#include "comm/protocol/QvModbusTcp.h"
#include "series/kelvon/KelvonRegistration.h"
#include "series/kelvon/KelvonTypes.h"
#include "series/kelvon/frmKelvonForm.h"
#include "series/pyrel/PyrelRegistration.h"
#include "series/pyrel/frmPyrelForm.h"
#include "series/varnik/VarnikWaveform.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/device/DeviceModels.h"
#include "shell/device/PageClasses.h"
#include "shell/device/frmDevice.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QTreeWidget>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

enum class TRetrievalFamily { Varnik, Pyrel, Kelvon };

class RetrievalEndOnLink;

// One retrieval: its meter, how its page is reached and the retrieval started, whether it runs,
// its buttons, its failure message and what of the wire is its own.
struct TRetrievalCase
{
    const char *Name;
    TRetrievalFamily Family;
    QString (*Image)();
    // The window on the retrieval's page, polled, Read enabled; nullptr when it did not get
    // there.
    TFormDeviceLogic *(*Open)(RetrievalEndOnLink &Test);
    // Presses Read with the prompts answered.
    void (*Start)(TFormDeviceLogic *Form);
    bool (*Running)(TFormDeviceLogic *Form);
    const char *ReadButton;
    const char *StopButton;   // nullptr: the page has none
    const char *Failure;
    const char *Requests;     // its requests as the simulator logs them
};

template <class T = QWidget>
T *RetrievalControl(TFormDeviceLogic *Form, const char *Name)
{
    QWidget *Page = Form->View ? Form->View->CurrentPage.data() : nullptr;
    return Page ? Page->findChild<T *>(QLatin1String(Name)) : nullptr;
}

bool RetrievalButtonOn(TFormDeviceLogic *Form, const char *Name)
{
    const auto *Button = RetrievalControl<QPushButton>(Form, Name);
    return Button && Button->isEnabled();
}

TFormVarnikForm *AsVarnik(TFormDeviceLogic *Form)
{
    return static_cast<TFormVarnikForm *>(Form);
}

TFormPyrelForm *AsPyrel(TFormDeviceLogic *Form)
{
    return static_cast<TFormPyrelForm *>(Form);
}

TFormKelvonForm *AsKelvon(TFormDeviceLogic *Form)
{
    return static_cast<TFormKelvonForm *>(Form);
}

std::string RetrievalCaseName(const ::testing::TestParamInfo<TRetrievalCase> &Info)
{
    return Info.param.Name;
}

class RetrievalEndOnLink : public VarnikLinkTest, public ::testing::WithParamInterface<TRetrievalCase>
{
public:
    RetrievalEndOnLink() : VarnikLinkTest(GetParam().Image()) {}

    void SetUp() override
    {
        FPyrel = DeviceFamilyClass(dfPyrel);
        FLocale = QLocale();
        QLocale::setDefault(QLocale::c());
        VarnikLinkTest::SetUp();
        if (GetParam().Family == TRetrievalFamily::Pyrel)
            RegisterPyrelFamily();
        else if (GetParam().Family == TRetrievalFamily::Kelvon)
            RegisterKelvonFamily();
        Link.ModbusTcp->QueryTimeout = 1000;
    }

    void TearDown() override
    {
        VarnikLinkTest::TearDown();
        RegisterDeviceFamily(dfPyrel, FPyrel);
        QLocale::setDefault(FLocale);
    }

    // A device of the type on the connection, polled, its model known and its first page on show.
    TFormDeviceLogic *Polled(int DevTypeIndex, const QString &Memo)
    {
        auto *Form = dynamic_cast<TFormDeviceLogic *>(CreateSavedDevice(DevTypeIndex, 5, Memo));
        if (!Form || !Link.StartPolling())
            return nullptr;
        return WaitFor([&] { return !Form->FirmwareText.isEmpty() && Form->View && Form->View->CurrentPage; },
                       60000)
            ? Form
            : nullptr;
    }

    // The readings page of Path shown (again, should the view be made anew meanwhile) and
    // Shown holding, Read enabled.
    static TFormDeviceLogic *Ready(TFormDeviceLogic *Form, const char *Path,
                                   const std::function<bool()> &Shown)
    {
        const bool Done = WaitFor([&] {
            if (!Form->View)
                return false;
            if (!RetrievalControl(Form, GetParam().ReadButton))
                if (QTreeWidgetItem *Node = TFormDeviceUI::FindNodeByPath(Form->View->TreeViewData,
                                                                          QLatin1String(Path)))
                    Form->View->TreeViewData->setCurrentItem(Node);
            return RetrievalButtonOn(Form, GetParam().ReadButton) && Shown();
        }, 60000);
        return Done ? Form : nullptr;
    }

    static TFormDeviceLogic *OpenVarnikWaveform(RetrievalEndOnLink &Test)
    {
        TFormDeviceLogic *Form = Test.Polled(11, QStringLiteral("Waves"));
        if (!Form)
            return nullptr;
        return Ready(Form, "Waveform Log", [Form] {
            const auto *List = RetrievalControl<QTreeWidget>(Form, "ListViewWave");
            return List && List->topLevelItemCount() >= 3 && !List->topLevelItem(2)->text(1).isEmpty();
        });
    }

    static void StartVarnikWaveform(TFormDeviceLogic *Form)
    {
        auto *List = RetrievalControl<QTreeWidget>(Form, "ListViewWave");
        List->setCurrentItem(List->topLevelItem(2));
        RetrievalControl<QPushButton>(Form, "ButtonReadWave")->click();
    }

    static TFormDeviceLogic *OpenVarnikEventLog(RetrievalEndOnLink &Test)
    {
        TFormDeviceLogic *Form = Test.Polled(11, QStringLiteral("Quality"));
        if (!Form)
            return nullptr;
        return Ready(Form, "Event Log", [Form] {
            const auto *Events = RetrievalControl<QTreeWidget>(Form, "ListViewEvent");
            return Events && Events->topLevelItemCount() == 10;
        });
    }

    static void StartVarnikEventLog(TFormDeviceLogic *Form)
    {
        RetrievalControl<QComboBox>(Form, "ComboDataCount")->setCurrentIndex(1);
        RetrievalControl<QPushButton>(Form, "ButtonRead")->click();
    }

    // The data-log settings written and read back first: the records were logged with them.
    static TFormDeviceLogic *OpenVarnikDataLog(RetrievalEndOnLink &Test)
    {
        TFormDeviceLogic *Form = Test.Polled(9, QStringLiteral("Logger"));
        if (!Form)
            return nullptr;
        VarnikDataLogMeter::WriteLogSettings(*AsVarnik(Form));
        if (!WaitFor([&] { return Form->CommandQueue.isEmpty()
                                  && VarnikDataLogMeter::LogSettingsReadBack(*AsVarnik(Form)); }))
            return nullptr;
        return Ready(Form, "Data Log", [Form] {
            const auto *Used = RetrievalControl<QLabel>(Form, "LabelUsedRecord1");
            return Used && Used->text() == QLatin1String("120");
        });
    }

    static void StartVarnikDataLog(TFormDeviceLogic *Form)
    {
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        RetrievalControl<QPushButton>(Form, "ButtonReadAll")->click();
    }

    static TFormDeviceLogic *OpenPyrelTrend(RetrievalEndOnLink &Test)
    {
        TFormDeviceLogic *Form = Test.Polled(3, QStringLiteral("Logs"));
        if (!Form || !WaitFor([&] { return AsPyrel(Form)->CTRatio == 100.0; }))
            return nullptr;
        return Ready(Form, "Trending Log", [Form] { return AsPyrel(Form)->TrendInterval == 15; });
    }

    static TFormDeviceLogic *OpenPyrelWaveform(RetrievalEndOnLink &Test)
    {
        TFormDeviceLogic *Form = Test.Polled(3, QStringLiteral("Logs"));
        if (!Form || !WaitFor([&] { return AsPyrel(Form)->CTRatio == 100.0; }))
            return nullptr;
        return Ready(Form, "Waveform Log", [Form] {
            const auto *List = RetrievalControl<QTreeWidget>(Form, "ListViewWave");
            return List && !List->topLevelItem(0)->text(1).isEmpty();
        });
    }

    static TFormDeviceLogic *OpenKelvonDataLog(RetrievalEndOnLink &Test)
    {
        TFormDeviceLogic *Form = Test.Polled(KelvonFirstDeviceType + kmB, QStringLiteral("Kelvon B"));
        if (!Form || !WaitFor([&] { return AsKelvon(Form)->DataLogPresent; }, 60000))
            return nullptr;
        return Ready(Form, "Data Log", [Form] {
            const auto *Used = RetrievalControl<QLabel>(Form, "LabelUsedRecords");
            return Used && Used->text() == QLatin1String("20") && AsKelvon(Form)->RecordsPerRead == 8;
        });
    }

    static void StartKelvonDataLog(TFormDeviceLogic *Form)
    {
        RetrievalControl<QComboBox>(Form, "ComboReadRecordsCount")->setCurrentIndex(1);
        RetrievalControl<QLineEdit>(Form, "EditStartRecordNum")->setText(QString::number(KelvonLogFirst));
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        RetrievalControl<QPushButton>(Form, "ButtonRead")->click();
    }

protected:
    // The retrieval's requests the simulator received from Mark on.
    QStringList ItsRequests(int Mark) const
    {
        return Requests(Mark).filter(QRegularExpression(QLatin1String(GetParam().Requests)));
    }

    // The page reached and the retrieval started on a meter that answers late; true once one of
    // its requests was answered and the next is out.
    bool Started(TFormDeviceLogic *&Form)
    {
        Form = GetParam().Open(*this);
        if (!Form) {
            ADD_FAILURE() << "the page was not reached";
            return false;
        }
        Sim.setFault(QStringLiteral("delay 150"));
        const int Mark = int(Sim.requests().size());
        GetParam().Start(Form);
        if (!GetParam().Running(Form)) {
            ADD_FAILURE() << "the retrieval did not start";
            return false;
        }
        if (!WaitFor([&] { return ItsRequests(Mark).size() >= 2; })) {
            ADD_FAILURE() << "the retrieval did not go on: " << Requests(Mark).join('|').toStdString();
            return false;
        }
        return true;
    }

    // The retrieval ended: not running, Read back, Stop off.
    void ExpectEnded(TFormDeviceLogic *Form)
    {
        EXPECT_FALSE(GetParam().Running(Form));
        EXPECT_TRUE(RetrievalButtonOn(Form, GetParam().ReadButton));
        if (GetParam().StopButton)
            EXPECT_FALSE(RetrievalButtonOn(Form, GetParam().StopButton));
    }

    // Stop pressed, the question it asks answered yes; the request out then, as the simulator
    // logs it, when it is the retrieval's.
    QString PressStop(TFormDeviceLogic *Form)
    {
        const QString Out = QString(Form->LastQuery).replace(QLatin1Char(','), QLatin1Char(' '));
        ScriptedPrompt Prompts;
        Prompts.reply(PromptYes);
        RetrievalControl<QPushButton>(Form, GetParam().StopButton)->click();
        return QRegularExpression(QLatin1String(GetParam().Requests)).match(Out).hasMatch() ? Out
                                                                                            : QString();
    }

    // The meter answers again (if it did not) and is polled a while: from Mark on the simulator
    // received nothing of the retrieval but, at most, the request that was out at its end.
    void ExpectNothingOfItSentAfter(TFormDeviceLogic *Form, int Mark, const QString &Out)
    {
        Sim.clearFault();
        ASSERT_TRUE(WaitFor([&] { return Form->CommState == csNormal; }, 60000));
        const int Sent = Form->SentCount;
        ASSERT_TRUE(WaitFor([&] { return Form->SentCount >= Sent + 12; }));
        QStringList Its = ItsRequests(Mark);
        if (!Out.isEmpty() && !Its.isEmpty() && Its.first() == Out)
            Its.removeFirst();
        EXPECT_EQ(Its, QStringList());
        EXPECT_FALSE(GetParam().Running(Form));
    }

private:
    TDeviceFamilyClass FPyrel;
    QLocale FLocale;
};

// The retrievals whose page has a Stop button.
class RetrievalStopOnLink : public RetrievalEndOnLink
{
};

}  // namespace

// The meter stops answering in the middle of the retrieval: the retrieval ends as its meter is
// given up, its buttons back and its failure told once; nothing of it goes out afterwards.
TEST_P(RetrievalEndOnLink, ItsRequestsGivenUpEndItAtOnce)
{
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptOK);
    TFormDeviceLogic *Form = nullptr;
    ASSERT_TRUE(Started(Form));
    Sim.setFault(QStringLiteral("silent unit 5"));
    ASSERT_TRUE(WaitFor([&] { return Form->GivenUp(); }, 60000));
    const int Mark = int(Sim.requests().size());
    ExpectEnded(Form);
    QCoreApplication::processEvents();
    EXPECT_EQ(Prompts.texts(), QStringList{QLatin1String(GetParam().Failure)});
    ASSERT_NO_FATAL_FAILURE(ExpectNothingOfItSentAfter(Form, Mark, QString()));
    EXPECT_EQ(Prompts.texts().size(), 1) << Prompts.texts().join('|').toStdString();
}

// Stop while the meter does not answer: the retrieval ends at once, not after the retries of its
// request out; that request is not tried again, and nothing of the retrieval goes out once the
// meter answers. A retrieval the user stopped is not told as failed.
TEST_P(RetrievalStopOnLink, StopWhileTheMeterIsSilentEndsItAtOnce)
{
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptOK);
    TFormDeviceLogic *Form = nullptr;
    ASSERT_TRUE(Started(Form));
    const int Silent = Form->NoResponseCount;
    Sim.setFault(QStringLiteral("silent unit 5"));
    ASSERT_TRUE(WaitFor([&] { return Form->NoResponseCount > Silent; }, 60000));
    ASSERT_FALSE(Form->GivenUp());
    const int Mark = int(Sim.requests().size());
    const QString Out = PressStop(Form);
    ExpectEnded(Form);
    ASSERT_TRUE(WaitFor([&] { return Form->GivenUp(); }, 60000));
    ASSERT_NO_FATAL_FAILURE(ExpectNothingOfItSentAfter(Form, Mark, Out));
    QCoreApplication::processEvents();
    EXPECT_EQ(Prompts.texts(), QStringList());
}

// Stop while the meter answers: the retrieval ends at once; the answer of its request out is
// taken by nobody and nothing more of it goes out.
TEST_P(RetrievalStopOnLink, StopWhileTheMeterAnswersEndsItAtOnce)
{
    ScriptedPrompt Prompts;
    Prompts.setDefault(PromptOK);
    TFormDeviceLogic *Form = nullptr;
    ASSERT_TRUE(Started(Form));
    const int Mark = int(Sim.requests().size());
    const QString Out = PressStop(Form);
    ExpectEnded(Form);
    ASSERT_NO_FATAL_FAILURE(ExpectNothingOfItSentAfter(Form, Mark, Out));
    QCoreApplication::processEvents();
    EXPECT_EQ(Prompts.texts(), QStringList());
    EXPECT_EQ(Form->ErrorCount, 0);
}

namespace {

const TRetrievalCase RetrievalCases[] = {
    {"VarnikPagedWaveform", TRetrievalFamily::Varnik, [] { return VarnikWaveMeterImage(true, 6); },
     &RetrievalEndOnLink::OpenVarnikWaveform, &RetrievalEndOnLink::StartVarnikWaveform,
     [](TFormDeviceLogic *F) { return VarnikWaveform::Retrieving(AsVarnik(F)->WaveformState()); },
     "ButtonReadWave", "ButtonStop", "Failed to retrieve Waveform Log", "^05 (10|03) 8E 00 "},
    {"VarnikLegacyWaveform", TRetrievalFamily::Varnik, [] { return VarnikWaveMeterImage(false, 3); },
     &RetrievalEndOnLink::OpenVarnikWaveform, &RetrievalEndOnLink::StartVarnikWaveform,
     [](TFormDeviceLogic *F) { return VarnikWaveform::Retrieving(AsVarnik(F)->WaveformState()); },
     "ButtonReadWave", nullptr, "Failed to retrieve Waveform Log",
     "^05 (10 80 1F|03 8[0-B] [0-9A-F]{2} 00 40$)"},
    {"VarnikEventLog", TRetrievalFamily::Varnik, [] { return VarnikEventMeterImage(); },
     &RetrievalEndOnLink::OpenVarnikEventLog, &RetrievalEndOnLink::StartVarnikEventLog,
     [](TFormDeviceLogic *F) { return AsVarnik(F)->EventToRead > 0; }, "ButtonRead", "ButtonStop",
     "Reading the event log failed: the meter does not answer.", "^05 (10 8C FE|03 8C FD 00 53)"},
    {"VarnikDataLog", TRetrievalFamily::Varnik,
     [] { return VarnikA301Image + VarnikDataLogMeter::ReaderPageBlocks(120); },
     &RetrievalEndOnLink::OpenVarnikDataLog, &RetrievalEndOnLink::StartVarnikDataLog,
     [](TFormDeviceLogic *F) { return AsVarnik(F)->RunningDataLog() >= 0; }, "ButtonReadAll",
     "ButtonStopReading", "Reading Data Log 1 failed: the meter does not answer.",
     "^05 (10 60 00 00 04 08|03 60 00 00 7C)"},
    {"PyrelTrend", TRetrievalFamily::Pyrel, [] { return PyrelMeterImage(PyrelD, 5) + PyrelLogBlocks(); },
     &RetrievalEndOnLink::OpenPyrelTrend,
     [](TFormDeviceLogic *F) { RetrievalControl<QPushButton>(F, "ButtonReadTrend")->click(); },
     [](TFormDeviceLogic *F) { return AsPyrel(F)->TrendReadsPending > 0; }, "ButtonReadTrend", nullptr,
     "Failed to retrieve Trending Log",
     "^05 03 (10 7B 00 01|29 72 00 06|29 (7[89A-F]|[89A-F][0-9A-F])|2[A-F] |3[0-2] )"},
    {"PyrelWaveform", TRetrievalFamily::Pyrel, [] { return PyrelMeterImage(PyrelD, 5) + PyrelLogBlocks(); },
     &RetrievalEndOnLink::OpenPyrelWaveform,
     [](TFormDeviceLogic *F) { RetrievalControl<QPushButton>(F, "ButtonReadWave")->click(); },
     [](TFormDeviceLogic *F) { return AsPyrel(F)->WaveformReadsPending > 0; }, "ButtonReadWave", nullptr,
     "Failed to retrieve Waveform Log", "^05 03 [0-9A-F]{2} [0-9A-F]{2} 00 50$"},
    {"KelvonDataLog", TRetrievalFamily::Kelvon, [] { return KelvonLogImage(); },
     &RetrievalEndOnLink::OpenKelvonDataLog, &RetrievalEndOnLink::StartKelvonDataLog,
     [](TFormDeviceLogic *F) { return AsKelvon(F)->DataLogReading; }, "ButtonRead", "ButtonStop",
     "Reading the data log failed: the meter does not answer.", "^05 (03|10) 06 00 "},
};

std::vector<TRetrievalCase> StoppableRetrievals()
{
    std::vector<TRetrievalCase> Cases;
    std::copy_if(std::begin(RetrievalCases), std::end(RetrievalCases), std::back_inserter(Cases),
                 [](const TRetrievalCase &Case) { return Case.StopButton != nullptr; });
    return Cases;
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(EveryRetrieval, RetrievalEndOnLink, ::testing::ValuesIn(RetrievalCases),
                         RetrievalCaseName);
INSTANTIATE_TEST_SUITE_P(EveryRetrieval, RetrievalStopOnLink,
                         ::testing::ValuesIn(StoppableRetrievals()), RetrievalCaseName);
