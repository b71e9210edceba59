/*
 * Builds the event log page and turns its clicks into calls on the read state that the device form
 * keeps. The constructor makes the panel, then the list, and last resets that state, so a new page
 * starts live. The choice in the combo box is copied to the form, and CountMode reads it back from
 * there, so the form decides what a read covers. Read hands the state, the mode and the start
 * record to VarnikEventLog::Read and lets the view show the resulting display; Stop ends the read
 * through the form.
 */
#include "series/varnik/frmQBV_EventLog.h"

#include "shell/controls/RecordCellColours.h"
#include "series/varnik/frmVarnik.h"
#include "series/varnik/frmVarnikForm.h"
#include "shell/controls/CellColourDelegate.h"
#include "shell/device/ConfirmedCommand.h"
#include "shell/controls/PageLayout.h"
#include "shell/device/SaveRule.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

using namespace PageLayout;

// FForm is null when the device is not a TFormVarnikForm, so the members that dereference it test
// it first; the page can still be built and laid out without it.
TFrameQBV_EventLog::TFrameQBV_EventLog(TFormDeviceUI *AView)
    : TPageFrame(AView), FForm(qobject_cast<TFormVarnikForm *>(Device()))
{
    setObjectName(QStringLiteral("FrameQBV_EventLog"));
    AddControls();
    FList = AddReportList(this, "ListViewEvent",
                          {{"No.", 48}, {"Time Stamp", 126}, {"ms", 48}, {"Reason", 90},
                           {"Rating (V)", 80}, {"Threshold (%)", 80}, {"Half-cycle", 66}});
    SetCellColours(FList, &ValueCellColour);
    AddPanelButtom(this);
    FinishCreate({"Panel1", "ListViewEvent"});
    // A new page starts in live mode, and a read that its previous page left unfinished (its
    // windows went to no page) is over.
    if (FForm) {
        // Mode 0 agrees with the combo box, which AddControls has just set to index 0.
        FForm->EventCountMode = 0;
        FForm->EventToRead = 0;
        FForm->EventStop = false;
    }
    FList->viewport()->update();
}

void TFrameQBV_EventLog::AddControls()
{
    QFrame *Panel1 = AddPanel(this, "Panel1");
    QGridLayout *Grid = GridOf(Panel1);
    const int Row = FirstRow(Panel1);
    auto *Caption = new QLabel(QStringLiteral("Newest Event Record No."), Panel1);
    Caption->setObjectName(QStringLiteral("Label548"));
    Grid->addWidget(Caption, Row, 0);
    AddValue(Panel1, Row, 1, "LabelEventPointer");

    FCombo = new QComboBox(Panel1);
    FCombo->setObjectName(QStringLiteral("ComboDataCount"));
    FCombo->addItems({QStringLiteral("Read newest 10 records"), QStringLiteral("Read newest 50 records"),
                      QStringLiteral("Read 1000 records")});
    FCombo->setCurrentIndex(0);
    Grid->addWidget(FCombo, Row + 1, 0);
    auto *StartCaption = new QLabel(QStringLiteral("Start Record No."), Panel1);
    StartCaption->setObjectName(QStringLiteral("Label31"));
    Grid->addWidget(StartCaption, Row + 1, 1);
    FStart = new QLineEdit(QStringLiteral("1"), Panel1);
    FStart->setObjectName(QStringLiteral("EditStartRecord"));
    FStart->setToolTip(QStringLiteral("Range: 1~50000"));
    Grid->addWidget(FStart, Row + 1, 2);
    SetStartEditable(false);

    // The member pointer lets one loop create and connect the buttons. Their order in the table
    // sets the grid columns: Read takes column 3 and Clear Log column 6.
    struct TButton
    {
        const char *Name;
        const char *Caption;
        void (TFrameQBV_EventLog::*Click)();
    };
    const TButton Buttons[] = {
        {"ButtonRead", "Read", &TFrameQBV_EventLog::ButtonReadClick},
        {"ButtonStop", "Stop", &TFrameQBV_EventLog::ButtonStopClick},
        {"ButtonSave", "Save", &TFrameQBV_EventLog::ButtonSaveClick},
        {"ButtonClearLog", "Clear Log", &TFrameQBV_EventLog::ButtonClearLogClick},
    };
    int Column = 3;
    for (const TButton &B : Buttons) {
        QPushButton *Button = AddButton(Panel1, Row + 1, Column++, B.Name, QLatin1String(B.Caption));
        connect(Button, &QPushButton::clicked, this, B.Click);
    }
    // The lookups go by object name, so a button renamed in the table above must be renamed here
    // and in ComboDataCountChange too.
    findChild<QPushButton *>(QStringLiteral("ButtonRead"))->setEnabled(false);
    findChild<QPushButton *>(QStringLiteral("ButtonStop"))->setEnabled(false);
    findChild<QPushButton *>(QStringLiteral("ButtonSave"))->setToolTip(QStringLiteral("Save to File"));

    auto *Progress = new QProgressBar(Panel1);
    Progress->setObjectName(QStringLiteral("ProgressBar1"));
    Progress->setRange(0, 100);
    Progress->setTextVisible(false);
    Progress->hide();
    Grid->addWidget(Progress, Row + 2, 0, 1, -1);
    // Connected last, because addItems on an empty box already moves the index from -1 to 0, and
    // FList is still null while this method runs.
    connect(FCombo, &QComboBox::currentIndexChanged, this, &TFrameQBV_EventLog::ComboDataCountChange);
}

