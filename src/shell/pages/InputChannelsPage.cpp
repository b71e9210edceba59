/*
 * Builds one row of edits and combo boxes per channel and moves their contents between the
 * controls and the settings image. The constructor only creates controls; a derived class then
 * calls FinishInputPage, which fills the combos, loads the image and applies the logging lock. A
 * store parses the numbers of every row before its first write and ends in RefreshChannels, where
 * the derived class takes over. FRows, built once in channel order, is what loading, parsing and
 * storing all walk.
 */
#include "shell/pages/InputChannelsPage.h"

#include "comm/poller/frmPModbus.h"
#include "comm/protocol/glbMain.h"
#include "platform/EConvertError.h"
#include "platform/Prompt.h"
#include "platform/TextConvert.h"
#include "shell/controls/PageLayout.h"
#include "shell/device/frmDeviceLogic.h"
#include "shell/device/frmDeviceUI.h"
#include "shell/settingsfile/SettingsBindings.h"
#include "shell/settingsfile/SettingsImage.h"
#include "shell/pages/frmAdvancedOptionsSettings.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

QString Key(const QString &Stem, const char *Field)
{
    return Stem + QLatin1Char('_') + QLatin1String(Field);
}

// "DI111" -> "DI_111" when split.
QString RowCaption(const QString &Stem, bool Split)
{
    return Split ? Stem.left(2) + QLatin1Char('_') + Stem.mid(2) : Stem;
}

// Returns the control with its own type, so that it can be created, named and placed in one
// expression. The names matter: LockWhileLogging finds its widgets by them.
template <class T>
T *Named(T *Control, const QString &Name)
{
    Control->setObjectName(Name);
    return Control;
}

}  // namespace

QStringList InputChannelControls(const QString &Stem, bool WithOffset)
{
    // The order is fixed: BuildRows takes the names by position, 0 for the name edit up to 4 for
    // the offset, which exists only when WithOffset is set.
    QStringList Names = {QStringLiteral("Edit") + Stem, QStringLiteral("ComboBox") + Stem,
                         QStringLiteral("ComboBox") + Stem + QStringLiteral("_Unit"),
                         QStringLiteral("Edit") + Stem + QStringLiteral("_Ratio")};
    if (WithOffset)
        Names << QStringLiteral("Edit") + Stem + QStringLiteral("_Offset");
    return Names;
}

TInputChannelsPage::TInputChannelsPage(TFormDeviceUI *AView, TSettingsImage *AImage,
                                       const TInputChannelsLayout &ALayout)
    : TSettingsPage(AView), FImage(AImage), FLayout(ALayout)
{
    auto *Stack = new QVBoxLayout(this);
    Stack->setContentsMargins(4, 4, 4, 4);
    BuildRows();
    FButtonRow = new QHBoxLayout;
    FButtonRow->addStretch(1);
    auto *Advanced = new QPushButton(QStringLiteral("Advanced Options ..."), this);
    FButtonRow->addWidget(Named(Advanced, QStringLiteral("ButtonAdvanced")));
    auto *Update = new QPushButton(QStringLiteral("Apply"), this);
    FButtonRow->addWidget(Named(Update, QStringLiteral("ButtonUpdate")));
    Stack->addLayout(FButtonRow);
    PageLayout::AddPanelButtom(this);
    connect(Advanced, &QPushButton::clicked, this, &TInputChannelsPage::ButtonAdvancedClick);
    connect(Update, &QPushButton::clicked, this, &TInputChannelsPage::ButtonUpdateClick);
}

