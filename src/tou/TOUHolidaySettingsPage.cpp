/*
 * Builds the page of the ten-year holiday table, moves its values between the edits and the
 * settings image, and runs the holiday-code dialog. Controls are found by object name: the same
 * names tie together the builders, the binding list and the signal connections. The series object
 * supplies the image, the write function and the dialog factory, and the page does without any of
 * them that is not set. While the dialog runs, FHolidayCodeDialog points to it, so that loading
 * and storing the page include it.
 */
#include "tou/TOUHolidaySettingsPage.h"

#include "shell/controls/PageLayout.h"
#include "shell/fit/PageScrollBox.h"
#include "shell/settingsfile/SettingsBindingList.h"
#include "shell/settingsfile/SettingsImage.h"
#include "shell/settingsfile/SettingsImageFields.h"
#include "shell/controls/SettingsLayout.h"
#include "tou/HolidayCodeDialog.h"
#include "tou/TOUBlockMap.h"
#include "tou/TOUSettingsControls.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

using Hold = TFieldHold;
namespace L = SettingsLayout;
namespace B = TOUBlocks;

// Not in the binding list: CheckHoliSetEnableClick writes this key itself, apart from the box's
// own "HoliSetEnable".
const char16_t *const ButtonStateKey = u"HolidaySettingEnabled";
const char *const YearHint = "Range: 2000~2099";

const char *const Ordinals[B::Years] = {"1st", "2nd", "3rd", "4th", "5th",
                                        "6th", "7th", "8th", "9th", "10th"};

// The box, the first and last years, then year k's thirty holidays, its year and its count: the
// order of the record. Holiday edits count years from 0, year and count edits from 1.
const TFieldBindingList &BuildBindings()
{
    // The list is static and rows are appended, so a second call would double them. Bindings()
    // calls this once, from the initializer of its own static.
    static TFieldBindingList List;
    List.Add(QStringLiteral("CheckHoliSetEnable"), QStringLiteral("HoliSetEnable"), Hold::Checked);
    List.Add(QStringLiteral("EditHolidayStartYear"), QStringLiteral("HolidayStartYear"), Hold::Text);
    List.Add(QStringLiteral("EditHolidayEndYear"), QStringLiteral("HolidayEndYear"), Hold::Text);
    for (int K = 0; K < B::Years; ++K) {
        for (int N = 1; N <= B::HolidaysPerYear; ++N) {
            const QString Field = QStringLiteral("Year%1Hiliday%2").arg(K).arg(N);
            // The edit's name is the key with "Edit" in front, so the names given in BuildYear
            // must change together with the keys.
            List.Add(QStringLiteral("Edit") + Field, Field, Hold::Text);
        }
        for (const char *Field : {"YearSettings%1", "HolidayNum%1"}) {
            const QString Key = QString::fromLatin1(Field).arg(K + 1);
            List.Add(QStringLiteral("Edit") + Key, Key, Hold::Text);
        }
    }
    return List;
}

std::span<const TFieldBinding> Bindings()
{
    // The list lives as long as the program, so the returned span stays valid.
    static const TFieldBindingList &List = BuildBindings();
    return List.Rows();
}

QLineEdit *AddEdit(QWidget *Parent, QHBoxLayout *Row, const QString &Caption, const QString &Name,
                   const char *Hint)
{
    Row->addWidget(new QLabel(Caption, Parent));
    auto *Edit = new QLineEdit(Parent);
    // The name is how the bindings and the holiday generator find the edit; a changed name would
    // cut it off from both.
    Edit->setObjectName(Name);
    Edit->setToolTip(QLatin1String(Hint));
    Row->addWidget(Edit);
    return Edit;
}

// The uncaptioned group at the top: the enable box, the first and last years.
void BuildRange(QGridLayout *Grid)
{
    // Row 0 of the panel's grid; the years take rows 1 to 10 and the buttons row 11.
    QGroupBox *Group = L::AddGroup(Grid, "GroupBoxHoliSet", QString(), 0, 0);
    L::AddCheck(Group, 0, 0, "CheckHoliSetEnable", QStringLiteral("Enable Holidays Years Settings"));
    auto *Years = new QWidget(Group);
    auto *Row = new QHBoxLayout(Years);
    Row->setContentsMargins(0, 0, 0, 0);
    AddEdit(Years, Row, QStringLiteral("Start Year"), QStringLiteral("EditHolidayStartYear"), YearHint);
    AddEdit(Years, Row, QStringLiteral("Ending Year"), QStringLiteral("EditHolidayEndYear"), YearHint);
    Row->addStretch(1);
    PageLayout::GridOf(Group)->addWidget(Years, 1, 0);
}

