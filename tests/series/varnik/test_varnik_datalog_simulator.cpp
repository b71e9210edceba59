// A meter's data log read over the wire and exported: the settings are written and read back,
// the records come window by window, and the grid goes to a text file, a CSV file and a
// workbook. A libmodbus master stands in for the connection poller and this test for the
// reader page.
#include "VarnikDataLogMeter.h"
#include "VarnikSimulatorTest.h"

#include <QTemporaryDir>

#include <memory>

using namespace VarnikDataLogMeter;

class VarnikDataLogOnTheSimulator : public VarnikSimulatorTest
{
};

TEST_F(VarnikDataLogOnTheSimulator, SettingsRoundTripThenEveryRecordToTextCsvAndWorkbook)
{
    ASSERT_NO_FATAL_FAILURE(Open(QStringLiteral("unit 5\n") + LogBlocks(), imA));
    Form->FirmwareText = QStringLiteral("3.01");

    // Settings out and back: the read-backs refill the image and the list from the meter.
    WriteLogSettings(*Form);
    while (Poller->ServeCommand(*Form)) {
    }
    EXPECT_EQ(Form->ErrorCount, 0);
    EXPECT_TRUE(LogSettingsReadBack(*Form));

    // The reader page: status block, then the newest 50 records (all there are).
    QTableWidget Grid;
    ReaderPage Page(*Form, Grid);
    Poller->OnRegisters = [&](quint16 Start, const QVector<quint16> &Values) {
        Page.Show(Start, Values);
    };
    Form->CommandQueue << QStringLiteral("01,03,61,00,00,0C");
    ASSERT_TRUE(Poller->ServeCommand(*Form));
    ASSERT_EQ(Form->DataLogUsedRecords[0], RecordCount);
    Page.SetTitles();
    Sim->clearRequests();
    const qint64 Used = Form->DataLogUsedRecords[0];
    ASSERT_TRUE(Form->StartDataLogReading(0, qMax<qint64>(0, Used - 50), Used - 1));
    while (Poller->ServeCommand(*Form)) {
    }
    EXPECT_FALSE(Form->DataLogReading[0]);
    EXPECT_EQ(Grid.rowCount(), RecordCount);

    // Windows of 9 records; the last one holds the record at the last offset alone.
    EXPECT_EQ(WindowControls(Sim->requests()), GoldenWindowControls());

    QTemporaryDir Dir;
    ExpectExportsHoldTheRecords(*Form, Grid, Dir.path());
}
