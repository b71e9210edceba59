/*
 * Lays out a net module page as three stacked groups, for the device, the mail account and the
 * mail contents, with the update button in the grid row below them. Tables drive the mail rows,
 * the check boxes and the length limits. Controls are found again by object name, so each has to
 * be created before the step that looks it up. A click on the button goes to
 * ButtonSetNetModuleSettingsClick.
 */
#include "shell/pages/NetModule2Page.h"

#include "shell/controls/PageLayout.h"
#include "shell/controls/SettingsLayout.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

namespace {

// The mail edits: caption, name, hint, unit.
struct TMailRow
{
    const char *Caption;
    const char *Name;
    const char *Hint;
    const char *Unit;
};
// Table order is row order: the constructor counts up from 0, so "Mail Subject:" lands in grid row
// 4. The names are also used for lookups, here and in FormLimits.
const TMailRow MailRows[] = {
    {"Mail From:", "EditMailFrom", "", ""},
    {"Mail To #1:", "EditMailTo1", "", ""},
    {"Mail To #2:", "EditMailTo2", "", ""},
    {"Mail To #3:", "EditMailTo3", "", ""},
    {"Mail Subject:", "EditMailSubject", "", ""},
    {"Mail Sending Interval:", "EditMailInterval", "Range: 5~1440, 0 for disable", "Minutes"},
    {"Mail Server:", "EditMailServer", "", ""},
    {"SMTP User Name:", "EditSMTPUserName", "", ""},
    {"SMTP User Password:", "EditSMTPUserPassword", "", ""},
};

// What the form allows; a series narrows it to what its writer sends.
const TNetModule2Page::TEditLimit FormLimits[] = {
    {"EditDeviceDescription", 40}, {"EditPassword", 12},    {"EditMailFrom", 40},
    {"EditMailTo1", 40},           {"EditMailTo2", 40},     {"EditMailTo3", 40},
    {"EditMailSubject", 40},       {"EditMailServer", 40},  {"EditSMTPUserName", 40},
};

}  // namespace

TNetModule2Page::TNetModule2Page(TFormDeviceUI *AView, TSettingsImage *Image,
                                 std::span<const TMailContent> Contents)
    : TImageSettingsPage(AView, Image)
{
    QGridLayout *Content = AddContent("Panel165");
    QGroupBox *Group = SettingsLayout::AddGroup(Content, "GroupBoxNetModule2", QStringLiteral("Pluvex-Net"), 0, 0);
    SettingsLayout::AddEdit(Group, 0, QStringLiteral("Device Description:"), "EditDeviceDescription", QString());
    QComboBox *Language = SettingsLayout::AddCombo(
        Group, 1, QStringLiteral("Language:"), "ComboLanguage",
        {QStringLiteral("English"), QStringLiteral("Chinese (Simplified)")});
    // The combo box is created but not shown, so it can still be found by its name.
    Language->setVisible(false);
    // AddCombo hands back only the combo box, so its caption is reached through the grid cell. The
    // 1 has to match the row passed to AddCombo.
    PageLayout::GridOf(Group)->itemAtPosition(1, 0)->widget()->setVisible(false);
    SettingsLayout::MaskAsPassword(SettingsLayout::AddEdit(Group, 2, QStringLiteral("Password:"), "EditPassword",
                                                           QStringLiteral("At most 12 chars (ASCII)")));

    QGroupBox *Mail = SettingsLayout::AddGroup(Content, "GroupBoxMail", QStringLiteral("Mail Settings"), 1, 0);
    int Row = 0;
    for (const TMailRow &M : MailRows)
        SettingsLayout::AddEdit(Mail, Row++, QLatin1String(M.Caption), M.Name, QLatin1String(M.Hint),
                                QLatin1String(M.Unit));
    // The loop above drops the edits it creates, so this one is fetched by name. The name must
    // match its MailRows entry, or findChild returns null.
    SettingsLayout::MaskAsPassword(findChild<QLineEdit *>(QStringLiteral("EditSMTPUserPassword")));
    // Runs after both groups are built, because LimitEdits passes over names it cannot find.
    LimitEdits(FormLimits);
    BuildMailContents(Content, Contents);

    auto *Update = new QPushButton(QStringLiteral("Update Device"), Content->parentWidget());
    Update->setObjectName(QStringLiteral("ButtonSetNetModuleSettings"));
    Content->addWidget(Update, 3, 0, Qt::AlignRight);
    connect(Update, &QPushButton::clicked, this, [this] { ButtonSetNetModuleSettingsClick(); });
}

void TNetModule2Page::BuildMailContents(QGridLayout *Content, std::span<const TMailContent> Contents)
{
    QGroupBox *Group = SettingsLayout::AddGroup(Content, "GroupBoxMailContents",
                                                QStringLiteral("Select mail contents  for  time interval type"),
                                                2, 0);
    int Index = 0;
    for (const TMailContent &C : Contents) {
        // Four boxes to a row: index 5 gives row 1, column 1. A hidden entry still uses up its
        // index, so hiding one does not move the others to different cells.
        QCheckBox *Check = SettingsLayout::AddCheck(Group, Index / 4, Index % 4, C.Name, QLatin1String(C.Caption));
        if (C.Hidden)
            Check->setVisible(false);
        ++Index;
    }
}

void TNetModule2Page::LimitEdits(std::span<const TEditLimit> Limits)
{
    for (const TEditLimit &L : Limits) {
        // A name without an edit on the page is skipped. A limit of 0 or less sets 32767, the
        // default maximum of QLineEdit, so a later table can lift an earlier limit; for an edit
        // listed again, the last call wins.
        if (auto *Edit = findChild<QLineEdit *>(QLatin1String(L.Name)))
            Edit->setMaxLength(L.MaxLength > 0 ? L.MaxLength : 32767);
    }
}
