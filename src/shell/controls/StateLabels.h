#pragma once

#include <QString>
#include <QVector>

#include <initializer_list>
#include <span>

class QLabel;
class QWidget;

// The text of a digital state: "ON" or "OFF".
QString OnOffText(bool On);

// A digital input or output state on a reading page: "ON" in red or "OFF" in lime.
void ShowOnOffState(QLabel *Label, bool On);

// Value k on the label of Page named Labels[k]; a null name, a label the page lacks and a label
// for which no value came keep their text.
void ShowOnOffStates(QWidget *Page, std::span<const char *const> Labels, const QVector<bool> &Values);
inline void ShowOnOffStates(QWidget *Page, std::initializer_list<const char *> Labels,
                            const QVector<bool> &Values)
{
    ShowOnOffStates(Page, std::span<const char *const>(Labels.begin(), Labels.size()), Values);
}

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
