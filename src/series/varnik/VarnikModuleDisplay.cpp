// The counter and analog blocks of the two I/O module reading pages.
#include "series/varnik/VarnikDisplayDecoders.h"

#include "series/varnik/VarnikIOModuleStates.h"
#include "series/varnik/frmVarnikForm.h"

#include <cstring>

namespace {

const QColor CounterColour(Qt::blue);

// An input its module counts pulses with shows its counter (counters come in the order of the
// inputs); one that reports its state keeps the state the input answer shows.
void PutCounters(const TVarnikBlock &Block, const char *PageClass, TPageDisplay &Page)
{
    for (const TVarnikInputGroup &Group : VarnikInputGroups()) {
        if (std::strcmp(Group.PageClass, PageClass) != 0)
            continue;
        const quint16 CounterMask = Block.Device.IOModulesState[std::size_t(Group.Set - 1)]
                                        .DITypes[std::size_t(Group.ModuleType - 1)];
        for (int Input = 0; Input < Group.Count; ++Input) {
            if (!((CounterMask >> Input) & 1))
                continue;
            const int Counter = Group.FirstValue + Input;
            Page.SetText(QLatin1String(Group.LabelPrefix) + QString::number(Input + 1),
                         Block.Device.FormatCounter(Block.Words.at(2 * Counter),
                                                    Block.Words.at(2 * Counter + 1)),
                         CounterColour);
        }
    }
}

// The analog inputs of the set's IO3x module (raw, 0..4095) and the analog outputs of its IO2x
// module, in milliamperes for an output type below 2, else in volts.
void PutAnalogs(const TVarnikBlock &Block, int Set, TPageDisplay &Page)
{
    const QString IO2 = QStringLiteral("LabelM2%1_AO").arg(Set);
    const QString IO3 = QStringLiteral("LabelM3%1_AI").arg(Set);
    const int First = 4 + 2 * (Set - 1);   // registers 4, 5 (set 1) or 6, 7; pairs likewise
    const bool Current = Block.Device.IOModulesState[std::size_t(Set - 1)].AOType < 2;
    for (int I = 0; I < 2; ++I) {
        Page.SetText(IO3 + QString::number(I + 1), QString::number(Block.Words.at(First + I)));
        const int Pair = First + I;
        Page.SetText(IO2 + QString::number(I + 1),
                     Block.Device.FormatAnalogFloat(Block.Words.at(2 * Pair),
                                                    Block.Words.at(2 * Pair + 1), Current));
    }
}

}  // namespace

void DecodeModuleCounters1(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    PutCounters(Block, "TFrameQB_IOModules1", Display.Page);
}

void DecodeModuleCounters2(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    PutCounters(Block, "TFrameQB_IOModules2", Display.Page);
}

void DecodeModuleAnalogs1(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    PutAnalogs(Block, 1, Display.Page);
}

void DecodeModuleAnalogs2(const TVarnikBlock &Block, TVarnikDisplay &Display)
{
    PutAnalogs(Block, 2, Display.Page);
}
