#pragma once

class TFormTesmoForm;
class TRegisterEncoder;

// The writers of the network module's settings: the IP settings with the two ports, and the
// description, web password, mail addresses, mail server and mail contents. Each converts and
// checks every field first (an IP octet over 255, a port or interval that is no register value,
// a text longer than its registers: EConvertError naming the field, nothing queued), appends the
// writes and their read-backs to the form's WriteQueue, then asks whether to restart the module so that it takes them.
// The web and mail passwords go out as the module takes them, in clear. Part of the Tesmo
// device-logic form.
class TTesmoNetModuleWriters
{
public:
    void WriteNetModuleSettings();
    void WriteNetModuleSettings2();

    // The checks of both blocks on Encoder's image, for the register map from "3.01" or below:
    // what an imported file must pass before the image takes it.
    static void EncodeNetModuleFileFields(TRegisterEncoder &Encoder, bool From301);

private:
    TFormTesmoForm &Form();
    void AskRestart();
};
