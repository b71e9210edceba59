// Files made to take the workbook reader as far as it lets itself be taken: each is refused with
// its reason before the reader takes more than a few times the file's own size.
#include "CraftedWorkbooks.h"
#include "XlrdOracle.h"

#include "platform/EWorkbookError.h"
#include "platform/Workbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <malloc.h>
#include <sys/resource.h>

namespace {

// The most memory the process has held so far, in bytes.
qint64 PeakMemory()
{
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return qint64(Usage.ru_maxrss) * 1024;
}

// The heap the process holds now, in bytes.
qint64 HeapInUse()
{
    const struct mallinfo2 Info = mallinfo2();
    return qint64(Info.uordblks + Info.hblkhd);
}

// Opens the workbook, expecting what it keeps to stay within 64 MB: the bound for any file of
// about 1 MB, whatever rows and columns its records name.
std::unique_ptr<TWorkbook> OpenWithinBounds(const QString &Name)
{
    const qint64 Before = HeapInUse();
    std::unique_ptr<TWorkbook> Book = TWorkbook::open(Name);
    EXPECT_LT(HeapInUse() - Before, qint64(64) * 1024 * 1024);
    return Book;
}

// The crafted bytes, no more than about 1 MB, as the file FileName in Dir; its path.
QString WriteCrafted(const QTemporaryDir &Dir, const char *FileName, const QByteArray &Bytes)
{
    EXPECT_LE(Bytes.size(), 1100 * 1024);
    const QString Name = Dir.filePath(QLatin1String(FileName));
    QFile File(Name);
    EXPECT_TRUE(File.open(QIODevice::WriteOnly | QIODevice::Truncate));
    File.write(Bytes);
    return Name;
}

struct TCraftedCase
{
    const char *Name;
    QByteArray (*Make)();
    const char *Reason;
};

const TCraftedCase CraftedCases[] = {
    {"one sheet entry repeated", [] { return CraftedWorkbooks::RepeatedSheetEntry(); },
     "The file is damaged (two worksheet entries point at one worksheet)."},
    {"sheet entries at nested BOFs", [] { return CraftedWorkbooks::NestedSheets(); },
     "The file is damaged (a worksheet runs into the next one)."},
    {"allocation table larger than the file", &CraftedWorkbooks::OversizedAllocationTable,
     "The file is damaged (more allocation table sectors than the file has)."},
    {"allocation table sector listed twice", &CraftedWorkbooks::RepeatedAllocationSector,
     "The file is damaged (an allocation table sector listed twice)."},
};

}  // namespace

TEST(WorkbookBounds, CraftedFilesAreRefusedWithTheirReasonWithinBoundedMemory)
{
    QTemporaryDir Dir;
    for (const TCraftedCase &Case : CraftedCases) {
        SCOPED_TRACE(Case.Name);
        const QString Name = WriteCrafted(Dir, "crafted.xls", Case.Make());
        const qint64 Before = PeakMemory();
        try {
            TWorkbook::open(Name);
            ADD_FAILURE() << "opened";
        } catch (const EWorkbookError &Error) {
            EXPECT_TRUE(Error.message().endsWith(QLatin1String(Case.Reason)))
                << Error.message().toStdString();
        }
        // A generous bound: the peak of the whole process, which only a reader that takes
        // hundreds of megabytes can move this far.
        EXPECT_LT(PeakMemory() - Before, qint64(64) * 1024 * 1024);
    }
}

// A sheet entry that points at the globals' own BOF, or anywhere but at a BOF, reads no sheet.
TEST(WorkbookBounds, ASheetEntryThatPointsAtNoSheetOfItsOwnIsRefused)
{
    QTemporaryDir Dir;
    const QString Name = Dir.filePath(QStringLiteral("a.xls"));
    TWorkbook({QStringLiteral("A"), QStringLiteral("B")}).saveAs(Name);
    const quint32 Offsets[] = {0, 1, 0x7FFFFFFF};
    for (quint32 Offset : Offsets) {
        SCOPED_TRACE(Offset);
        QFile::remove(Name);
        TWorkbook({QStringLiteral("A"), QStringLiteral("B")}).saveAs(Name);
        CraftedWorkbooks::ChangeWorkbookStream(Name, [&](QByteArray &Stream) {
            const qsizetype At = CraftedWorkbooks::RecordData(Stream, 0x0085, 2);
            ASSERT_GT(At, 0);
            for (int i = 0; i < 4; ++i)
                Stream[At + i] = char(Offset >> (8 * i));
        });
        try {
            TWorkbook::open(Name);
            ADD_FAILURE() << "opened";
        } catch (const EWorkbookError &Error) {
            EXPECT_TRUE(Error.message().endsWith(
                QLatin1String("The file is damaged (a worksheet entry points at no worksheet).")))
                << Error.message().toStdString();
        }
    }
}

