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
    // Passes the password gate once (a refusal queues nothing), then walks the groups as every
    // family does (TSendAllWalk): what the writers queue is held back until every group was
    // accepted, so nothing goes out while a writer asks its question. A group its writer refuses
    // (an address outside 1..247, told to the user) or a writer that raises (a field that does
    // not convert) leaves nothing of any group queued and the address a General write would
    // adopt as it was; the view shows that group's page and a raised error goes on to the
    // caller. True when every group was queued.
    bool SendAllPyrelSettings();

private:
    TFormPyrelForm &Form();
};
