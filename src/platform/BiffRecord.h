#pragma once

#include <QByteArray>
#include <QList>
#include <QtGlobal>

// One record of an Excel 97-2003 workbook stream, kept as it was read.
struct TBiffRecord
{
    quint16 id = 0;
    QByteArray data;
};

using TBiffRecordList = QList<TBiffRecord>;

// Record identifiers of the workbook stream that the reader and writer handle by name.
namespace BiffId {
constexpr quint16 Formula = 0x0006;
constexpr quint16 Eof = 0x000A;
constexpr quint16 Continue = 0x003C;
constexpr quint16 CodePage = 0x0042;
constexpr quint16 FilePass = 0x002F;
constexpr quint16 Template = 0x0060;
constexpr quint16 DefColWidth = 0x0055;
constexpr quint16 ColInfo = 0x007D;
constexpr quint16 BoundSheet = 0x0085;
constexpr quint16 Font = 0x0031;
constexpr quint16 Format = 0x041E;
constexpr quint16 MulRk = 0x00BD;
constexpr quint16 MulBlank = 0x00BE;
constexpr quint16 RString = 0x00D6;
constexpr quint16 DbCell = 0x00D7;
constexpr quint16 Xf = 0x00E0;
constexpr quint16 Sst = 0x00FC;
constexpr quint16 LabelSst = 0x00FD;
constexpr quint16 ExtSst = 0x00FF;
constexpr quint16 TabId = 0x013D;
constexpr quint16 RecalcId = 0x01C1;
constexpr quint16 Dimensions = 0x0200;
constexpr quint16 Blank = 0x0201;
constexpr quint16 Number = 0x0203;
constexpr quint16 Label = 0x0204;
constexpr quint16 BoolErr = 0x0205;
constexpr quint16 String = 0x0207;
constexpr quint16 Row = 0x0208;
constexpr quint16 Index = 0x020B;
constexpr quint16 Array = 0x0221;
constexpr quint16 Table = 0x0236;
constexpr quint16 DefaultRowHeight = 0x0225;
constexpr quint16 Rk = 0x027E;
constexpr quint16 ShrFmla = 0x04BC;
constexpr quint16 Bof = 0x0809;
// A record no reader gives a meaning to: it pads a log workbook's cell table to whole sectors
// and is dropped when read.
constexpr quint16 Filler = 0x0EEE;
}  // namespace BiffId

// Largest data part of one record; longer contents continue in CONTINUE records.
constexpr int BiffMaxRecordData = 8224;