// Group "(K+1)th Year Holidays": thirty holidays in five rows of six, then its year and count.
void BuildYear(QGridLayout *Grid, int K)
{
    // Held in a variable because constData() points into it and must stay valid through the call
    // below.
    const QByteArray Name = QStringLiteral("GroupBoxYear%1").arg(K + 1).toLatin1();
    QGroupBox *Group = L::AddGroup(Grid, Name.constData(),
                                   QStringLiteral("%1 Year Holidays").arg(QLatin1String(Ordinals[K])), 1 + K, 0);
    // The second arg puts a new "%1" in place of the holiday number: for K = 0 the pattern passed
    // on is "EditYear0Hiliday%1".
    TOUSettingsControls::AddEntryRows(Group, QStringLiteral("EditYear%1Hiliday%2").arg(K).arg(QLatin1String("%1")),
                                      B::HolidaysPerYear, 6, "Format: MM-DD ID");
    auto *Totals = new QWidget(Group);
    auto *Row = new QHBoxLayout(Totals);
    Row->setContentsMargins(0, 0, 0, 0);
    AddEdit(Totals, Row, QStringLiteral("Settings Year"), QStringLiteral("EditYearSettings%1").arg(K + 1), YearHint);
    AddEdit(Totals, Row, QStringLiteral("Holiday Number"), QStringLiteral("EditHolidayNum%1").arg(K + 1),
            "Range: 0~30");
    Row->addStretch(1);
    // Thirty holidays in rows of six fill rows 0 to 4, so the totals go into row 5, across to the
    // last column.
    PageLayout::GridOf(Group)->addWidget(Totals, B::HolidaysPerYear / 6, 0, 1, -1);
}

void BuildButtons(QGridLayout *Grid)
{
    auto *Buttons = new QWidget(Grid->parentWidget());
    auto *Row = new QHBoxLayout(Buttons);
    Row->setContentsMargins(0, 0, 0, 0);
    auto *Make = new QPushButton(QStringLiteral("Make Holiday Settings(10 Year)"), Buttons);
    Make->setObjectName(QStringLiteral("ButtonHolidaySetting"));
    Row->addWidget(Make);
    Row->addStretch(1);
    auto *Update = new QPushButton(QStringLiteral("Update Device"), Buttons);
    Update->setObjectName(QStringLiteral("ButtonSetTOUHolidaySetting"));
    Row->addWidget(Update);
    Grid->addWidget(Buttons, 1 + B::Years, 0);
}

}  // namespace

TTOUHolidaySettingsPage::TTOUHolidaySettingsPage(TFormDeviceUI *AView, TTOUHolidaySettingsSeries Series)
    : TSettingsPage(AView), FSeries(std::move(Series))
{
    // Comes first, since the lookups below need the controls to exist under their names.
    BuildPage();
    // Unlike clicked, toggled also fires when code sets a new state, so the button can follow the
    // box without a user's click.
    connect(findChild<QCheckBox *>(QStringLiteral("CheckHoliSetEnable")), &QCheckBox::toggled, this,
            &TTOUHolidaySettingsPage::CheckHoliSetEnableClick);
    connect(findChild<QPushButton *>(QStringLiteral("ButtonHolidaySetting")), &QPushButton::clicked, this,
            &TTOUHolidaySettingsPage::ButtonHolidaySettingClick);
    connect(findChild<QPushButton *>(QStringLiteral("ButtonSetTOUHolidaySetting")), &QPushButton::clicked,
            this, &TTOUHolidaySettingsPage::ButtonSetTOUHolidaySettingClick);
    // The button's state outlives the page: the box may have been ticked and the page left
    // without storing.
    findChild<QPushButton *>(QStringLiteral("ButtonHolidaySetting"))
        ->setEnabled(FSeries.Image && FSeries.Image->Bool(ButtonStateKey));
    FinishCreate({"Panel1"});
    // Runs last, when the controls and connections are in place.
    LoadSettings();
}

