#pragma once

#include "series/pyrel/PyrelSettingsFields.h"

#include <QVector>

class TFormPyrelForm;
class TPyrelValueConversion;
class TSettingsImage;
class TRegisterEncoder;
struct TRegisterStep;

// The writers of the eight Pyrel settings groups. Each turns its group of the settings image into
// function-10 writes followed by reads of the written registers (the read-backs) and appends them
// to the form's WriteQueue (the command queue, or what a send-all gathers). Every field of a
// group is converted and checked before the first request is queued: a field that does not
// convert or does not fit its register raises EConvertError naming it, and nothing of the group
// is queued. None passes the password gate: the pages and the send-all do that first. Part of
// the Pyrel device-logic form.
class TPyrelSettingsWriters
{
public:
    // The address outside 1..247 shows "Invalid device address", queues nothing and answers
    // false. The password word is the meter's own (DevicePassword) on a network link, the
    // image's on a serial one. The address is adopted once the meter acknowledges the write.
    bool WriteGeneralSettings();
    void WriteDigitalIOSettings();
    void WriteDemandSettings();
    void WriteEnergySettings();
    void WriteTOUSettings();
    void WriteAlarmSettings();
    void WriteVoltageEligibilitySettings();
    void WriteOtherSettings();

    // The checks of every group on Encoder's image that depend neither on the meter's ratios
    // nor on the link: what an imported file must pass before the image takes it.
    static void EncodePyrelFileFields(TRegisterEncoder &Encoder);
    // The voltage eligibility limits as Conversion's PT ratio converts them, into Encoder; of an
    // import (Import), a limit beyond its register names the range of texts it takes.
    static void EncodeVoltageLimits(TRegisterEncoder &Encoder, const TSettingsImage &Settings,
                                    const TPyrelValueConversion &Conversion, bool Import);

private:
    TFormPyrelForm &Form();
    // Encodes the rows of Group, then queues its requests Steps.
    void QueueGroup(const QVector<TRegisterStep> &Steps, TPyrelGroup Group);
};
