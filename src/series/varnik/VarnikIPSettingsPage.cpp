#include "series/varnik/VarnikIPSettingsPage.h"

#include "shell/ConfirmedCommand.h"
#include "shell/PageDisplay.h"
#include "shell/PageLayout.h"
#include "shell/SettingsLayout.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace {

const char *const AddressCaptions[] = {"IP Address:", "Subnet Mask:", "Default Gateway:",
                                       "Preferred DNS Server:", "Alternate DNS Server:"};

}  // namespace

TVarnikIPSettingsPage::TVarnikIPSettingsPage(TFormDeviceUI *AView, const QString &RestoreQuestion,
                                             const QStringList &RestoreRequests)
    : TVarnikSettingsPage(AView), FRestoreQuestion(RestoreQuestion), FRestoreRequests(RestoreRequests)
{
}

void TVarnikIPSettingsPage::BuildIPRows(QGroupBox *Group, int Row, const char *const (&Edits)[5])
{
    QGridLayout *Grid = PageLayout::GridOf(Group);
    auto *Auto = new QRadioButton(QStringLiteral("Obtain IP settings automatically"), Group);
    Auto->setObjectName(QStringLiteral("RadioAutoIP"));
    Grid->addWidget(Auto, Row, 0, 1, 4);
    auto *Manual = new QRadioButton(QStringLiteral("Use the following IP settings"), Group);
    Manual->setObjectName(QStringLiteral("RadioManualIP"));
    Grid->addWidget(Manual, Row + 1, 0, 1, 4);
    for (int I = 0; I < 5; ++I) {
        SettingsLayout::AddAddressEdit(Group, Row + 2 + I, QLatin1String(AddressCaptions[I]), Edits[I]);
        FAddressEdits << QLatin1String(Edits[I]);
    }
    connect(Auto, &QRadioButton::toggled, this, &TVarnikIPSettingsPage::RadioAutoIPClick);
    connect(Manual, &QRadioButton::toggled, this, &TVarnikIPSettingsPage::RadioAutoIPClick);
}

void TVarnikIPSettingsPage::BuildMACRow(QGroupBox *Group, int Row)
{
    SettingsLayout::AddLabel(Group, QStringLiteral("MAC Address:"), Row, 0, "LabelMACAddr");
    SettingsLayout::AddLabel(Group, QString(), Row, 1, "LabelMACAddrCaption");
}

void TVarnikIPSettingsPage::BuildRestoreButton(QGroupBox *Group, int Row, int Column)
{
    auto *Restore = new QPushButton(QStringLiteral("Restore to Defaults"), Group);
    Restore->setObjectName(QStringLiteral("ButtonResetInitiallization"));
    PageLayout::GridOf(Group)->addWidget(Restore, Row, Column);
    connect(Restore, &QPushButton::clicked, this, &TVarnikIPSettingsPage::ButtonResetInitiallizationClick);
}

void TVarnikIPSettingsPage::RadioAutoIPClick()
{
    const bool Automatic = StoredAutoIP();
    for (const QString &Name : FAddressEdits) {
        auto *Edit = findChild<QWidget *>(Name);
        Edit->setEnabled(!Automatic);
        PaintControlFace(Edit, Automatic);
    }
}

void TVarnikIPSettingsPage::LoadAutoIP(bool Automatic)
{
    findChild<QRadioButton *>(QLatin1String(Automatic ? "RadioAutoIP" : "RadioManualIP"))
        ->setChecked(true);
    RadioAutoIPClick();
}

bool TVarnikIPSettingsPage::StoredAutoIP() const
{
    const auto *Auto = findChild<QRadioButton *>(QStringLiteral("RadioAutoIP"));
    return Auto && Auto->isChecked();
}

// Restores and restarts the module (the value 2 where the writers' restart writes 1); no
// restart question follows.
void TVarnikIPSettingsPage::ButtonResetInitiallizationClick()
{
    RunConfirmedCommand(Device(), FRestoreQuestion, FRestoreRequests);
}
