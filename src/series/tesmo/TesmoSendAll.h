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
    // runs the groups through the shared send-all walk (TSendAllWalk). What they queue is held
    // back until the last one is through, so that no request goes out while a writer asks its
    // questions, and the meter never gets part of a configuration: a writer that refuses its
    // group with a message (an address outside 1..247, a holiday range over ten years) or
    // raises (a field that does not convert) leaves nothing of any group queued, the view
    // shows that group's page, and a raised error goes on to the caller. True when everything
    // was queued.
    bool SendAllTesmoSettings();

private:
    TFormTesmoForm &Form();
};
