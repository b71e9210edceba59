#pragma once

#include "shell/device/PageFrame.h"

class QGroupBox;

// The layout the two I/O module reading pages share: one group per module of their set (set 1:
// IO11, IO21, IO31; set 2: IO12, IO22, IO32), each in a panel of its own. Type 1 modules have two
// relays with a "Control" button each and six digital inputs, type 2 modules two analog outputs
// and four inputs, type 3 modules two relays, four inputs and two analog inputs. The view writes
// the states and values and switches the relays (VarnikIOModuleStates.h).
class TVarnikIOModulesPage : public TPageFrame
{
    Q_OBJECT
public:
    // The names of the set's three group boxes and three panels, in module type order.
    struct TNames
    {
        int Set;
        const char *GroupBoxes[3];
        const char *Panels[3];
    };

    TVarnikIOModulesPage(TFormDeviceUI *AView, const TNames &Names);

protected:
    // The relay buttons of the page's class to their commands; each page calls it once it is
    // constructed as its own class.
    void ConnectRelayButtons();

private:
    QGroupBox *AddModule(const TNames &Names, int Type);
};
