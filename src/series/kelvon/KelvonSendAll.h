#pragma once

class TFormKelvonForm;

// Import and Update's last step for a Kelvon meter: the General group, and on a Kelvon B from
// firmware "2.01" that keeps a data log the "Data Log" group, through the shared send-all walk
// after one pass of the password gate. What the writers queue is held back until both are through;
// a writer that refuses or raises leaves nothing queued and the view on its group's page. Part of
// the Kelvon device-logic form.
class TKelvonSendAll
{
public:
    bool SendAllKelvonSettings();

private:
    TFormKelvonForm &Form();
};
