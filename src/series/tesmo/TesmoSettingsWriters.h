#pragma once

#include "series/tesmo/TesmoSettingsFields.h"

#include <QtGlobal>

class TFormTesmoForm;
class TRegisterEncoder;

// The writers of the General and Digital I/O groups in the three register maps of the Tesmo
// firmware. Each turns its group of the settings image into write requests followed by
// read-backs of the written blocks and appends them to the form's WriteQueue (the command
// queue, or what a send-all gathers). Every field is
// converted and checked before the first request is queued: a field that does not convert raises
// EConvertError naming it, an address outside 1..247 shows its message and the writer answers
// false, and either way nothing of the group is queued. Part of the Tesmo device-logic form.
class TTesmoSettingsWriters
{
public:
    // Every model and firmware but a Tesmo D below "2.01".
    bool WriteGeneralSettings();
    // A Tesmo D below "2.01".
    bool WriteGeneralSettingsLD();
    void WriteDigitalIOSettings();

    // The checks of the General and Digital I/O groups on Encoder's image, for a file of the old
    // map's section ("Tesmo") or of "Tesmo C", whose General keys follow the map from "3.01"
    // or the one below: what an imported file must pass before the image takes it.
    static void EncodeTesmoFileFields(TRegisterEncoder &Encoder, bool OldMap, bool From301);
    // The fields of Rows in the map from "3.01" (New) or in the maps below, those of registers
    // the encoder wants where it names any; also the network module's.
    static void EncodeRows(TRegisterEncoder &Encoder, std::span<const TTesmoKeyRow> Rows, bool New);

private:
    TFormTesmoForm &Form();
    void WriteGeneralNewMap(int Address);
};
