#pragma once

#include <QtGlobal>

// The special sector numbers of a compound file's allocation table and directory, shared by
// the reader and the writer of workbooks.
namespace Ole2Sectors {

constexpr quint32 MaxRegularSector = 0xFFFFFFFA;
constexpr quint32 DifatSector = 0xFFFFFFFC;
constexpr quint32 FatSector = 0xFFFFFFFD;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FreeSector = 0xFFFFFFFF;
constexpr quint32 NoStream = 0xFFFFFFFF;

}  // namespace Ole2Sectors
