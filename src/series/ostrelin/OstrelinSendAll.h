#pragma once

class TFormOstrelinForm;

// Import and Update's last step for a classic meter: the "General" group, and on an
// "Ostrelin S" the "Alarm" group, written by their writers with the device's SettingsPath on the
// group's page. Part of the Ostrelin device-logic form.
class TOstrelinSendAll
{
public:
    // Passes the password gate once (a refusal queues nothing), then runs the groups through
    // the shared send-all walk (TSendAllWalk): what they queue is held back until the last one
    // is through, and a group that is refused (an address outside 1..247) or raises (a field
    // that does not convert) leaves nothing of any group queued and the pending address as it
    // was; the view shows that group's page and a raised error goes on to the caller. True when
    // everything was queued.
    bool SendAllOstrelinSettings();

private:
    TFormOstrelinForm &Form();
};
