#include "series/varnik/VarnikRegisterEncoder.h"

#include "series/varnik/frmVarnikForm.h"

QSet<quint16> VarnikWrittenRegisters(const QVector<TVarnikWriteStep> &Steps,
                                     const TFormVarnikForm &Form)
{
    QSet<quint16> Registers;
    for (const TVarnikWriteStep &Step : Steps)
        if (Step.Kind == TVarnikWriteStep::Write && (!Step.Gate || Step.Gate(Form)))
            for (int I = 0; I < Step.Count; ++I)
                Registers.insert(quint16(Step.Start + I));
    return Registers;
}

QStringList VarnikStepRequests(const QVector<TVarnikWriteStep> &Steps, const TFormVarnikForm &Form,
                               const TVarnikRegisterEncoder &Encoder, const char *Function)
{
    QStringList Requests;
    for (const TVarnikWriteStep &Step : Steps) {
        if (Step.Gate && !Step.Gate(Form))
            continue;
        Requests << (Step.Kind == TVarnikWriteStep::Write
                         ? VarnikWriteRequest(Function, Step.Start, Encoder.Run(Step.Start, Step.Count))
                         : VarnikReadRequest(Step.Start, Step.Count));
    }
    return Requests;
}
