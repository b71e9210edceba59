// Files made to take the workbook reader as far as it lets itself be taken: each is refused with
// its reason before the reader takes more than a few times the file's own size.
#include "CraftedWorkbooks.h"

#include "platform/EWorkbookError.h"
#include "platform/Workbook.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/resource.h>

namespace {

// The most memory the process has held so far, in bytes.
qint64 PeakMemory()
{
    rusage Usage{};
    getrusage(RUSAGE_SELF, &Usage);
    return qint64(Usage.ru_maxrss) * 1024;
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
        const QString Name = Dir.filePath(QStringLiteral("crafted.xls"));
        const QByteArray Bytes = Case.Make();
        EXPECT_LE(Bytes.size(), 1100 * 1024);
        QFile File(Name);
        ASSERT_TRUE(File.open(QIODevice::WriteOnly));
        File.write(Bytes);
        File.close();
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
