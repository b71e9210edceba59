// The time-of-use rows of the Tesmo display decoder that do more than reload the page.
#include "series/tesmo/TesmoDisplayDecoders.h"

#include "tou/TOUStatusMessages.h"

// Tested on every arrival of the block, so the message returns while the meter keeps the fault.
void DecodeTOUFaultStatus(const TTesmoBlock &Block, TTesmoDisplay &Display)
{
    const QString Message = TOUStatusMessage(Block.Words.at(14));
    if (!Message.isEmpty())
        Display.Messages.append({QStringLiteral("Confirm"), Message});
}
