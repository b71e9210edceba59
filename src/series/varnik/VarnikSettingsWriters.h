#pragma once

class TFormVarnikForm;
class TRegisterEncoder;
using TVarnikRegisterEncoder = TRegisterEncoder;

// The writers of the meter's own settings: General (in the three register layouts of its
// firmware), the two I/O module sets, the alarms and the waveform triggers. Each turns its group
// of the settings image into write requests followed by read-backs of the same registers and
// appends them to the form's WriteQueue (the command queue, or what Send All gathers). Every
// field is converted and checked before the first request is queued: a field that does not
// convert raises EConvertError; a range check shows its message, and it or a No to a question
// makes the writer answer false (true: the group is queued); either way nothing of the group is
// queued.
// Part of the Varnik device-logic form.
class TVarnikSettingsWriters
{
public:
    bool WriteGeneralSettings();
    void WriteIOModules1Settings();
    void WriteIOModules2Settings();
    void WriteAlarmSettings();
    void WriteWaveSettings();

    // The writers' encodings of their groups, every register of every firmware; the settings
    // file import runs them to check a file's values.
    static void EncodeGeneralFields(TVarnikRegisterEncoder &Encoder);
    static void EncodeIOModules(TVarnikRegisterEncoder &Encoder, int Set);
    static void EncodeAlarms(TVarnikRegisterEncoder &Encoder);
    static void EncodeWave(TVarnikRegisterEncoder &Encoder);

private:
    TFormVarnikForm &Form();
    void WriteIOModulesSettings(int Set);
};
