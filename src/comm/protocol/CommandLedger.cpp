/*
 * Keeps a list of commands, each a row of requests whose states move from Waiting to Out and then
 * to Answered, NotSent or back to Waiting. Open adds a command, and Take matches an outgoing
 * request to a waiting part and returns a reference, with which the caller later reports how that
 * transaction ended. FailWaiting and FailAllWaiting end parts that never went out. TakeEnded
 * removes the commands with nothing left Waiting or Out and returns their outcomes, which EndText
 * puts into words. PartLabel stands apart: it builds a readable label from a request text.
 */
#include "comm/protocol/CommandLedger.h"

#include <QVarLengthArray>

#include <algorithm>

namespace {

QString Hex4(int Value)
{
    // Only the digits go through toUpper, so the prefix keeps its small x: 4174 gives 0x104E.
    return QStringLiteral("0x") + QStringLiteral("%1").arg(Value, 4, 16, QLatin1Char('0')).toUpper();
}

// "registers 0x104E-0x106D", or "register 0x1046" for one.
QString Span(const char *One, const char *Many, int Start, int Count)
{
    if (Count <= 1)
        return QLatin1String(One) + QLatin1Char(' ') + Hex4(Start);
    // The last address is inclusive, hence the minus one: 0x104E with a Count of 32 ends at
    // 0x106D.
    return QLatin1String(Many) + QLatin1Char(' ') + Hex4(Start) + QLatin1Char('-')
        + Hex4(Start + Count - 1);
}

}  // namespace

int TCommandLedger::Open(const QString &Name, const QVector<TPart> &Parts)
{
    TCommand Command;
    // Ids start at 1 because 0 in a TRef means no command. Clear does not reset the counter, so a
    // reference kept from before it cannot match a newer command.
    Command.Id = m_nextId++;
    Command.Name = Name;
    Command.Parts = Parts;
    // Whatever states the caller passed are overwritten, since Take looks only at Waiting parts.
    for (TPart &Part : Command.Parts)
        Part.State = TPartState::Waiting;
    m_commands << Command;
    return Command.Id;
}

TCommandLedger::TRef TCommandLedger::Take(const QString &Key)
{
    for (TCommand &Command : m_commands)
        for (int I = 0; I < Command.Parts.size(); ++I) {
            TPart &Part = Command.Parts[I];
            // The same key may occur several times. Parts already Out are passed over, so two
            // equal keys are matched one per call, the older command first.
            if (Part.State == TPartState::Waiting && Part.Key == Key) {
                Part.State = TPartState::Out;
                return {Command.Id, I};
            }
        }
    return {};
}

// Looks the command up by Id, not by position, because TakeEnded erases commands and shifts the
// rest. A default reference, or one to a command already gone, gives nullptr and the callers then
// do nothing. The pointer is good only until m_commands or its parts change.
TCommandLedger::TPart *TCommandLedger::PartOf(const TRef &Ref)
{
    for (TCommand &Command : m_commands)
        if (Command.Id == Ref.Id)
            return Ref.Index >= 0 && Ref.Index < Command.Parts.size() ? &Command.Parts[Ref.Index]
                                                                       : nullptr;
    return nullptr;
}

void TCommandLedger::Answered(const TRef &Ref)
{
    if (TPart *Part = PartOf(Ref))
        Part->State = TPartState::Answered;
}

void TCommandLedger::Requeued(const TRef &Ref)
{
    // Waiting again, the part can be matched by the next Take with its key, and it keeps its
    // command from ending meanwhile.
    if (TPart *Part = PartOf(Ref))
        Part->State = TPartState::Waiting;
}

void TCommandLedger::GivenUp(const TRef &Ref)
{
    if (TPart *Part = PartOf(Ref))
        Part->State = TPartState::NotSent;
}

void TCommandLedger::FailWaiting(const QString &Key)
{
    for (TCommand &Command : m_commands)
        for (TPart &Part : Command.Parts)
            if (Part.State == TPartState::Waiting && Part.Key == Key) {
                Part.State = TPartState::NotSent;
                // One call stands for one failed request, so later parts with the same key stay
                // Waiting.
                return;
            }
}

void TCommandLedger::FailAllWaiting()
{
    // Parts that are Out are left alone: their transactions are still to be reported through their
    // references, and until then their commands do not end.
    for (TCommand &Command : m_commands)
        for (TPart &Part : Command.Parts)
            if (Part.State == TPartState::Waiting)
                Part.State = TPartState::NotSent;
}

bool TCommandLedger::Ended(const TCommand &Command)
{
    // A command without parts counts as ended at once, and OutcomeOf then makes it Whole.
    return std::none_of(Command.Parts.cbegin(), Command.Parts.cend(), [](const TPart &Part) {
        return Part.State == TPartState::Waiting || Part.State == TPartState::Out;
    });
}

