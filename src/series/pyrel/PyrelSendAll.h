#pragma once

class TFormPyrelForm;

// Import and Update's last step for a Pyrel meter: the settings groups of the model, written one
// after the other by their writers with the device's SettingsPath on the group's page:
//   Pyrel A: General, Digital I/O, Demand, Energy, TOU Schedules;
//   Pyrel B: General, Digital I/O, Demand, Energy, Alarm, Voltage Eligibility Ratio, Other;
//   Pyrel C: General, Digital I/O, Demand, Energy, Alarm, Other;
//   Pyrel D (and any other model): all eight.
// Part of the Pyrel device-logic form.
class TPyrelSendAll
{
public:
    // Passes the password gate once (a refusal queues nothing). What the writers queue is held
    // back until the walk ends, so that nothing goes out while a writer asks its question. A
    // group its writer refuses (an address outside 1..247, told to the user) is left out and the
    // walk goes on. A writer that raises (a field that does not convert) queues nothing of its
    // own group nor of the groups after it; the groups before it stay queued, the view shows the
    // failing group's page, and the error goes on to the caller.
    void SendAllPyrelSettings();

private:
    TFormPyrelForm &Form();
};
