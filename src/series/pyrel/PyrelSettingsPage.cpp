/*
 * Carries what the Pyrel settings pages share: finding the device form behind a view, moving radio
 * pairs between image and buttons, and making time pickers and buttons. The constructor looks the
 * form up once through the view's owner. With no view, or an owner of another class, the pointer
 * stays null; the pair and update methods then do nothing and Model answers 0.
 */
#include "series/pyrel/PyrelSettingsPage.h"

#include "platform/RadioGroup.h"
#include "series/pyrel/frmPyrelForm.h"
#include "shell/settingsfile/SettingsImageFields.h"
#include "shell/settingsfile/MeterTextHelpers.h"
#include "shell/controls/PageLayout.h"
#include "shell/device/frmDeviceUI.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTimeEdit>

#include <utility>
#include <vector>

namespace {

TFormPyrelForm *PyrelPageForm(TFormDeviceUI *View)
{
    return View ? qobject_cast<TFormPyrelForm *>(View->Owner()) : nullptr;
}

TSettingsImage *PyrelPageImage(TFormDeviceUI *View)
{
    TFormPyrelForm *Form = PyrelPageForm(View);
    return Form ? &Form->Settings : nullptr;
}

}  // namespace

// The base class is constructed before FForm is set, so the image is looked up from AView again
// instead of through FForm, which has no value yet at that point.
TPyrelSettingsPage::TPyrelSettingsPage(TFormDeviceUI *AView)
    : TImageSettingsPage(AView, PyrelPageImage(AView)), FForm(PyrelPageForm(AView))
{
}

int TPyrelSettingsPage::Model() const
{
    return FForm ? int(FForm->Model()) : 0;
}

QStringList TPyrelSettingsPage::MonthItems()
{
    return {QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mar"), QStringLiteral("Apr"),
            QStringLiteral("May"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
            QStringLiteral("Sep"), QStringLiteral("Oct"), QStringLiteral("Nov"), QStringLiteral("Dec")};
}

QTimeEdit *TPyrelSettingsPage::NewTimePicker(QWidget *Parent, const char *Name)
{
    auto *Picker = new QTimeEdit(Parent);
    Picker->setObjectName(QLatin1String(Name));
    Picker->setDisplayFormat(QStringLiteral("HH:mm:ss"));
    Picker->setDateTime(QDateTime(QDate(2000, 1, 1), QTime(0, 0)));
    return Picker;
}

QPushButton *TPyrelSettingsPage::AddButton(QGridLayout *Grid, const char *Name,
                                           const QString &Caption, int Row, int Column,
                                           const std::function<void()> &Click)
{
    // Grid must already belong to a widget: parentWidget() of a free layout is null, and the
    // button would start without a parent.
    auto *Button = new QPushButton(Caption, Grid->parentWidget());
    Button->setObjectName(QLatin1String(Name));
    Grid->addWidget(Button, Row, Column);
    // Click is copied into the lambda, so the caller may pass a temporary. With the page as
    // context object, the connection ends when the page is destroyed.
    connect(Button, &QPushButton::clicked, this, [Click] { Click(); });
    return Button;
}

QPushButton *TPyrelSettingsPage::AddButton(QGroupBox *Group, const char *Name,
                                           const QString &Caption, int Row, int Column,
                                           const std::function<void()> &Click)
{
    return AddButton(PageLayout::GridOf(Group), Name, Caption, Row, Column, Click);
}

void TPyrelSettingsPage::LoadPairs(std::span<const TPyrelRadioPair> Pairs)
{
    if (!FForm)
        return;
    for (const TPyrelRadioPair &Pair : Pairs)
        TMeterTextHelpers::SetRadioPair(FForm->Settings.Int(QString::fromLatin1(Pair.Field)),
                                        findChild<QRadioButton *>(QLatin1String(Pair.First)),
                                        findChild<QRadioButton *>(QLatin1String(Pair.Second)));
}

void TPyrelSettingsPage::StorePairs(std::span<const TPyrelRadioPair> Pairs)
{
    if (!FForm)
        return;
    for (const TPyrelRadioPair &Pair : Pairs) {
        const QString Key = QString::fromLatin1(Pair.Field);
        // The field's present value goes in with the buttons because they cannot tell every value
        // apart: 1 and 3 both show as the second button.
        FForm->Settings.SetInt(Key, TMeterTextHelpers::StoredRadioPair(
                                        FForm->Settings.Int(Key),
                                        findChild<const QRadioButton *>(QLatin1String(Pair.First)),
                                        findChild<const QRadioButton *>(QLatin1String(Pair.Second))));
    }
}

// Writer must return void, so WriteGeneralSettings, which answers a bool, cannot be passed here.
void TPyrelSettingsPage::UpdateGroup(void (TPyrelSettingsWriters::*Writer)())
{
    if (TFormPyrelForm *F = FForm)
        UpdateDevice([F, Writer] { (F->*Writer)(); });
}
