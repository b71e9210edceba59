#pragma once

class TFormTesmoForm;

// Import and Update's last step for a Tesmo meter: every settings group the view's settings
// tree keeps for the model and register map ("General", "Digital I/O", "TOU", "TOU Holiday",
// "Net Module", "Net Module 2"; the pulse inputs belong to the program alone), written one after
// the other by its writer with the device's SettingsPath set to the group's node. Part of the
// Tesmo device-logic form.
class TTesmoSendAll
{
public:
    // Passes the password gate once (a refusal queues nothing and leaves SettingsPath), then
    // runs the groups. What they queue is held back until the last one is through, so that no
    // request goes out while a writer asks its questions. A writer that refuses its group with
    // a message (an address outside 1..247, a holiday range over ten years) queues nothing of
    // it, and the next group follows. A writer that raises (a field that does not convert) has
    // queued nothing of its group either: the groups before it are queued, no later one is, and
    // the error goes on to the caller with SettingsPath on the failing group.
    void SendAllTesmoSettings();

private:
    TFormTesmoForm &Form();
};
