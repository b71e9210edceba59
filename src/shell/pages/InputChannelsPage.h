#pragma once

#include "shell/pages/InputNames.h"
#include "shell/device/SettingsPage.h"

#include <QStringList>
#include <QVector>

class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class TSettingsImage;

// What an input channel page shows: its lists, its channels and its columns.
struct TInputChannelsLayout
{
    TInputNameSection Lists;   // the category and unit lists offered (and edited by the dialog)
    QStringList Channels;      // one row each, in image order: the stems of the controls' names
                               // and of the image keys ("DI111": "EditDI111", "DI111_Name")
    const char *RowHeading;    // "DI Name": above the row captions ("DI_111")
    bool TypeColumn;           // "DI Type": the labels "Label<stem>" the display decoder fills
    bool Offsets;              // "Offset": an edit "Edit<stem>_Offset" and the key "<stem>_Offset"
    int NameMaxLength;         // 0: no limit
    bool SplitCaptions;        // "DI111" captioned "DI_111"; false: the stem itself ("DI1")
};

// The object names of the input controls of one channel row, as the page names them and display
// decoders reach them: name, category, unit, ratio and, with offsets, offset
// ("DI1": "EditDI1", "ComboBoxDI1", "ComboBoxDI1_Unit", "EditDI1_Ratio").
QStringList InputChannelControls(const QString &Stem, bool WithOffset);

// The pages that name the input channels of a meter for its logs (pulse inputs, analog inputs):
// per channel a name, a category and a unit from the main window's shared lists, a ratio and,
// on analog inputs, an offset. These belong to the program alone: the page keeps them in the
// device's settings image ("<stem>_Name", "_Category", "_Unit", "_Ratio", "_Offset") and the
// class turns the image into the device's channel texts. Nothing is sent to the meter.
//
// "Apply" stores and reloads; "Advanced Options ..." edits the shared lists. Every number is
// read before anything is stored: one that is no number is reported with its row, and the
// image and the channel texts stay as they were, so the device settings file and the log
// headers never disagree. Names, categories and units are cleaned (CleanItemName); a ratio of 0
// is stored as 1.
class TInputChannelsPage : public TSettingsPage
{
    Q_OBJECT
public:
    void LoadSettings() override;
    // The view's store before an export; a bad number stores nothing (see StoreChannels).
    void StoreSettings() override;
    bool StoreSettingsForExport() override;
    // Stores every channel, or nothing and an "Error" box naming the row; true when stored.
    bool StoreChannels();

    // The combos' items from the shared lists.
    void FillItemLists();
    // While data logging runs, nothing on the page that names channels can be changed, and
    // nothing a display decoder does to the rows frees them; a page made after logging stopped
    // is free again.
    void LockWhileLogging();

    void ButtonUpdateClick();
    // The category and unit dialog over the page; on OK the combos take the new lists and the
    // page shows the image again.
    void ButtonAdvancedClick();

protected:
    // Image: the device's settings image (nullptr: a device of another series, nothing shown).
    TInputChannelsPage(TFormDeviceUI *AView, TSettingsImage *AImage, const TInputChannelsLayout &ALayout);

    // The buttons below the rows; a class puts its own commands before "Advanced Options ...".
    QHBoxLayout *ButtonRow() const { return FButtonRow; }
    // The end of a class's constructor: text size and width, FillItemLists, LoadSettings,
    // LockWhileLogging.
    void FinishInputPage();
    // The device's channel texts from the image, after a store.
    virtual void RefreshChannels() = 0;

private:
    struct TRow
    {
        QString Stem;
        QString Caption;   // "DI_111"
        QLineEdit *Name;
        QComboBox *Category;
        QComboBox *Unit;
        QLineEdit *Ratio;
        QLineEdit *Offset;   // nullptr without offsets
    };
    void BuildRows();
    QVector<double> ReadNumbers(QLineEdit *TRow::*Edit, const char *Column) const;

    TSettingsImage *FImage;
    TInputChannelsLayout FLayout;
    QVector<TRow> FRows;
    QHBoxLayout *FButtonRow = nullptr;
};