// What this layer writes reads back whole; a shared-text count below the texts there does not.
TEST(WorkbookBounds, ReadProblemsTellAWorkbookThatDoesNotReadBackWhole)
{
    QTemporaryDir Dir;
    const QString Name = Dir.filePath(QStringLiteral("a.xls"));
    {
        TWorkbook Book({QStringLiteral("A"), QStringLiteral("B")});
        for (int Row = 1; Row <= 100; ++Row)
            Book.sheet(1 + Row % 2).setRange(Row, 1, {QStringLiteral("t%1").arg(Row), Row * 0.5});
        Book.saveAs(Name);
    }
    EXPECT_EQ(TWorkbook::open(Name)->readProblems(), QStringList());
    CraftedWorkbooks::ChangeWorkbookStream(Name, [](QByteArray &Stream) {
        const qsizetype At = CraftedWorkbooks::RecordData(Stream, 0x00FC);
        ASSERT_GT(At, 0);
        Stream[At + 4] = 3;   // the count of texts, low byte first
        Stream[At + 5] = Stream[At + 6] = Stream[At + 7] = 0;
    });
    const auto Book = TWorkbook::open(Name);
    EXPECT_EQ(Book->readProblems(),
              QStringList({"the shared-text table does not hold as many texts as it counts",
                           "a cell naming a shared text that does not exist"}));
}

// Sheets whose few cells lie far out. The reader takes the cells, not the rows and columns up to
// them, and reads every one of them; a save writes them back for an independent reader too.
TEST(WorkbookBounds, CellsFarOutAreReadWhole)
{
    struct TFarCase
    {
        const char *Name;
        QByteArray (*Make)();
        int Sheets;
        int Column;     // 1-based
        bool EveryRow;  // one cell in every row, else one in row 65536
        bool Oracle;    // also read back by xlrd after a save (which takes minutes for 1,000
                        // such sheets: it keeps every row up to a sheet's last)
    };
    const TFarCase Cases[] = {
        {"1,000 sheets, each with one cell in row 65536",
         [] { return CraftedWorkbooks::FarCellSheets(1000, 65535, 0); }, 1000, 1, false, false},
        {"3 sheets, each with one cell in row 65536",
         [] { return CraftedWorkbooks::FarCellSheets(3, 65535, 0); }, 3, 1, false, true},
        {"one sheet with a cell in column IV of every row",
         [] { return CraftedWorkbooks::ColumnInEveryRow(255); }, 1, 256, true, true},
        {"about 1 MB of sheets, each with one cell in IV65536",
         [] { return CraftedWorkbooks::FarCellSheets(CraftedWorkbooks::FarCellSheetsPerMegabyte,
                                                     65535, 255); },
         CraftedWorkbooks::FarCellSheetsPerMegabyte, 256, false, false},
    };
    QTemporaryDir Dir;
    for (const TFarCase &Case : Cases) {
        SCOPED_TRACE(Case.Name);
        const QString Name = WriteCrafted(Dir, "far.xls", Case.Make());
        auto Check = [&](const TWorkbook &Book) {
            ASSERT_EQ(Book.sheetCount(), Case.Sheets);
            EXPECT_EQ(Book.readProblems(), QStringList());
            for (int S = 1; S <= Case.Sheets; ++S) {
                const TWorksheet &Sheet = Book.sheet(S);
                const int FirstRow = Case.EveryRow ? 1 : TWorksheet::MaxRows;
                ASSERT_EQ(Sheet.usedRange(),
                          TCellRange({FirstRow, Case.Column, TWorksheet::MaxRows, Case.Column}))
                    << "sheet " << S;
                for (int Row = FirstRow; Row <= TWorksheet::MaxRows; ++Row)
                    ASSERT_EQ(Sheet.cell(Row, Case.Column), TCellValue(Case.EveryRow ? Row : S))
                        << "sheet " << S << ", row " << Row;
                EXPECT_EQ(Sheet.cell(TWorksheet::MaxRows, Case.Column == 1 ? 2 : 1), TCellValue());
            }
        };
        const auto Book = OpenWithinBounds(Name);
        Check(*Book);
        const QString Saved = Dir.filePath(QStringLiteral("saved.xls"));
        Book->saveAs(Saved);
        Check(*TWorkbook::open(Saved));
        if (!Case.Oracle)
            continue;
        const QList<XlrdSheet> Oracle = XlrdOracle::read(Saved);
        ASSERT_EQ(Oracle.size(), Case.Sheets);
        for (int S = 1; S <= Case.Sheets; ++S) {
            const XlrdSheet &Sheet = Oracle[S - 1];
            EXPECT_EQ(Sheet.rows, TWorksheet::MaxRows);
            EXPECT_EQ(Sheet.columns, Case.Column);
            // xlrd gives the last five rows of a sheet this long.
            for (int Row = TWorksheet::MaxRows - 4; Row <= TWorksheet::MaxRows; ++Row) {
                const TCellValue Want = Case.EveryRow ? TCellValue(Row)
                    : Row == TWorksheet::MaxRows  ? TCellValue(S)
                                                  : TCellValue();
                ASSERT_EQ(Sheet.at(Row, Case.Column), Want) << "sheet " << S << ", row " << Row;
            }
        }
    }
}

