#pragma once

#include "shell/device/frmDevice.h"

#include <QList>
#include <QStringList>

class IDeviceWindow;
class TMemIniFile;

// The saved device windows of the settings file: sections "Meter_0".. ("Monitoring" "MonCount"
// tells how many), the topmost window in "Meter_0".
//
// A section whose device got no window at start-up (its connection is gone, its type has no
// window class, or its address is not one a meter can have) is kept: it is written back at
// close with its keys as they were, at its old number when that is free, so the device is not
// lost with the next close.
class TMeterSections
{
public:
    static QString SectionName(int Index);   // "Meter_<Index>"

    // The section's device as the factory takes it (FromIni set), with the defaults of missing
    // keys and the description and connection name cleaned.
    static TDeviceWindowParams Read(const TMemIniFile &Ini, int Index);

    // Remembers a section that created no window.
    void Keep(const TMemIniFile &Ini, int Index);
    int KeptCount() const { return int(FKept.size()); }

    // Writes the windows (topmost first) and the kept sections as "Meter_0".. and returns the
    // number of sections written.
    int Write(TMemIniFile &Ini, const QList<IDeviceWindow *> &Windows) const;
    // One window's section. MonItems comes after MonEnabled for a Pyrel window and last for the
    // other series; a window of no known series gets none.
    static void WriteWindow(TMemIniFile &Ini, int Index, IDeviceWindow *Device);

private:
    struct TKept
    {
        int Index;            // the section's number when it was read
        QStringList Values;   // "Key=Value" in file order
    };
    static void WriteKept(TMemIniFile &Ini, int Index, const TKept &Kept);

    QList<TKept> FKept;   // by Index, ascending
};
