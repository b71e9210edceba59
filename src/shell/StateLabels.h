#pragma once

#include <QString>

class QLabel;

// The text of a digital state: "ON" or "OFF".
QString OnOffText(bool On);

// A digital input or output state on a reading page: "ON" in red or "OFF" in lime.
void ShowOnOffState(QLabel *Label, bool On);

// The message the views show when the meter refuses a register write (function 0x10) with the
// exception code 4: "Parameters are over limit. Writing failed." in a "Confirm" box, posted so
// that it opens once the answer has been handled. Other exception answers show nothing.
void ShowOverLimitMessage(unsigned char FuncCode, int ExceptionCode);