// As many cells as a file's bytes can name, formatted blanks over every column, are kept within
// the bound too.
TEST(WorkbookBounds, AFileOfFormattedBlanksIsReadWithinBoundedMemory)
{
    QTemporaryDir Dir;
    const QString Name = WriteCrafted(Dir, "blanks.xls", CraftedWorkbooks::BlankRuns());
    const auto Book = OpenWithinBounds(Name);
    EXPECT_EQ(Book->readProblems(), QStringList());
    EXPECT_EQ(Book->sheet(1).usedRange(), TCellRange());   // blanks hold no value
}

// Formulas are kept with their records to be written back: about 1 MB of them is kept within
// the bound too, and each reads as its last result.
TEST(WorkbookBounds, AFileOfFormulasIsReadWithinBoundedMemory)
{
    QTemporaryDir Dir;
    const QString Name = WriteCrafted(Dir, "formulas.xls", CraftedWorkbooks::FormulaCells());
    const auto Book = OpenWithinBounds(Name);
    EXPECT_EQ(Book->readProblems(), QStringList());
    EXPECT_EQ(Book->sheet(1).usedRange(), TCellRange({1, 1, 40000, 1}));
    EXPECT_EQ(Book->sheet(1).cell(40000, 1), TCellValue(40000));
}

// Every workbook made from a template that does not read back whole would lack what the reading
// passed over: such a template is refused with its name and the problem, though it still opens.
TEST(WorkbookBounds, ATemplateThatDoesNotReadBackWholeIsRefused)
{
    QTemporaryDir Dir;
    const QString Name = Dir.filePath(QStringLiteral("Mon_Test.xlt"));
    TWorkbook({QStringLiteral("A"), QStringLiteral("B")}).saveAs(Name, TWorkbookFormat::Template);
    ASSERT_NO_THROW(TWorkbook::fromTemplate(Name));
    CraftedWorkbooks::ChangeWorkbookStream(Name, [](QByteArray &Stream) {
        ASSERT_TRUE(Stream.endsWith(QByteArray::fromHex("0a000000")));   // the last sheet's EOF
        Stream.chop(4);
    });
    EXPECT_EQ(TWorkbook::open(Name)->readProblems(),
              QStringList({"a worksheet without its end record"}));
    try {
        TWorkbook::fromTemplate(Name);
        ADD_FAILURE() << "made a workbook";
    } catch (const EWorkbookError &Error) {
        EXPECT_EQ(Error.message(),
                  QStringLiteral("Cannot open \"%1\": It does not read back whole: a worksheet "
                                 "without its end record.")
                      .arg(Name));
    }
}
