#pragma once

// A meter holding a data log for the wire tests of the data-log retrieval: its register image,
// the rows its records must give in every export, the part of the data-log reader page that a
// reading needs, and the check of the three exports against the rows.
#include "VarnikTestPrint.h"
#include "series/varnik/frmVarnikForm.h"

#include "XlrdOracle.h"

#include <QDir>
#include <QFile>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace VarnikDataLogMeter {

using F = TFormVarnikForm;

const int RecordCount = 19;
const int RecordSize = 26;   // 7 value registers

inline QStringList LogList()
{
    return {"4000: Frequency", "4002: Volts AN", "4048: Ep_imp", "405A: THD Volts AN/AB"};
}

// Image lines of the data-log blocks of the unit last named, for a log of Count records. Record
// i: number 1000 + i, stamped 2024-03-01 at 10:00 plus i minutes, frequency 49.5 + i / 4,
// voltage 230.5 + i, energy 12345 + i tenths of a kWh, THD 250 + i hundredths of a percent.
inline QString LogBlocks(int Count = RecordCount)
{
    auto Stamp = [](int I) {
        return QStringLiteral("0x1803 0x%1 0x%2")
            .arg(0x0100 | (10 + I / 60), 4, 16, QLatin1Char('0'))
            .arg((I % 60) << 8, 4, 16, QLatin1Char('0'));
    };
    QString Image = QStringLiteral(
        "hr 0x1100 = 0*2\nhr 0x1102 = 0*117\nhr 0x11B2 = 0*8\n"
        "hr 0x6100 = long:65000 long:%1 %2 0 %3 %4\n")
                        .arg(Count)
                        .arg(RecordSize)
                        .arg(Stamp(0), Stamp(Count - 1));
    for (int I = 0; I < Count; ++I)
        Image += QStringLiteral("record 0x6000 = 0 long:%1 %2 float:%3 float:%4 long:%5 %6 0\n")
                     .arg(1000 + I)
                     .arg(Stamp(I))
                     .arg(49.5 + I / 4.0)
                     .arg(230.5 + I)
                     .arg(12345 + I)
                     .arg(250 + I);
    return Image;
}

// The blocks the Data Log reader page reads of a meter whose log 1 holds Count records and whose
// logs 2 and 3 are empty.
inline QString ReaderPageBlocks(int Count)
{
    return LogBlocks(Count)
        + QStringLiteral("hr 0x11C0 = 0*2\nhr 0x11C2 = 0*117\nhr 0x1272 = 0*8\n"
                         "hr 0x1280 = 0*2\nhr 0x1282 = 0*117\nhr 0x1332 = 0*8\n"
                         "hr 0x6200 = 0*12\nhr 0x6300 = 0*12\n");
}

// Queues log 1's settings for this log, then forgets them in the image and the register list,
// so that only the read-backs can bring them back.
inline void WriteLogSettings(F &Form)
{
    Form.Settings.SetStr(u"Log1_Registers", QStringLiteral("7"));
    Form.Settings.SetStr(u"Log1_Sectors", QStringLiteral("2"));
    Form.Settings.SetStr(u"Log1_Interval", QStringLiteral("15"));
    Form.DataLogRegisterLists[0] = LogList();
    Form.WriteDataLog1Settings();
    Form.Settings.SetStr(u"Log1_Registers", QString());
    Form.DataLogRegisterLists[0].clear();
}

// Whether the read-backs of those settings have come.
inline bool LogSettingsReadBack(const F &Form)
{
    return Form.Settings.Str(u"Log1_Registers") == QLatin1String("7")
        && Form.Settings.Str(u"Log1_Interval") == QLatin1String("15")
        && Form.Settings.Str(u"Log1_BytesRemaining") == QLatin1String("214")
        && Form.DataLogRegisterLists[0] == LogList();
}

// The titles and a row per record (Count of them from record First), as every export must
// write them.
inline QStringList GoldenRows(QChar Separator, int First = 0, int Count = RecordCount)
{
    QStringList Rows = {QStringList{"No.", "Time Stamp", "Frequency", "Volts AN", "Ep_imp",
                                    "THD Volts AN/AB"}.join(Separator)};
    for (int I = First; I < First + Count; ++I)
        Rows << QStringList{QString::number(1000 + I),
                            QStringLiteral("2024-03-01 %1:%2:00")
                                .arg(10 + I / 60, 2, 10, QLatin1Char('0'))
                                .arg(I % 60, 2, 10, QLatin1Char('0')),
                            QString::number(49.5 + I / 4.0, 'f', 2),
                            QString::number(230.5 + I, 'f', 2),
                            QString::number((12345 + I) / 10.0, 'f', 1),
                            QString::number((250 + I) / 100.0, 'f', 2)}.join(Separator);
    return Rows;
}

// The window controls of reading the whole log (9 records a window; the last window holds the
// record at the last offset alone), as the simulator logs their PDUs.
inline QStringList GoldenWindowControls()
{
    return {"10 60 00 00 04 08 00 00 09 00 00 00 00 00",
            "10 60 00 00 04 08 00 00 09 00 00 00 00 09",
            "10 60 00 00 04 08 00 00 01 00 00 00 00 12"};
}

// The PDUs of the window controls among request frames that end with the PDU.
inline QStringList WindowControls(const QStringList &Frames)
{
    QStringList Controls;
    for (const QString &Frame : Frames)
        if (Frame.contains(" 10 60 00 00 04 08 "))
            Controls << Frame.mid(Frame.indexOf(" 10 60 ") + 1);
    return Controls;
}

