#pragma once

#include <QtGlobal>

class TFormOstrelinForm;
class TRegisterEncoder;

// The writers of the General and Alarm groups: each turns its group of the settings image into
// write requests followed by read-backs of the written blocks and appends them to the form's
// WriteQueue (the command queue, or what a send-all gathers). Every field is converted and
// checked before the first request is queued: a field that does not convert, a list without a
// choice (-1) or a value its register cannot hold raises EConvertError naming the field; an
// address outside 1..247 shows "Invalid device address" and the writer answers false. Either
// way nothing of the group is queued. Part of the Ostrelin device-logic form.
class TOstrelinSettingsWriters
{
public:
    // The block at 0x0100 with its read-back, then on an "Ostrelin S" the demand window at
    // 0x0113 with its own; the address is adopted once the meter acknowledges the block.
    bool WriteGeneralSettings();
    // The block at 0x0330 in two writes (0x0330 x16, 0x0340 x15) and its read-back. A rule
    // without an item writes item 0xFFFF and setpoint 0.
    bool WriteAlarmSettings();

    // The checks of both groups on Encoder's image that depend neither on the meter's ratios
    // nor on the link: what an imported file must pass before the image takes it.
    static void EncodeOstrelinFileFields(TRegisterEncoder &Encoder);

private:
    TFormOstrelinForm &Form();
};