int TFrameQBV_EventLog::CountMode() const
{
    // Without a form the combo box itself answers: 0 for the newest ten, 1 for the newest 50, 2
    // for a read from the start record.
    return FForm ? FForm->EventCountMode : FCombo->currentIndex();
}

void TFrameQBV_EventLog::SetStartEditable(bool Editable)
{
    // The field is made read-only rather than disabled, so its text can still be selected.
    // Painting its base in the button colour shows that it is locked.
    FStart->setReadOnly(!Editable);
    QPalette Palette = FStart->palette();
    Palette.setColor(QPalette::Base, palette().color(Editable ? QPalette::Base : QPalette::Button));
    FStart->setPalette(Palette);
}

// Back to the live ten: the list is refilled by the next pointer poll.
void TFrameQBV_EventLog::ComboDataCountChange(int Index)
{
    if (FForm)
        FForm->EventCountMode = Index;
    const auto *Read = findChild<QPushButton *>(QStringLiteral("ButtonRead"));
    // While Read is disabled the rows stay, even on a return to index 0; the mode in the form has
    // already changed by then.
    if (Index == 0 && Read && Read->isEnabled())
        FList->clear();
    // Index 2 is the choice that takes a start record. For the others the field is locked but
    // keeps its text, which ButtonReadClick passes on in every mode.
    SetStartEditable(Index == 2);
}

void TFrameQBV_EventLog::ButtonReadClick()
{
    if (!FForm)
        return;
    // Collects what the page is to show; it reaches the controls through the view, and so only
    // when the view is a TFormVarnik.
    TVarnikDisplay Display;
    VarnikEventLog::Read(FForm->EventState(), CountMode(), FStart->text(), Display);
    if (auto *Varnik = qobject_cast<TFormVarnik *>(View()))
        Varnik->ShowDisplay(Display);
}

// Ends the read at once, whether the meter answers or not; a window still in flight is
// answered into nothing.
void TFrameQBV_EventLog::ButtonStopClick()
{
    if (FForm)
        FForm->EndEventRead(false);
}

void TFrameQBV_EventLog::ButtonClearLogClick()
{
    RunConfirmedCommand(FForm, QStringLiteral("Are you sure you want to clear all of the event record?"),
                        {QStringLiteral("01,10,80,0F,00,01,02,00,55")});
}

void TFrameQBV_EventLog::ButtonSaveClick()
{
    SaveListViewByDialog(FForm, FList);
}
