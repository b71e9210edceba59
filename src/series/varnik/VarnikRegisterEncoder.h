#pragma once

#include "shell/settingsfile/RegisterEncoder.h"

class TFormVarnikForm;

// How the Varnik writers turn settings-image fields into register words: the shared encoder,
// with the Varnik form's setpoint and delay conversions.
using TVarnikEncoding = TRegisterEncoding;
using TVarnikRegisterRow = TRegisterRow;
using TVarnikRegisterEncoder = TRegisterEncoder;

// A request of a writer's layout: a write from the encoded words, or a read-back. A step with a
// gate is made only when the gate holds for the form.
struct TVarnikWriteStep
{
    enum TKind { Write, Read };
    TKind Kind;
    quint16 Start;
    int Count;
    bool (*Gate)(const TFormVarnikForm &Form) = nullptr;
};

// Request texts with the address pair "01": a write of Words from Start with function Function
// ("10", or the meter's own "B0" and "6A"), and a function-03 read.
inline QString VarnikWriteRequest(const char *Function, quint16 Start, const QVector<quint16> &Words)
{
    return RegisterWriteRequest(Function, Start, Words);
}

inline QString VarnikReadRequest(quint16 Start, int Count)
{
    return RegisterReadRequest(Start, Count);
}

// The registers the write steps of Steps cover for Form, and the requests of Steps from the
// encoded words (writes with Function).
QSet<quint16> VarnikWrittenRegisters(const QVector<TVarnikWriteStep> &Steps,
                                     const TFormVarnikForm &Form);
QStringList VarnikStepRequests(const QVector<TVarnikWriteStep> &Steps, const TFormVarnikForm &Form,
                               const TVarnikRegisterEncoder &Encoder, const char *Function = "10");