void TInputChannelsPage::BuildRows()
{
    auto *Panel1 = Named(new QFrame(this), QStringLiteral("Panel1"));
    auto *Grid = new QGridLayout(Panel1);
    // Needs the page's QVBoxLayout to be installed already, so the constructor creates it before
    // calling BuildRows.
    qobject_cast<QVBoxLayout *>(layout())->addWidget(Panel1);
    QStringList Headings = {QLatin1String(FLayout.RowHeading)};
    if (FLayout.TypeColumn)
        Headings << QStringLiteral("DI Type");
    Headings << QStringLiteral("Name") << QStringLiteral("Category") << QStringLiteral("Unit")
             << QStringLiteral("Ratio");
    if (FLayout.Offsets)
        Headings << QStringLiteral("Offset");
    for (int Column = 0; Column < Headings.size(); ++Column)
        Grid->addWidget(new QLabel(Headings.at(Column), Panel1), 0, Column);

    for (const QString &Stem : FLayout.Channels) {
        // Grid row 0 holds the headings. FRows is still empty for the first channel, which
        // therefore lands in row 1.
        const int Row = int(FRows.size()) + 1;
        int Column = 0;
        // The control pointers start null. Offset stays null on a page without offsets, and
        // loading and storing test it for that reason.
        TRow R{Stem, RowCaption(Stem, FLayout.SplitCaptions), nullptr, nullptr, nullptr, nullptr, nullptr};
        Grid->addWidget(new QLabel(R.Caption, Panel1), Row, Column++);
        if (FLayout.TypeColumn)
            Grid->addWidget(Named(new QLabel(Panel1), QStringLiteral("Label") + Stem), Row, Column++);
        const QStringList Names = InputChannelControls(Stem, FLayout.Offsets);
        R.Name = Named(new QLineEdit(Panel1), Names.at(0));
        if (FLayout.NameMaxLength > 0)
            R.Name->setMaxLength(FLayout.NameMaxLength);
        R.Category = Named(new QComboBox(Panel1), Names.at(1));
        R.Unit = Named(new QComboBox(Panel1), Names.at(2));
        R.Ratio = Named(new QLineEdit(Panel1), Names.at(3));
        // The casts give the braced list one element type; the loop could not deduce one from
        // mixed QLineEdit and QComboBox pointers.
        for (QWidget *Control : {static_cast<QWidget *>(R.Name), static_cast<QWidget *>(R.Category),
                                 static_cast<QWidget *>(R.Unit), static_cast<QWidget *>(R.Ratio)})
            Grid->addWidget(Control, Row, Column++);
        if (FLayout.Offsets) {
            R.Offset = Named(new QLineEdit(Panel1), Names.at(4));
            Grid->addWidget(R.Offset, Row, Column++);
        }
        FRows.append(R);
    }
}

void TInputChannelsPage::FinishInputPage()
{
    // The lists first, so that the combo boxes take the text size with their items.
    FillItemLists();
    FinishCreate({"Panel1"});
    LoadSettings();
    LockWhileLogging();
}

void TInputChannelsPage::FillItemLists()
{
    // Clearing a combo box drops its selection, so a caller has to load the image again
    // afterwards, as FinishInputPage and ButtonAdvancedClick do.
    const TInputNameLists Lists = SharedInputNames(FLayout.Lists);
    for (const TRow &R : FRows) {
        R.Category->clear();
        R.Category->addItems(Lists.Categories);
        R.Unit->clear();
        R.Unit->addItems(Lists.Units);
    }
}

// The rows' panel goes off as a whole: a control a decoder enables inside it stays disabled.
void TInputChannelsPage::LockWhileLogging()
{
    // A page without a view, or whose view has no owner, counts as not logging and stays usable.
    // This method only disables; nothing here enables the widgets again.
    const TFormDeviceLogic *Device = View() ? View()->Owner() : nullptr;
    if (!Device || !Device->Context.LoggingActive)
        return;
    for (const char *Name : {"Panel1", "ButtonUpdate", "ButtonAdvanced"})
        findChild<QWidget *>(QLatin1String(Name))->setEnabled(false);
}

void TInputChannelsPage::LoadSettings()
{
    if (!FImage)
        return;
    for (const TRow &R : FRows) {
        R.Name->setText(FImage->Str(Key(R.Stem, "Name")));
        SelectComboText(R.Category, FImage->Str(Key(R.Stem, "Category")));
        SelectComboText(R.Unit, FImage->Str(Key(R.Stem, "Unit")));
        R.Ratio->setText(TextConvert::FloatToStr(FImage->Float(Key(R.Stem, "Ratio"))));
        if (R.Offset)
            R.Offset->setText(TextConvert::FloatToStr(FImage->Float(Key(R.Stem, "Offset"))));
    }
}

