// The digital-input type word on the Pulse Input settings page.
#include "series/tesmo/TesmoDisplayDecoders.h"

#include "series/tesmo/TesmoSettingsFields.h"
#include "shell/pages/InputChannelsPage.h"

// Bit k of the first register is input DIk+1: set, it counts pulses and its row can be named;
// clear, it reports its state and its row is greyed. A row follows every word read, so an input
// the meter turns into a counter can be named again (the logging lock still holds it).
void DecodePulseInputTypes(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    const quint16 Types = Block.Words.at(0);
    for (int Input = 1; Input <= TesmoPulseInputCount; ++Input) {
        const QString Stem = QStringLiteral("DI%1").arg(Input);
        const bool Counts = Types & (1u << (Input - 1));
        Display.Page.SetText(QStringLiteral("Label") + Stem,
                             Counts ? QStringLiteral("Counter") : QStringLiteral("State"));
        for (const QString &Control : InputChannelControls(Stem, false))
            Display.Page.SetGreyed(Control, !Counts);
    }
}
