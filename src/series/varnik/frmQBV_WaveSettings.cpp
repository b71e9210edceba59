/*
 * Builds the waveform settings page and moves its values through one binding table. WaveBindings
 * supplies that table, and LoadSettings and StoreSettings both walk it, so a field is loaded and
 * stored by the same entry. The trigger lists take their object names from the table, while the
 * threshold fields spell theirs out. The constructor creates the controls first and loads them
 * last, and the update button hands the form's write routine to UpdateDevice.
 */
#include "series/varnik/frmQBV_WaveSettings.h"

#include "series/varnik/VarnikIOKeyRows.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/controls/PageLayout.h"
#include "shell/controls/SettingsLayout.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// In the order LoadSettings copies them: the 14 lists, rated voltage and current, sag, swell,
// over-current.
const QVector<TFieldBinding> &WaveBindings()
{
    // Built on the first call and then shared by every instance of the page. Because the list
    // lives on, the reference returned and the Control names read from it stay valid.
    static const QVector<TFieldBinding> List =
        SettingsKeyRows::Bindings(VarnikCodings(), VarnikWaveformRows(), {TVarnikGroup::Waveform});
    return List;
}

// The trigger lists must stay the first 14 entries of the bindings, since BuildTriggers takes
// entries 0 to 13 by position.
const int TriggerCount = 14;

}  // namespace

TFrameQBV_WaveSettings::TFrameQBV_WaveSettings(TFormDeviceUI *AView) : TVarnikSettingsPage(AView)
{
    setObjectName(QStringLiteral("FrameQBV_WaveSettings"));
    QGridLayout *Content = AddContent("Panel165");
    BuildTriggers(Content);
    BuildThresholds(Content);
    SettingsLayout::AddLabel(Content->parentWidget(),
                             QStringLiteral("Note: \n\nVoltage swells and voltage sags will trigger "
                                            "the event log."),
                             2, 0);
    auto *Update = new QPushButton(QStringLiteral("Update Device"), Content->parentWidget());
    Update->setObjectName(QStringLiteral("ButtonUpdate"));
    Content->addWidget(Update, 2, 1, Qt::AlignRight);
    connect(Update, &QPushButton::clicked, this, &TFrameQBV_WaveSettings::ButtonUpdateClick);
    FinishPage({"Panel165"});
    // Comes after all controls exist. As a virtual call from a constructor it runs this class's
    // LoadSettings, even for an object of a derived class.
    LoadSettings();
}

void TFrameQBV_WaveSettings::BuildTriggers(QGridLayout *Content)
{
    // The group spans rows 0 and 1 of column 0, beside the four threshold groups in columns 1 and
    // 2; row 2 is left for the note and the button.
    QGroupBox *Group = SettingsLayout::AddGroup(Content, "GroupBoxDITrigger",
                                                QStringLiteral("DI Triggering Waveform Capture"), 0, 0, 2, 1);
    const QStringList Edges = {QStringLiteral("Disabled"), QStringLiteral("From OFF to ON"),
                               QStringLiteral("From ON to OFF"), QStringLiteral("Any Change")};
    for (int I = 0; I < TriggerCount; ++I) {
        const char *Control = WaveBindings().at(I).Control;
        // Dropping the five-character prefix leaves the input's name; mid(2) below then drops
        // "DI", so "DI111" gives the caption "DI 111:".
        const QString Input = QLatin1String(Control).mid(5);   // "DI111"
        SettingsLayout::AddCombo(Group, I, QStringLiteral("DI %1:").arg(Input.mid(2)), Control, Edges);
    }
}

void TFrameQBV_WaveSettings::BuildThresholds(QGridLayout *Content)
{
    // The ranges in these groups are passed as text; no numeric limit goes to a field from here.
    QGroupBox *Rated = SettingsLayout::AddGroup(Content, "GroupBoxRated", QString(), 0, 1);
    SettingsLayout::AddEdit(Rated, 0, QStringLiteral("Rated Voltage:"), "EditRatedU",
                            QStringLiteral("Range: 50~400 or 50~690(3LL)"), QStringLiteral("V"));
    SettingsLayout::AddEdit(Rated, 1, QStringLiteral("Rated Current:"), "EditRatedI",
                            QStringLiteral("Range: 0.5~5"), QStringLiteral("A"));

    QGroupBox *Sag = SettingsLayout::AddGroup(Content, "GroupBoxVSag", QStringLiteral("Voltage Sag"), 1, 1);
    // The check box takes row 0 of its group, so the edit fields below it start at row 1.
    SettingsLayout::AddCheck(Sag, 0, 0, "CheckVSag", QStringLiteral("Triggering Waveform Capture"));
    SettingsLayout::AddEdit(Sag, 1, QStringLiteral("Level Threshold:"), "EditSAGLevel",
                            QStringLiteral("Range: 20~100"), QStringLiteral("%"));
    SettingsLayout::AddEdit(Sag, 2, QStringLiteral("Half-cycle Threshold:"), "EditSAGHalfcycle",
                            QStringLiteral("Range: 4~200"), QStringLiteral("Half-cycle"));

    QGroupBox *Swell = SettingsLayout::AddGroup(Content, "GroupBoxVSwell",
                                                QStringLiteral("Voltage Swell"), 0, 2);
    SettingsLayout::AddCheck(Swell, 0, 0, "CheckVSwell", QStringLiteral("Triggering Waveform Capture"));
    SettingsLayout::AddEdit(Swell, 1, QStringLiteral("Threshold:"), "EditVSwell",
                            QStringLiteral("Range: 50~140"), QStringLiteral("%"));

    QGroupBox *Over = SettingsLayout::AddGroup(Content, "GroupBoxOverCurrent", QString(), 1, 2);
    SettingsLayout::AddCheck(Over, 0, 0, "CheckOverCurrent",
                             QStringLiteral("Over-Current Triggering Waveform Capture"));
    SettingsLayout::AddEdit(Over, 1, QStringLiteral("Threshold:"), "EditOverCurrent",
                            QStringLiteral("Range: 50~150"), QStringLiteral("%"));
}

void TFrameQBV_WaveSettings::LoadSettings()
{
    LoadBindings(WaveBindings());
}

void TFrameQBV_WaveSettings::StoreSettings()
{
    StoreBindings(WaveBindings());
}

void TFrameQBV_WaveSettings::ButtonUpdateClick()
{
    // Without a form the click does nothing. The lambda copies the pointer, so it does not depend
    // on the local variable after this method returns.
    if (TFormVarnikForm *F = Form())
        UpdateDevice([F] { return F->WriteWaveSettings(); });
}