// Each row's number in the column, in row order; the first that is no number raises the
// conversion error naming its row and column.
QVector<double> TInputChannelsPage::ReadNumbers(QLineEdit *TRow::*Edit, const char *Column) const
{
    // The member pointer lets one loop serve both the ratio and the offset column. The result has
    // one entry per row at the same index as FRows. The offset column may be read only when the
    // layout has offsets, since its pointers are null otherwise.
    QVector<double> Numbers;
    for (const TRow &R : FRows) {
        const QString Text = (R.*Edit)->text();
        double Value = 0;
        // Infinity and NaN are refused as well, even if the conversion takes them. Surrounding
        // blanks are ignored for parsing, but the message quotes the text as typed: "DI_111 Ratio:
        // 'abc' is not a valid floating point value".
        if (!TextConvert::TryStrToFloat(Text.trimmed(), Value) || !std::isfinite(Value))
            throw EConvertError(QStringLiteral("%1 %2: '%3' is not a valid floating point value")
                                    .arg(R.Caption, QLatin1String(Column), Text));
        Numbers << Value;
    }
    return Numbers;
}

bool TInputChannelsPage::StoreChannels()
{
    if (!FImage)
        return false;
    // Both columns are parsed in full before the write loop, so an exception leaves the image
    // untouched. All ratios come before any offset: a bad ratio in the last row is reported ahead
    // of a bad offset in the first.
    QVector<double> Ratios, Offsets;
    try {
        Ratios = ReadNumbers(&TRow::Ratio, "Ratio");
        if (FLayout.Offsets)
            Offsets = ReadNumbers(&TRow::Offset, "Offset");
    } catch (const EConvertError &Error) {
        Prompt::message(QStringLiteral("Error"), Error.message(), PromptIcon::Error);
        return false;
    }
    for (int I = 0; I < FRows.size(); ++I) {
        const TRow &R = FRows.at(I);
        FImage->SetStr(Key(R.Stem, "Name"), CleanItemName(R.Name->text()));
        // An index below 0 means that nothing is selected; an empty string is stored then, for the
        // category and the unit alike.
        FImage->SetStr(Key(R.Stem, "Category"),
                       R.Category->currentIndex() < 0 ? QString() : CleanItemName(R.Category->currentText()));
        FImage->SetStr(Key(R.Stem, "Unit"),
                       R.Unit->currentIndex() < 0 ? QString() : CleanItemName(R.Unit->currentText()));
        // A typed 0 goes into the image as 1, while an offset of 0 is kept as it is.
        FImage->SetFloat(Key(R.Stem, "Ratio"), Ratios.at(I) == 0 ? 1.0 : Ratios.at(I));
        // Offsets is empty on a page without offsets, so this test also guards the index.
        if (R.Offset)
            FImage->SetFloat(Key(R.Stem, "Offset"), Offsets.at(I));
    }
    // Called once, after the last row is written, so the derived class sees a complete image. The
    // early returns above skip it.
    RefreshChannels();
    return true;
}

void TInputChannelsPage::StoreSettings()
{
    // The result is dropped because this override returns nothing; a bad number has already been
    // reported by the message box.
    StoreChannels();
}

bool TInputChannelsPage::StoreSettingsForExport()
{
    // Passes the result on, so the caller can tell that nothing was stored. Without an image that
    // is false too, but no box is shown.
    return StoreChannels();
}

void TInputChannelsPage::ButtonUpdateClick()
{
    // Reloading shows what was really stored, such as cleaned names or 1 for a ratio of 0. After a
    // failed store the typed texts stay for correction.
    if (StoreChannels())
        LoadSettings();
}

// The page may go while the dialog is open (the view rebuilt by a new identification): it takes
// the dialog with it, and neither is touched afterwards.
void TInputChannelsPage::ButtonAdvancedClick()
{
    // The function object is copied to a local so that the one being run does not depend on the
    // page, which may be destroyed before the call returns.
    const std::function<int(QDialog &)> Exec = ExecDialog;
    const QPointer<TInputChannelsPage> Self(this);
    const int Mode = FLayout.Lists == TInputNameSection::AnalogInput ? 1 : 0;
    QPointer<TFormAdvancedOptionsSettings> Dialog = new TFormAdvancedOptionsSettings(this, Mode);
    const int Result = Exec(*Dialog);
    // The dialog is a child of the page, so if the page went first the QPointer is null by now and
    // the delete does nothing.
    delete Dialog.data();
    // Self is tested before any member is used. The reload replaces texts typed but not yet
    // applied with the image's values.
    if (Self && Result == QDialog::Accepted) {
        FillItemLists();
        LoadSettings();
    }
}
