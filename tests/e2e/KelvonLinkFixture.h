#pragma once

#include "KelvonImages.h"
#include "VarnikLinkFixture.h"

#include "series/kelvon/KelvonRegistration.h"
#include "series/kelvon/frmKelvonForm.h"

#include <QLocale>

// The link fixture (a started connection to the simulator) with the Kelvon family registered and
// the default locale set to C for the test, so the texts compared carry a dot.
class KelvonLinkTest : public VarnikLinkTest
{
protected:
    explicit KelvonLinkTest(const QString &Image) : VarnikLinkTest(Image) {}

    void SetUp() override
    {
        QLocale::setDefault(QLocale::c());
        VarnikLinkTest::SetUp();
        RegisterKelvonFamily();
    }

    void TearDown() override
    {
        VarnikLinkTest::TearDown();
        QLocale::setDefault(QLocale::system());
    }

    // The saved "Kelvon B" at address 5 on the connection, as the main window restores it.
    TFormKelvonForm *AddKelvonB()
    {
        return qobject_cast<TFormKelvonForm *>(
            CreateSavedDevice(KelvonFirstDeviceType + kmB, 5, QStringLiteral("Kelvon B")));
    }
};
