#pragma once

class TFormVarnikForm;
class TRegisterEncoder;
using TVarnikRegisterEncoder = TRegisterEncoder;

// The writers of the communication modules: the Ethernet module (two pages) and the BACnet
// module. Like the other settings writers they convert and check every field before the first
// request is queued, then append the writes and the read-backs; the two address pages end with
// the question whether to restart the module, whose Yes appends the restart command.
// Part of the Varnik device-logic form.
class TVarnikNetModuleWriters
{
public:
    void WriteNetModuleSettings();
    void WriteNetModuleSettings2();
    void WriteBACnetModuleSettings();

    // The writers' encodings of the three pages, the address texts included; the settings
    // file import runs them to check a file's values. LongForm: the SMTP password may have the
    // 32 characters of the newer modules.
    static void EncodeNetModule(TVarnikRegisterEncoder &Encoder);
    static void EncodeNetModule2(TVarnikRegisterEncoder &Encoder, bool LongForm);
    static void EncodeBACnetModule(TVarnikRegisterEncoder &Encoder);

private:
    TFormVarnikForm &Form();
};
