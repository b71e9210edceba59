#pragma once

#include "OstrelinImages.h"
#include "VarnikLinkFixture.h"

#include "platform/Timer.h"
#include "series/ostrelin/OstrelinRegistration.h"
#include "series/ostrelin/frmOstrelinForm.h"
#include "shell/device/frmDevice.h"
#include "shell/device/frmDeviceUI.h"

// The link fixture (a started connection to the simulator) with the Ostrelin family registered.
class OstrelinLinkTest : public VarnikLinkTest
{
protected:
    explicit OstrelinLinkTest(const QString &Image, TVarnikLinkKind Kind = TVarnikLinkKind::Tcp)
        : VarnikLinkTest(Image, Kind)
    {
    }

    void SetUp() override
    {
        VarnikLinkTest::SetUp();
        RegisterOstrelinFamily();
    }

    // A saved device of the type on the connection, as the main window restores it.
    TFormOstrelinForm *AddOstrelin(int DevTypeIndex, quint8 Addr, const QString &Memo)
    {
        return AddDevice<TFormOstrelinForm>(DevTypeIndex, Addr, Memo);
    }
};
