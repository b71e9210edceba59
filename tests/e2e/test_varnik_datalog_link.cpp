// A meter's data log read through a real network connection to the meter simulator: the
// poller carries the settings writes and every window of the reading, the view hands the blocks
// to the reader page (played by the test), and the grid goes to TAB text, CSV and a workbook
// that hold every record, the one at the last offset included.
#include "VarnikDataLogMeter.h"
#include "VarnikLinkFixture.h"

#include "series/varnik/frmVarnik.h"

#include <QTemporaryDir>

using namespace VarnikDataLogMeter;

namespace {

// A Varnik A at firmware 3.01 with a data log of 19 records.
const QString LoggerImage = VarnikA301Image + LogBlocks();

// The Varnik view with the reader page behind its display decoder.
class TReaderView : public TFormVarnik
{
public:
    using TFormVarnik::TFormVarnik;

    static inline ReaderPage *Page = nullptr;

    static TFormDeviceUI *New(TFormDeviceLogic *Owner) { return new TReaderView(Owner); }

    void ShowRegisters(quint16 StartAddr, const QVector<quint16> &Values) override
    {
        TFormVarnik::ShowRegisters(StartAddr, Values);
        if (Page)
            Page->Show(StartAddr, Values);
    }
};

class VarnikDataLogOnLink : public VarnikLinkTest
{
protected:
    VarnikDataLogOnLink() : VarnikLinkTest(LoggerImage) {}

    void TearDown() override
    {
        TReaderView::Page = nullptr;
        VarnikLinkTest::TearDown();
    }
};

}  // namespace

TEST_F(VarnikDataLogOnLink, SettingsRoundTripThenEveryRecordToTextCsvAndWorkbook)
{
    TFormVarnikForm *Form = AddVarnik(9, 5, QStringLiteral("Logger"));
    ASSERT_NE(Form, nullptr);
    // The view the identification builds is the one with the reader page.
    Form->ViewClass = &TReaderView::New;
    ASSERT_TRUE(Link.StartPolling());
    ASSERT_TRUE(WaitFor([&] { return dynamic_cast<TReaderView *>(Form->View) != nullptr; }));
    ASSERT_EQ(Form->FirmwareText, "3.01");

    // Settings out and back: the read-backs refill the image and the list from the meter.
    WriteLogSettings(*Form);
    ASSERT_TRUE(WaitFor([&] { return Form->CommandQueue.isEmpty() && LogSettingsReadBack(*Form); }));

    // The reader page: the status block, then the newest 50 records (all there are).
    QTableWidget Grid;
    ReaderPage Page(*Form, Grid);
    TReaderView::Page = &Page;
    Form->CommandQueue << QStringLiteral("01,03,61,00,00,0C");
    ASSERT_TRUE(WaitFor([&] { return Form->DataLogUsedRecords[0] == RecordCount; }));
    Page.SetTitles();
    const int Mark = int(Sim.requests().size());
    const qint64 Used = Form->DataLogUsedRecords[0];
    ASSERT_TRUE(Form->StartDataLogReading(0, qMax<qint64>(0, Used - 50), Used - 1));
    ASSERT_TRUE(WaitFor([&] { return !Form->DataLogReading[0]; }));
    TReaderView::Page = nullptr;
    EXPECT_EQ(Grid.rowCount(), RecordCount);
    EXPECT_EQ(WindowControls(Requests(Mark)), GoldenWindowControls());
    EXPECT_EQ(Form->ErrorCount, 0);

    QTemporaryDir Dir;
    ExpectExportsHoldTheRecords(*Form, Grid, Dir.path());
}
