#pragma once

#include <QString>

class QLabel;

// The text of a digital state: "ON" or "OFF".
QString OnOffText(bool On);

// A digital input or output state on a reading page: "ON" in red or "OFF" in lime.
void ShowOnOffState(QLabel *Label, bool On);

// The standard meaning of a Modbus exception code: "illegal function", "illegal data address",
// "illegal data value", "server device failure" for 1..4, "code N" for any other.
QString ExceptionMeaningText(int ExceptionCode);

// What the user is told when the meter refuses a write with ExceptionCode: code 4 (a value out
// of range) gives "Parameters are over limit. Writing failed.", any other code
// "The meter refused the write (<meaning>)." so that a refused setting never looks written.
QString WriteRefusedText(int ExceptionCode);

// The message the views show when the meter answers a write (functions 0x05, 0x06, 0x0F, 0x10
// and the meters' own 0x6A and 0xB0) with an exception: WriteRefusedText in a "Confirm" box,
// posted so that it opens once the answer has been handled. An exception answer to a read shows
// nothing.
void ShowWriteRefusedMessage(unsigned char FuncCode, int ExceptionCode);