// Everything lies on Panel1, which scrolls.
void TTOUHolidaySettingsPage::BuildPage()
{
    TPageScrollBox *Scroll = TPageScrollBox::Fill(this, QStringLiteral("ScrollBoxHolidays"));

    auto *Content = new QWidget(Scroll);
    QFrame *Panel = PageLayout::AddPanel(Content, "Panel1");
    Panel->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    QGridLayout *Grid = PageLayout::GridOf(Panel);
    BuildRange(Grid);
    for (int K = 0; K < B::Years; ++K)
        BuildYear(Grid, K);
    BuildButtons(Grid);
    PageLayout::AddPanelButtom(Content);
    Scroll->setWidget(Content);
}

void TTOUHolidaySettingsPage::LoadSettings()
{
    if (FSeries.Image)
        LoadFieldBindings(this, Bindings(), TSettingsImageFields(*FSeries.Image));
    // The pointer is set just while the dialog runs, so an open dialog shows newly loaded settings
    // too.
    if (FHolidayCodeDialog)
        FHolidayCodeDialog->RefreshSettings();
}

// The page's own fields go into the image first, then an open dialog stores its part.
void TTOUHolidaySettingsPage::StoreSettings()
{
    if (FSeries.Image) {
        TSettingsImageFields Fields(*FSeries.Image);
        StoreFieldBindings(this, Bindings(), Fields);
    }
    if (FHolidayCodeDialog)
        FHolidayCodeDialog->StoreSettings();
}

void TTOUHolidaySettingsPage::CheckHoliSetEnableClick()
{
    auto *Make = findChild<QPushButton *>(QStringLiteral("ButtonHolidaySetting"));
    Make->setEnabled(findChild<QCheckBox *>(QStringLiteral("CheckHoliSetEnable"))->isChecked());
    // Goes into the image at once, whereas the box itself waits for StoreSettings. That is how the
    // two keys can differ after the page is left.
    if (FSeries.Image)
        FSeries.Image->SetBool(ButtonStateKey, Make->isEnabled());
}

void TTOUHolidaySettingsPage::ButtonSetTOUHolidaySettingClick()
{
    // A series without a write function leaves the click without effect.
    if (FSeries.WriteTOUHolidaySettings)
        UpdateDevice(FSeries.WriteTOUHolidaySettings);
}

// The dialog is the page's child: a view that drops the page while the dialog runs takes the
// dialog with it, and neither is touched afterwards.
void TTOUHolidaySettingsPage::ButtonHolidaySettingClick()
{
    if (!FSeries.NewHolidayCodeDialog)
        return;
    // A local copy, so the running call does not depend on ExecDialog staying as it is while the
    // dialog is open.
    const std::function<int(QDialog &)> Exec = ExecDialog;
    // Both pointers turn null when their object is destroyed, which can happen inside Exec; they
    // are the means to tell afterwards.
    const QPointer<TTOUHolidaySettingsPage> Self = this;
    const QPointer<THolidayCodeDialog> Dialog = FSeries.NewHolidayCodeDialog(this);
    FHolidayCodeDialog = Dialog;
    // Cleans up on every way out of Exec, an exception included. It refers to the two local
    // pointers and is declared after them, so it is destroyed before they are.
    struct TRelease
    {
        const QPointer<TTOUHolidaySettingsPage> &Page;
        const QPointer<THolidayCodeDialog> &Dialog;
        ~TRelease()
        {
            // Goes through Page instead of this, because the page may be gone by now.
            if (Page)
                Page->FHolidayCodeDialog = nullptr;
            // Deletion waits for the event loop, so events still being handled for the dialog can
            // finish. If the page went first, the dialog went with it as its child and the pointer
            // is null.
            if (Dialog)
                Dialog->deleteLater();
        }
    } Release{Self, Dialog};
    // Stays the last statement: after it returns the page may no longer exist, so nothing below
    // may use a member.
    Exec(*Dialog);
}
