#pragma once

#include "shell/settingsfile/SettingsImage.h"
#include "tou/HolidayGenerator.h"

#include <QDialog>

class QPushButton;

// What a series gives the holiday-code dialog: the settings image whose holiday-code table it
// edits, and its message for years that took thirty holidays ("%1": the years).
struct THolidayCodeSeries
{
    TSettingsImage *Image = nullptr;
    QString FullYearsMessage;
};

// "TOU Holiday Code Defination": the fifty holiday rules of a meter (date, code, schedule), kept
// in holiday-code files and expanded by "Generate" into the ten years of the ten-year holiday
// page that owns the dialog. The rules reach the settings image only through StoreSettings.
//
// The dialog keeps Tahoma 8 pt whatever text size the pages take; it is a window of its own, so
// the page's size never reaches it. The series' classes only say whose table they edit and
// their full-year message.
class THolidayCodeDialog : public QDialog
{
    Q_OBJECT
public:
    // Table -> controls. A code or schedule outside its list leaves the list with no selection.
    void LoadSettings();
    // Controls -> table: each date as typed, each list's item index (-1 for none).
    void StoreSettings();
    // The page's refresh while the dialog is open: the table is shown again only when nothing
    // in the dialog changed since it was last loaded or stored, so edits (typed or loaded from a
    // file) are never lost to an answer of the meter.
    void RefreshSettings();
    bool ChangedSinceLoad() const;
    // What the controls hold, as an image of HolidayCodeRules().
    TSettingsImage Rules() const;

    // "Load": a holiday-code file chosen in the open dialog, read whole, into the controls.
    // A file that cannot be read changes nothing and is reported.
    void ButtonLoadClick();
    // "Save": the controls into a holiday-code file chosen in the save dialog.
    void ButtonSaveClick();
    // "Generate": the rules over the page's years into its ten year groups, then StoreSettings
    // and the dialog closes.
    void ButtonSetTOUHolidayCodeDefSettingsClick();

protected:
    // Page: the ten-year holiday page that opens the dialog and owns it.
    THolidayCodeDialog(QWidget *Page, THolidayCodeSeries Series);

private:
    void BuildForm();
    void FormCreate();
    void ShowRules(const TSettingsImage &Rules);
    // The rules as the generator takes them, and the text of an edit of the page.
    THolidayRules CollectRules() const;
    QString PageText(const char *Edit) const;
    QWidget *Page() const { return parentWidget(); }

    THolidayCodeSeries FSeries;
    TSettingsImage FLoaded;   // the rules as last loaded or stored
};
