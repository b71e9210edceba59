#pragma once

#include <QStringList>

class TFormVarnikForm;

// What happens around the settings writers: sending every group of a model in page order, and
// the meter's acknowledgements of writes that need more than the read-backs (a new device
// address, a pause while the meter applies its settings (the base's polling hold), a cleared
// log). Part of the Varnik device-logic form.
class TVarnikWriteControl
{
public:
    // Every writer of the configured model and firmware in page order, each with SettingsPath
    // set to its page, through the shared send-all walk (TSendAllWalk): the groups are gathered
    // first and queued together once the last one is through, so the meter never gets part of
    // a configuration. A writer that refuses its group (its message shown) or raises leaves
    // nothing of any group queued and the form as it was, and the view shows the page of that
    // group; a raised error goes on. True when everything was queued.
    bool SendAllVarnikSettings();

    // The form's reaction to an acknowledged write starting at StartAddr.
    void AcknowledgeWrite(quint16 StartAddr);

    // Drops the queued requests that read the waveform log (Register 0x800E) or the event log
    // (0x800F) after it was cleared; settings writes and their read-backs stay queued.
    void DropLogRetrieval(quint16 Register);

private:
    TFormVarnikForm &Form();
    const TFormVarnikForm &Form() const;
};
