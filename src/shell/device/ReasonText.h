#pragma once

#include <QString>
#include <QtGlobal>

#include <span>

// The reason of a power-quality event record, built from its reason bits. Each group names a
// kind of event and the letters of the phases (or quantities) its consecutive bits stand for:
// "Voltage Sag" with the bits 0, 1, 2 for "A", "B", "C". A group with set bits becomes its name
// and the letters of the set bits in bit order, joined by "/", in brackets: "Voltage Sag (A/C)";
// the groups with set bits follow in table order, separated by "; ". Other bits are ignored; no
// set bit gives an empty text.
struct TReasonGroup
{
    const char *Name;
    int FirstBit;
    const char *Letters;   // one letter (or word) per bit, blank-separated: "A B C"
};

QString ReasonGroupsText(quint16 Bits, std::span<const TReasonGroup> Groups);
