/*
 * Narrows a writer's steps to those whose gates hold for the form, then hands them to the shared
 * register functions. Both entry points filter alike, so the registers reported as written match
 * the requests made, as long as the form has not changed in between.
 */
#include "series/varnik/VarnikRegisterEncoder.h"

#include "series/varnik/frmVarnikForm.h"

namespace {

// The steps whose gates hold for Form.
QVector<TRegisterStep> OpenSteps(const QVector<TVarnikWriteStep> &Steps, const TFormVarnikForm &Form)
{
    QVector<TRegisterStep> Open;
    // A step without a gate is always kept, and the order of the steps is preserved.
    for (const TVarnikWriteStep &Step : Steps)
        if (!Step.Gate || Step.Gate(Form))
            Open.append({Step.Kind == TVarnikWriteStep::Write ? TRegisterStep::Write
                                                               : TRegisterStep::Read,
                         Step.Start, Step.Count});
    return Open;
}

}  // namespace

QSet<quint16> VarnikWrittenRegisters(const QVector<TVarnikWriteStep> &Steps,
                                     const TFormVarnikForm &Form)
{
    return RegisterStepsWritten(OpenSteps(Steps, Form));
}

QStringList VarnikStepRequests(const QVector<TVarnikWriteStep> &Steps, const TFormVarnikForm &Form,
                               const TVarnikRegisterEncoder &Encoder, const char *Function)
{
    return RegisterStepRequests(OpenSteps(Steps, Form), Encoder, Function);
}
