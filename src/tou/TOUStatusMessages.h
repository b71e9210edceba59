#pragma once

#include <QString>
#include <QtGlobal>

#include <span>

// The meter's time-of-use fault status word, as the Varnik and Tesmo views report it when the
// TOU general block is read: the bits the meter sets for a faulty schedule and their messages.
// Bit 7 and bits 13 to 15 carry no fault that is reported.
struct TTOUStatusMessage
{
    int Bit;
    const char *Message;
};

// The tested bits in the order they are tested, lowest first.
std::span<const TTOUStatusMessage> TOUStatusMessageTable();

// The message of the first tested bit set in Word; an empty text when none is. One message per
// word: it is shown in an OK box captioned "Confirm".
QString TOUStatusMessage(quint16 Word);
