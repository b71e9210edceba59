#include "platform/BiffDefaults.h"

#include "platform/BiffBytes.h"

using namespace BiffBytes;

namespace {

QByteArray bof(quint16 type)
{
    QByteArray d;
    putU16(d, 0x0600);           // BIFF8
    putU16(d, type);
    putU16(d, 0x0DBB);           // build
    putU16(d, 0x07CC);           // year
    putU32(d, 0x00000000);       // file history
    putU32(d, 0x00000006);       // lowest version that saved the file
    return d;
}

QByteArray u16Data(quint16 v)
{
    QByteArray d;
    putU16(d, v);
    return d;
}

QByteArray writeAccess()
{
    QByteArray d;
    const QByteArray user("Tolvexan");
    putU16(d, quint16(user.size()));
    putU8(d, 0);
    d.append(user);
    d.append(QByteArray(112 - d.size(), ' '));
    return d;
}

QByteArray window1()
{
    QByteArray d;
    putU16(d, 0x0000);   // left
    putU16(d, 0x0000);   // top
    putU16(d, 0x4000);   // width
    putU16(d, 0x2000);   // height
    putU16(d, 0x0038);   // horizontal and vertical scroll bars, sheet tabs
    putU16(d, 0);        // active sheet
    putU16(d, 0);        // first visible tab
    putU16(d, 1);        // selected sheets
    putU16(d, 0x0258);   // tab bar width ratio
    return d;
}

QByteArray font()
{
    QByteArray d;
    putU16(d, 200);      // 10 points in twips
    putU16(d, 0);        // no italic or strike-out
    putU16(d, 0x7FFF);   // automatic colour
    putU16(d, 400);      // normal weight
    putU16(d, 0);        // no super- or subscript
    putU8(d, 0);         // no underline
    putU8(d, 0);         // family
    putU8(d, 0);         // character set
    putU8(d, 0);
    const QByteArray name("Arial");
    putU8(d, quint8(name.size()));
    putU8(d, 0);
    d.append(name);
    return d;
}

QByteArray xf(bool style)
{
    QByteArray d;
    putU16(d, 0);                          // font
    putU16(d, 0);                          // number format: General
    putU16(d, style ? 0xFFF5 : 0x0001);    // locked; a style has no parent, a cell has Normal
    putU8(d, 0x20);                        // bottom aligned
    putU8(d, 0);                           // rotation
    putU8(d, 0);                           // indent
    putU8(d, style ? 0xF4 : 0x00);         // attributes a style does not set
    putU32(d, 0);                          // no borders
    putU32(d, 0);
    putU16(d, 0x20C0);                     // automatic pattern colours
    return d;
}

QByteArray window2(bool active)
{
    QByteArray d;
    putU16(d, active ? 0x06B6 : 0x00B6);   // grid, headers, zeros, outline; selected when active
    putU16(d, 0);                          // top row
    putU16(d, 0);                          // left column
    putU32(d, 0x40);                       // automatic grid colour
    putU16(d, 0);                          // page break preview zoom
    putU16(d, 0);                          // normal zoom
    putU32(d, 0);
    return d;
}

}  // namespace

QByteArray TBiffDefaults::workbookBof()
{
    return bof(0x0005);
}

TBiffGlobals TBiffDefaults::globals()
{
    TBiffGlobals g;
    TBiffRecordList &r = g.records;
    r.append({0x00E1, u16Data(0x04B0)});          // interface header
    r.append({0x00C1, u16Data(0)});               // add-in menus
    r.append({0x00E2, QByteArray()});             // interface end
    r.append({0x005C, writeAccess()});
    r.append({BiffId::CodePage, u16Data(1200)});  // UTF-16
    r.append({0x0161, u16Data(0)});               // single-stream file
    r.append({0x0019, u16Data(0)});               // window protection
    r.append({0x0012, u16Data(0)});               // protection
    r.append({0x0013, u16Data(0)});               // password
    r.append({0x01AF, u16Data(0)});               // revision protection
    r.append({0x01BC, u16Data(0)});
    r.append({0x003D, window1()});
    r.append({0x0040, u16Data(0)});               // backup
    r.append({0x008D, u16Data(0)});               // objects shown
    r.append({0x0022, u16Data(0)});               // dates count from 1900
    r.append({0x000E, u16Data(1)});               // full precision
    r.append({0x01B7, u16Data(0)});               // refresh all
    r.append({0x00DA, u16Data(0)});               // save external link values
    for (int i = 0; i < 4; ++i)                   // font 4 is never used by convention
        r.append({0x0031, font()});
    for (int i = 0; i < 15; ++i)
        r.append({BiffId::Xf, xf(true)});
    r.append({BiffId::Xf, xf(false)});            // 15: the default cell format
    QByteArray normal;
    putU16(normal, 0x8000);                       // built-in style on format 0
    putU8(normal, 0);                             // "Normal"
    putU8(normal, 0xFF);
    r.append({0x0293, normal});
    r.append({0x0160, u16Data(1)});               // natural language formulas
    g.sheetsAt = int(r.size());
    QByteArray country;
    putU16(country, 1);
    putU16(country, 1);
    r.append({0x008C, country});
    g.sstAt = int(r.size());
    g.cellXf = 15;
    return g;
}

TBiffSheetRecords TBiffDefaults::sheet(bool active)
{
    TBiffSheetRecords s;
    s.bof = bof(0x0010);
    s.head.append({0x0055, u16Data(8)});          // default column width
    s.tail.append({0x023E, window2(active)});
    return s;
}