// What the reader page of log 1 does with the blocks of a reading: each window's records become
// grid rows, the window asked for is followed by a read of the log's status block, and that
// block continues the reading while the range goes on.
class ReaderPage
{
public:
    ReaderPage(F &Form, QTableWidget &Grid) : Form(Form), Grid(Grid) {}

    void Show(quint16 Start, const QVector<quint16> &Values)
    {
        using W = TVarnikDataLogWindow;
        if (Start == W::StartRegister && Values.size() == W::Words)
            Window(Values);
        if (Start == 0x6100 && Values.size() == F::DataLogStatusWords)
            Status(Values);
    }

    // The grid's columns for the log's register list.
    void SetTitles()
    {
        const QStringList Titles = F::DataLogGridTitles(Form.DataLogRegisterLists[0]);
        Grid.setColumnCount(int(Titles.size()));
        Grid.setHorizontalHeaderLabels(Titles);
    }

private:
    void Window(const QVector<quint16> &Values)
    {
        const TVarnikDataLogWindow W =
            TVarnikDataLogWindow::Decode(Values, Form.DataLogRecordSize[0] / 2);
        ASSERT_EQ(W.LogIndex, 0);
        Form.DataLogWindowRecords[0] = W.RecordCount;
        Form.DataLogNextOffset[0] = W.FirstOffset;
        if (W.FirstOffset == Form.DataLogRequestedOffset[0]) {
            Form.CommandQueue << QStringLiteral("01,03,61,00,00,0C");
            Form.DataLogStatusPending[0] = true;
        }
        Form.DataLogWindowSize = W.RecordCount;
        Form.DataLogWindowOffset = W.FirstOffset;
        for (const TVarnikDataLogRecord &Record : W.Records) {
            const QStringList Texts = Form.DataLogRecordTexts(Record, *Form.DataLogListInUse);
            const int Row = Grid.rowCount();
            Grid.setRowCount(Row + 1);
            for (int C = 0; C < Texts.size(); ++C)
                Grid.setItem(Row, C, new QTableWidgetItem(Texts.at(C)));
        }
    }

    void Status(const QVector<quint16> &Values)
    {
        Form.DataLogMaxRecords[0] = qint64(Values.at(0)) << 16 | Values.at(1);
        Form.DataLogUsedRecords[0] = qint64(Values.at(2)) << 16 | Values.at(3);
        Form.DataLogRecordSize[0] = Values.at(4);
        if (!Form.DataLogStatusPending[0])
            return;
        Form.DataLogStatusPending[0] = false;
        if (Form.DataLogRangeContinues(Form.DataLogWindowOffset, Form.DataLogWindowSize))
            Form.ContinueDataLog1Reading(Form.DataLogWindowCount[0]);
        else
            Form.EndDataLogReading(0);
    }

    F &Form;
    QTableWidget &Grid;
};

// The lines of a text file whose lines end in CR LF.
inline QStringList FileLines(const QString &Name)
{
    QFile File(Name);
    if (!File.open(QIODevice::ReadOnly))
        return {};
    QString Text = QString::fromUtf8(File.readAll());
    EXPECT_TRUE(Text.endsWith("\r\n"));
    Text.chop(2);
    return Text.split(QStringLiteral("\r\n"));
}

// The lines of a TAB text file and a CSV file hold the golden rows of Count records from record
// First; so does the workbook, its numbers as numbers (read back with xlrd). An empty name is
// not checked.
inline void ExpectFilesHoldTheRecords(const QString &Text, const QString &Csv, const QString &Xls,
                                      int First = 0, int Count = RecordCount)
{
    if (!Text.isEmpty()) {
        EXPECT_EQ(FileLines(Text), GoldenRows(QLatin1Char('\t'), First, Count));
    }
    if (!Csv.isEmpty()) {
        EXPECT_EQ(FileLines(Csv), GoldenRows(QLatin1Char(','), First, Count));
    }
    if (Xls.isEmpty())
        return;
    const QList<XlrdSheet> Sheets = XlrdOracle::read(Xls);
    ASSERT_EQ(Sheets.size(), 1);
    const XlrdSheet &S = Sheets.at(0);
    const QStringList Golden = GoldenRows(QLatin1Char('\t'), First, Count);
    ASSERT_EQ(S.rows, Count + 1);
    ASSERT_EQ(S.columns, 6);
    for (int R = 0; R <= Count; ++R) {
        const QStringList Fields = Golden.at(R).split(QLatin1Char('\t'));
        for (int C = 0; C < 6; ++C) {
            SCOPED_TRACE(QStringLiteral("row %1 column %2").arg(R + 1).arg(C + 1).toStdString());
            const bool Number = R > 0 && C != 1;
            const TCellValue Expected =
                Number ? TCellValue(Fields.at(C).toDouble()) : TCellValue(Fields.at(C));
            EXPECT_EQ(S.at(R + 1, C + 1), Expected);
        }
    }
}

// Saves the grid as TAB text, CSV and workbook in Folder; each holds the golden rows.
inline void ExpectExportsHoldTheRecords(F &Form, const QTableWidget &Grid, const QString &Folder)
{
    const QDir Dir(Folder);
    const QString Text = Dir.filePath("log.txt");
    const QString Csv = Dir.filePath("log.csv");
    const QString Xls = Dir.filePath("log.xls");
    ASSERT_TRUE(Form.SaveDataLogGridToText(&Grid, Text));
    ASSERT_TRUE(Form.SaveDataLogGridToCsv(&Grid, Csv));
    ASSERT_TRUE(Form.SaveDataLogGridToExcel(&Grid, Xls));
    ExpectFilesHoldTheRecords(Text, Csv, Xls);
}

}  // namespace VarnikDataLogMeter
