/*
 * Builds workbook files byte by byte in memory: BIFF records form the sheets, the globals with
 * their sheet entries go in front, and the stream is wrapped as an OLE2 file. Two builders skip
 * that path and lay out the compound file's header and sectors by hand. The remaining functions
 * work on existing workbooks, reading or altering the stream or finding a record in it. Sheet
 * offsets count from the start of the stream, so the size of the globals must be exact to the
 * byte.
 */
#include "CraftedWorkbooks.h"

#include "platform/BiffRecordScanner.h"
#include "platform/Ole2Reader.h"
#include "platform/Ole2Writer.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

#include <cstring>

namespace CraftedWorkbooks {

namespace {

const QString StreamName = QStringLiteral("Workbook");
constexpr quint16 Bof = 0x0809, Eof = 0x000A, BoundSheet = 0x0085, Number = 0x0203, Rk = 0x027E,
                  MulBlank = 0x00BE;

void Put16(QByteArray &Out, quint16 Value)
{
    Out.append(char(Value & 0xFF)).append(char(Value >> 8));
}

void Put32(QByteArray &Out, quint32 Value)
{
    Put16(Out, quint16(Value & 0xFFFF));
    Put16(Out, quint16(Value >> 16));
}

// A record is a four-byte header, identifier then data length, followed by the data. The length
// has 16 bits, so Data must stay within 65535 bytes.
void Record(QByteArray &Out, quint16 Id, const QByteArray &Data = QByteArray())
{
    Put16(Out, Id);
    Put16(Out, quint16(Data.size()));
    Out += Data;
}

// The data is 16 bytes whatever the type, 20 with the record header; Workbook and NestedSheets
// rely on that size.
QByteArray BofData(quint16 Type)
{
    QByteArray Data;
    Put16(Data, 0x0600);
    Put16(Data, Type);
    Data += QByteArray(12, '\0');
    return Data;
}

// The length depends on the digits of Number but not on Offset, which lets Workbook measure
// entries with an offset of 0 first. S1 gives 8 + 2 = 10 bytes.
QByteArray SheetEntry(quint32 Offset, int Number)
{
    const QByteArray Name = "S" + QByteArray::number(Number);
    QByteArray Data;
    Put32(Data, Offset);
    Data.append('\0').append('\0').append(char(Name.size())).append('\0');
    return Data + Name;
}

// The globals (a BOF, the entries, an EOF) in front of the sheets; the entries point at the
// offsets Sheets gives, relative to the start of the sheets' part.
QByteArray Workbook(int Entries, const std::function<quint32(int)> &SheetOffset,
                    const QByteArray &Sheets)
{
    // BOF header and data, then the EOF header. With the one entry S1 the globals take 24 + 4 + 10
    // = 38 bytes, so the first sheet starts at 38.
    int GlobalsSize = 4 + 16 + 4;
    for (int i = 0; i < Entries; ++i)
        GlobalsSize += 4 + SheetEntry(0, i + 1).size();
    QByteArray Stream;
    Record(Stream, Bof, BofData(0x0005));
    for (int i = 0; i < Entries; ++i)
        Record(Stream, BoundSheet, SheetEntry(quint32(GlobalsSize) + SheetOffset(i), i + 1));
    Record(Stream, Eof);
    return Stream + Sheets;
}

// An integer in a compact number cell.
QByteArray RkCell(int Row, int Column, int Value)
{
    QByteArray Cell;
    Put16(Cell, quint16(Row));
    Put16(Cell, quint16(Column));
    Put16(Cell, 0);
    // The low two bits are flags, and 0x2 marks an integer in the upper 30 bits: 5 becomes 22.
    Put32(Cell, (quint32(Value) << 2) | 0x2);
    QByteArray Out;
    Record(Out, Rk, Cell);
    return Out;
}

// A sheet's records: its BOF, the cells, its EOF.
QByteArray SheetOf(const QByteArray &Cells)
{
    QByteArray Sheet;
    Record(Sheet, Bof, BofData(0x0010));
    Sheet += Cells;
    Record(Sheet, Eof);
    return Sheet;
}

QByteArray CompoundFile(const QByteArray &Stream)
{
    QBuffer Out;
    Out.open(QIODevice::WriteOnly);
    TOle2Writer::write(Out, StreamName, {Stream});
    return Out.data();
}

// A version 4 header (4096-byte sectors) listing the sector 0 FatListed times.
QByteArray Header4(quint32 FatCount, quint32 FirstDifat, quint32 DifatCount)
{
    QByteArray H(4096, '\0');
    const char Signature[8] = {'\xD0', '\xCF', '\x11', '\xE0', '\xA1', '\xB1', '\x1A', '\xE1'};
    H.replace(0, 8, QByteArray(Signature, 8));
    auto Set16 = [&](int At, quint16 V) { qToLittleEndian(V, H.data() + At); };
    auto Set32 = [&](int At, quint32 V) { qToLittleEndian(V, H.data() + At); };
    Set16(0x18, 0x003E);
    Set16(0x1A, 4);
    Set16(0x1C, 0xFFFE);
    Set16(0x1E, 12);
    Set16(0x20, 6);
    Set32(0x2C, FatCount);
    Set32(0x30, 0);
    Set32(0x38, 4096);
    Set32(0x3C, 0xFFFFFFFE);
    Set32(0x44, FirstDifat);
    Set32(0x48, DifatCount);
    for (int i = 0; i < 109; ++i)
        Set32(0x4C + 4 * i, 0);
    return H;
}

}  // namespace

QByteArray RepeatedSheetEntry(int Count, int Cells)
{
    QByteArray Sheet;
    Record(Sheet, Bof, BofData(0x0010));
    for (int i = 0; i < Cells; ++i) {
        QByteArray Cell;
        Put16(Cell, quint16(i));
        Put16(Cell, 1);
        Put16(Cell, 0);
        Cell += QByteArray(8, '\x11');
        Record(Sheet, Number, Cell);
    }
    Record(Sheet, Eof);
    // Every entry gets offset 0, so a reader that walks the sheet once for each entry meets 5000 *
    // 2000 = 10 million cells with the default arguments.
    return CompoundFile(Workbook(Count, [](int) { return 0u; }, Sheet));
}

QByteArray NestedSheets(int Count)
{
    QByteArray Sheets;
    for (int i = 0; i < Count; ++i)
        Record(Sheets, Bof, BofData(0x0010));
    for (int i = 0; i < Count; ++i)
        Record(Sheets, Eof);
    const quint32 BofSize = 4 + 16;
    // BOF i starts at 20 * i, and the sheet it opens encloses all those after it.
    return CompoundFile(Workbook(Count, [](int i) { return quint32(i) * BofSize; }, Sheets));
}

QByteArray FarCellSheets(int Sheets, int Row, int Column)
{
    QByteArray Parts;
    for (int i = 0; i < Sheets; ++i)
        Parts += SheetOf(RkCell(Row, Column, i + 1));
    // Cells of fixed size keep each sheet at 20 + 14 + 4 = 38 bytes. Sheets must be at least 1
    // because of the division.
    const quint32 SheetSize = quint32(Parts.size() / Sheets);   // every sheet alike
    return CompoundFile(Workbook(Sheets, [SheetSize](int i) { return quint32(i) * SheetSize; }, Parts));
}

QByteArray ColumnInEveryRow(int Column)
{
    QByteArray Cells;
    for (int Row = 0; Row < 65536; ++Row)
        Cells += RkCell(Row, Column, Row + 1);
    return CompoundFile(Workbook(1, [](int) { return 0u; }, SheetOf(Cells)));
}

QByteArray BlankRuns(int Rows)
{
    QByteArray Cells;
    for (int Row = 0; Row < Rows; ++Row) {
        QByteArray Run;
        Put16(Run, quint16(Row));
        Put16(Run, 0);
        for (int Column = 0; Column < 256; ++Column)
            Put16(Run, 1);   // a format of its own: the blank is kept
        // The last column of the run. Each row costs 522 bytes for 256 cells, about two bytes a
        // cell.
        Put16(Run, 255);
        Record(Cells, MulBlank, Run);
    }
    return CompoundFile(Workbook(1, [](int) { return 0u; }, SheetOf(Cells)));
}

QByteArray FormulaCells(int Rows)
{
    constexpr quint16 Formula = 0x0006;
    QByteArray Cells;
    for (int Row = 0; Row < Rows; ++Row) {
        QByteArray Cell;
        Put16(Cell, quint16(Row));
        Put16(Cell, 0);
        Put16(Cell, 0);
        const double Value = Row + 1;
        quint64 Bits;
        std::memcpy(&Bits, &Value, 8);
        // Low half first, so the eight bytes form a little-endian double.
        Put32(Cell, quint32(Bits));
        Put32(Cell, quint32(Bits >> 32));
        Cell += QByteArray(2 + 4 + 2, '\0');   // options, cache, an empty expression
        Record(Cells, Formula, Cell);
    }
    return CompoundFile(Workbook(1, [](int) { return 0u; }, SheetOf(Cells)));
}

QByteArray OversizedAllocationTable()
{
    // The last of a list sector's 1024 slots holds the number of the next list sector, leaving
    // 1023. The header thus claims 109 + 255 * 1023 = 260974 table sectors, while the file has 255
    // sectors after its header.
    constexpr quint32 ListSectors = 255, PerSector = 4096 / 4 - 1;
    QByteArray File = Header4(109 + ListSectors * PerSector, 0, ListSectors);
    for (quint32 k = 0; k < ListSectors; ++k) {
        QByteArray Sector(4096, '\0');   // every entry names sector 0
        const quint32 Next = k + 1 < ListSectors ? k + 1 : 0xFFFFFFFE;
        qToLittleEndian(Next, Sector.data() + 4 * PerSector);
        File += Sector;
    }
    return File;
}

QByteArray RepeatedAllocationSector()
{
    // The count of 100 fits the 109 header slots, so no list sectors are needed, and stays below
    // the 255 sectors that follow.
    QByteArray File = Header4(100, 0xFFFFFFFE, 0);
    File += QByteArray(255 * 4096, '\0');
    return File;
}

QByteArray WorkbookStreamOf(const QString &FileName)
{
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        return QByteArray();
    return TOle2Reader(File.readAll()).stream(StreamName);
}

void ChangeWorkbookStream(const QString &FileName, const std::function<void(QByteArray &)> &Change)
{
    QFile File(FileName);
    if (!File.open(QIODevice::ReadOnly))
        return;
    QByteArray Stream = TOle2Reader(File.readAll()).stream(StreamName);
    // Closed so that it can be opened again for writing. The new file is built from this one
    // stream; other streams are not carried over.
    File.close();
    Change(Stream);
    if (File.open(QIODevice::WriteOnly | QIODevice::Truncate))
        File.write(CompoundFile(Stream));
}

qsizetype RecordData(const QByteArray &Stream, quint16 Id, int Occurrence)
{
    TBiffRecordScanner Scan(Stream, 0);
    // Occurrence counts from 1 and drops only on a matching identifier, as && stops before it
    // otherwise. The result skips the four-byte record header.
    while (Scan.next())
        if (Scan.id() == Id && --Occurrence == 0)
            return Scan.position() + 4;
    return -1;
}

}  // namespace CraftedWorkbooks