// A command that writes is judged by its writes (its read-backs only show what the meter took);
// one that only reads, by its reads.
TCommandLedger::TOutcome TCommandLedger::OutcomeOf(const TCommand &Command)
{
    const bool Writes = std::any_of(Command.Parts.cbegin(), Command.Parts.cend(),
                                    [](const TPart &Part) { return Part.Write; });
    TOutcome Outcome;
    Outcome.Id = Command.Id;
    Outcome.Name = Command.Name;
    for (const TPart &Part : Command.Parts) {
        // With two writes answered and their read-back NotSent, the read-back is skipped and the
        // command still ends Whole.
        if (Writes && !Part.Write)
            continue;
        (Part.State == TPartState::Answered ? Outcome.Reached : Outcome.NotSent) << Part.Label;
    }
    // NotSent is tested first, so two empty lists give Whole rather than Nothing. Two labels
    // reached and one not give Part.
    Outcome.End = Outcome.NotSent.isEmpty() ? TEnd::Whole
        : Outcome.Reached.isEmpty()         ? TEnd::Nothing
                                            : TEnd::Part;
    return Outcome;
}

QList<TCommandLedger::TOutcome> TCommandLedger::TakeEnded()
{
    QList<TOutcome> Outcomes;
    for (auto It = m_commands.begin(); It != m_commands.end();) {
        if (Ended(*It)) {
            Outcomes << OutcomeOf(*It);
            // The outcome is built before the erase destroys the command. erase returns the next
            // element, so It is advanced by hand only in the other branch.
            It = m_commands.erase(It);
        } else {
            ++It;
        }
    }
    return Outcomes;
}

void TCommandLedger::Clear()
{
    m_commands.clear();
}

QString TCommandLedger::EndText(const QString &Device, const TOutcome &Outcome)
{
    // Expects an outcome that ended as Nothing or Part; Whole has no wording of its own here.
    if (Outcome.End == TEnd::Nothing)
        return Device
            + QStringLiteral(": the meter does not answer; nothing was sent. "
                             "Please check the meter and send again.");
    const QString What = Outcome.Name.isEmpty()
        ? QStringLiteral("the command")
        : QStringLiteral("the command (%1)").arg(Outcome.Name);
    // The three texts go into one arg call, which replaces all the places in a single pass, so a
    // percent sign with a digit inside a name or label is not taken for a place.
    return Device + QStringLiteral(": the meter stopped answering; %1 was sent in part. "
                                   "Reached the meter: %2. Not sent: %3. "
                                   "Please check the meter's settings and send again.")
                        .arg(What, Outcome.Reached.join(QStringLiteral(", ")),
                             Outcome.NotSent.join(QStringLiteral(", ")));
}

QString TCommandLedger::PartLabel(const QString &Text)
{
    // The first six bytes say all a label tells: the rest of a long write is not read.
    QVarLengthArray<int, 6> Bytes;
    for (const QStringView Pair : QStringView(Text).tokenize(u',')) {
        bool Ok = false;
        const int Byte = Pair.trimmed().toInt(&Ok, 16);
        // A piece that is not hexadecimal ends the scan, and the bytes before it are kept.
        if (!Ok || Bytes.size() == 6)
            break;
        Bytes.append(Byte);
    }
    // Four bytes are the least that give a function and a start address; a shorter text is its own
    // label.
    if (Bytes.size() < 4)
        return Text;
    const int Function = Bytes.at(1);
    const int Start = Bytes.at(2) * 256 + Bytes.at(3);
    // The text 01,03,10,4E,00,20 gives Start 0x104E and Count 32, so the label is "the read of
    // registers 0x104E-0x106D". Without bytes 4 and 5 a single address is assumed.
    const int Count = Bytes.size() >= 6 ? Bytes.at(4) * 256 + Bytes.at(5) : 1;
    switch (Function) {
    case 0x01:
        return QStringLiteral("the read of ") + Span("coil", "coils", Start, Count);
    case 0x02:
        return QStringLiteral("the read of ") + Span("input", "inputs", Start, Count);
    case 0x03:
    case 0x04:
        return QStringLiteral("the read of ") + Span("register", "registers", Start, Count);
    // For 0x05 and 0x06 bytes 4 and 5 hold the value written, not a count, so one address is
    // passed instead of Count.
    case 0x05:
        return Span("coil", "coils", Start, 1);
    case 0x06:
        return Span("register", "registers", Start, 1);
    case 0x0F:
        return Span("coil", "coils", Start, Count);
    case 0x10:
        return Span("register", "registers", Start, Count);
    default:
        return QStringLiteral("function %1 at %2")
            .arg(QStringLiteral("%1").arg(Function, 2, 16, QLatin1Char('0')).toUpper(), Hex4(Start));
    }
}
