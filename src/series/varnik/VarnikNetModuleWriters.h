#pragma once

class TFormVarnikForm;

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

private:
    TFormVarnikForm &Form();
};
