#pragma once

#include "series/pyrel/PyrelSettingsWriters.h"
#include "shell/pages/ImageSettingsPage.h"

#include <QStringList>

#include <functional>
#include <span>

class QGridLayout;
class QGroupBox;
class QPushButton;
class QTimeEdit;
class TFormPyrelForm;

// Two radio buttons that hold one field: 0 the first, 1 (or more) the second, -1 neither.
struct TPyrelRadioPair
{
    const char *First;
    const char *Second;
    const char *Field;
};

// What the Pyrel settings pages that edit the image through binding tables share: the Pyrel
// device logic and its settings image, the radio pairs, the time pickers and "Update Device"
// with the writer of the page's group. A page made without a Pyrel device logic loads, stores
// and writes nothing.
class TPyrelSettingsPage : public TImageSettingsPage
{
    Q_OBJECT
public:
    TFormPyrelForm *Form() const { return FForm; }
    // The configured model (TPyrelModel); 0 without a Pyrel device logic.
    int Model() const;

    // "Jan" .. "Dec": the month lists, whose item index is the month from 0.
    static QStringList MonthItems();
    // A time picker showing hours, minutes and seconds, at 00:00.
    static QTimeEdit *NewTimePicker(QWidget *Parent, const char *Name);

protected:
    explicit TPyrelSettingsPage(TFormDeviceUI *AView);

    // A button of the caption at a cell of Grid, its click running Click.
    QPushButton *AddButton(QGridLayout *Grid, const char *Name, const QString &Caption, int Row,
                           int Column, const std::function<void()> &Click);
    // The same in a group's grid.
    QPushButton *AddButton(QGroupBox *Group, const char *Name, const QString &Caption, int Row,
                           int Column, const std::function<void()> &Click);

    void LoadPairs(std::span<const TPyrelRadioPair> Pairs);
    void StorePairs(std::span<const TPyrelRadioPair> Pairs);

    // "Update Device": the gate, the question, StoreSettings, then Writer of the device logic.
    void UpdateGroup(void (TPyrelSettingsWriters::*Writer)());

private:
    TFormPyrelForm *FForm;
};
