/*
 * Works out the range of pulse constants a meter output can have, and converts a constant between
 * its secondary and primary form. Both buttons read the input fields afresh and start from Ratio,
 * the combined voltage and current transformer ratio. The reading and dividing helpers throw
 * ECalcError, which the two click handlers catch and show, so the helpers may be called only
 * inside such a try block. LastEdited links the converter fields to Update: 2 means the secondary
 * field is the source, 1 the primary one, 0 neither.
 */
#include "shell/main/frmCalcConst.h"

#include "platform/Prompt.h"
#include "platform/TextConvert.h"

#include <QFocusEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// Ties each field to the caption used in error messages. A field made without this property would
// be reported with no name.
const char *const FieldCaptionProperty = "FieldCaption";
// Divided by the milliseconds one pulse takes, this gives pulses per hour; divided again by the
// power in kW, it gives pulses per kWh.
const double MillisecondsPerHour = 3600000.0;

// Stops a calculation; the message is shown and nothing on the form changes.
struct ECalcError
{
    QString Message;
};

QString FieldCaption(const QLineEdit *Edit)
{
    return Edit->property(FieldCaptionProperty).toString();
}

// The caption leads the message, so "abc" in the first ratio field reads: PT1: 'abc' is not a
// valid floating point value.
double ReadFloat(const QLineEdit *Edit)
{
    double Value = 0;
    if (!TextConvert::TryStrToFloat(Edit->text(), Value))
        throw ECalcError{QStringLiteral("%1 '%2' is not a valid floating point value")
                             .arg(FieldCaption(Edit), Edit->text())};
    return Value;
}

int ReadInt(const QLineEdit *Edit)
{
    int Value = 0;
    if (!TextConvert::TryStrToInt(Edit->text(), Value))
        throw ECalcError{QStringLiteral("%1 '%2' is not a valid integer value")
                             .arg(FieldCaption(Edit), Edit->text())};
    return Value;
}

double Divide(double Dividend, double Divisor)
{
    // Tested first, because a floating point division by zero would give infinity or NaN and carry
    // on. The test after the division catches quotients too large for a double, such as 1e308 /
    // 1e-10.
    if (Divisor == 0)
        throw ECalcError{QStringLiteral("Floating point division by zero")};
    const double Quotient = Dividend / Divisor;
    if (!std::isfinite(Quotient))
        throw ECalcError{QStringLiteral("Floating point overflow")};
    return Quotient;
}

// Text of spaces alone counts as blank, so Update passes over it instead of reporting an invalid
// number.
bool IsBlank(const QLineEdit *Edit)
{
    return Edit->text().trimmed().isEmpty();
}

int NextRow(const QGridLayout *Grid)
{
    // An empty QGridLayout already reports one row, so without the test for no items the first
    // field would land in row 1.
    return Grid->count() == 0 ? 0 : Grid->rowCount();
}

QLabel *NewLabel(const QString &Text, QWidget *Parent)
{
    return new QLabel(Text, Parent);
}

}  // namespace

TFormCalcConst::TFormCalcConst(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FormCalcConst"));
    setWindowTitle(QStringLiteral("Calculate Pulse Constant"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *Separator = new QFrame(this);
    Separator->setObjectName(QStringLiteral("BevelConverter"));
    Separator->setFrameShape(QFrame::HLine);
    Separator->setFrameShadow(QFrame::Sunken);
    auto *Layout = new QVBoxLayout(this);
    Layout->addWidget(BuildInputs());
    Layout->addWidget(BuildResults());
    Layout->addWidget(Separator);
    Layout->addWidget(BuildConverter());
    // Holds the dialog at the size its contents ask for; the user cannot resize it.
    Layout->setSizeConstraint(QLayout::SetFixedSize);
}

QLineEdit *TFormCalcConst::AddField(QGridLayout *Grid, const char *Name, const QString &Caption,
                                    const QString &Unit, const QString &Initial, bool ReadOnly)
{
    // The grid must already be set on its widget, as the callers do by passing the panel or group
    // to its constructor; otherwise there is no parent to give the new widgets.
    QWidget *Parent = Grid->parentWidget();
    auto *Edit = new QLineEdit(Initial, Parent);
    Edit->setObjectName(QString::fromLatin1(Name));
    Edit->setProperty(FieldCaptionProperty, Caption);
    Edit->setReadOnly(ReadOnly);
    // Fetched once before anything is added: the first addWidget makes the grid grow, and a second
    // call would put the field below its caption.
    const int Row = NextRow(Grid);
    Grid->addWidget(NewLabel(Caption, Parent), Row, 0);
    Grid->addWidget(Edit, Row, 1);
    Grid->addWidget(NewLabel(Unit, Parent), Row, 2);
    return Edit;
}

QWidget *TFormCalcConst::BuildInputs()
{
    auto *Panel = new QWidget(this);
    auto *Grid = new QGridLayout(Panel);
    Grid->setContentsMargins(0, 0, 0, 0);
    EditPrimaryPower = AddField(Grid, "EditPrimaryPower", QStringLiteral("Primary Maximum Power:"),
                                QStringLiteral("kW(kvar)"), QString());

    GroupRatio = new QGroupBox(QStringLiteral("PT and CT Ratios"), Panel);
    GroupRatio->setObjectName(QStringLiteral("GroupRatio"));
    // The group has its own grid and its own row count; in the outer grid it takes a single row
    // across all three columns.
    auto *Ratios = new QGridLayout(GroupRatio);
    const QString Volt = QStringLiteral("V");
    const QString Ampere = QStringLiteral("A");
    // The defaults, 400/400 and 5/5, give a ratio of 1, so primary and secondary values are equal
    // until a ratio is entered.
    EditPT1 = AddField(Ratios, "EditPT1", QStringLiteral("PT1:"), Volt, QStringLiteral("400"));
    EditPT2 = AddField(Ratios, "EditPT2", QStringLiteral("PT2:"), Volt, QStringLiteral("400"));
    EditCT1 = AddField(Ratios, "EditCT1", QStringLiteral("CT1:"), Ampere, QStringLiteral("5"));
    EditCT2 = AddField(Ratios, "EditCT2", QStringLiteral("CT2:"), Ampere, QStringLiteral("5"));
    Grid->addWidget(GroupRatio, NextRow(Grid), 0, 1, 3);

    const QString Ms = QStringLiteral("ms");
    EditPulseWidth = AddField(Grid, "EditPulseWidth", QStringLiteral("Output Energy Pulse Width:"),
                              Ms, QStringLiteral("80"));
    EditMinInterval = AddField(Grid, "EditMinInterval", QStringLiteral("Minimum Interval:"), Ms,
                               QStringLiteral("5"));
    ButtonCalcConst = new QPushButton(QStringLiteral("Calculate"), Panel);
    ButtonCalcConst->setObjectName(QStringLiteral("ButtonCalcConst"));
    Grid->addWidget(ButtonCalcConst, NextRow(Grid), 1);
    connect(ButtonCalcConst, &QPushButton::clicked, this, &TFormCalcConst::ButtonCalcConstClick);
    return Panel;
}

QWidget *TFormCalcConst::BuildResults()
{
    auto *Panel = new QWidget(this);
    auto *Grid = new QGridLayout(Panel);
    Grid->setContentsMargins(0, 0, 0, 0);
    const QString Power = QStringLiteral("kW(kvar)");
    const QString Energy = QStringLiteral("kWh(kvarh)");
    const QString Pulse = QStringLiteral("Pulse");
    EditSecondaryPower = AddField(Grid, "EditSecondaryPower",
                                  QStringLiteral("Secondary Maximum Power:"), Power, QString(), true);
    // Takes the row once for both labels, for the same reason as AddField. It captures by
    // reference and is used only while this method runs.
    auto Heading = [&](const QString &Side) {
        const int Row = NextRow(Grid);
        Grid->addWidget(NewLabel(Side, Panel), Row, 0);
        Grid->addWidget(NewLabel(QStringLiteral("Output Energy Pulse Constant:"), Panel), Row, 1,
                        1, 2);
    };
    Heading(QStringLiteral("(Secondary)"));
    EditSecondaryMax = AddField(Grid, "EditSecondaryMax", QStringLiteral("Max: 1 kWh(kvarh) ="),
                                Pulse, QString(), true);
    EditSecondaryMin = AddField(Grid, "EditSecondaryMin", QStringLiteral("Min: 1 kWh(kvarh) ="),
                                Pulse, QString(), true);
    Heading(QStringLiteral("(Primary)"));
    EditPrimaryMax = AddField(Grid, "EditPrimaryMax", QStringLiteral("Max: 1 Pulse ="), Energy,
                              QString(), true);
    EditPrimaryMin = AddField(Grid, "EditPrimaryMin", QStringLiteral("Min: 1 Pulse ="), Energy,
                              QString(), true);
    return Panel;
}

QWidget *TFormCalcConst::BuildConverter()
{
    auto *Panel = new QWidget(this);
    auto *Row = new QHBoxLayout(Panel);
    Row->setContentsMargins(0, 0, 0, 0);
    // Both fields sit side by side in one row, so AddField does not fit; object name and caption
    // property are set by hand to keep error messages complete.
    EditSecondaryConst = new QLineEdit(Panel);
    EditSecondaryConst->setObjectName(QStringLiteral("EditSecondaryConst"));
    EditSecondaryConst->setProperty(FieldCaptionProperty, QStringLiteral("(Secondary) 1 kWh(kvarh) ="));
    EditPrimaryConst = new QLineEdit(Panel);
    EditPrimaryConst->setObjectName(QStringLiteral("EditPrimaryConst"));
    EditPrimaryConst->setProperty(FieldCaptionProperty, QStringLiteral("(Primary) 1 Pulse ="));
    // Both fields need the filter: it is how LastEdited learns which one was left.
    for (QLineEdit *Edit : {EditSecondaryConst, EditPrimaryConst})
        Edit->installEventFilter(this);
    auto *Arrows = NewLabel(QStringLiteral("\u21C4"), Panel);
    Arrows->setObjectName(QStringLiteral("LabelArrows"));
    ButtonUpdate = new QPushButton(QStringLiteral("Update"), Panel);
    ButtonUpdate->setObjectName(QStringLiteral("ButtonUpdate"));
    connect(ButtonUpdate, &QPushButton::clicked, this, &TFormCalcConst::ButtonUpdateClick);

    Row->addWidget(NewLabel(QStringLiteral("(Secondary)"), Panel));
    Row->addWidget(NewLabel(QStringLiteral("1 kWh(kvarh) ="), Panel));
    Row->addWidget(EditSecondaryConst);
    Row->addWidget(NewLabel(QStringLiteral("Pulse"), Panel));
    Row->addWidget(Arrows);
    Row->addWidget(NewLabel(QStringLiteral("(Primary)"), Panel));
    Row->addWidget(NewLabel(QStringLiteral("1 Pulse ="), Panel));
    Row->addWidget(EditPrimaryConst);
    Row->addWidget(NewLabel(QStringLiteral("kWh(kvarh)"), Panel));
    Row->addWidget(ButtonUpdate);
    return Panel;
}

// With PT 10000/100 and CT 100/5 the result is 100 * 20 = 2000. All four fields are read before
// the first division, so an unreadable one is reported ahead of a zero divisor.
double TFormCalcConst::Ratio() const
{
    const double PT1 = ReadFloat(EditPT1);
    const double PT2 = ReadFloat(EditPT2);
    const double CT1 = ReadFloat(EditCT1);
    const double CT2 = ReadFloat(EditCT2);
    return Divide(PT1, PT2) * Divide(CT1, CT2);
}

// Everything is computed before anything is shown, so a stopped calculation leaves the
// previous results whole instead of mixing old and new ones.
void TFormCalcConst::ButtonCalcConstClick()
{
    try {
        const double R = Ratio();
        // With 100 kW primary and a ratio of 20 this is 5 kW. A zero in PT1 or CT1 makes the ratio
        // 0 and stops the calculation here.
        const double SecondaryPower = Divide(ReadFloat(EditPrimaryPower), R);
        // Whole milliseconds; the sum below is made in double, so two large values cannot overflow
        // an int. A sum of 0 stops at the division.
        const int Width = ReadInt(EditPulseWidth);
        const int Interval = ReadInt(EditMinInterval);
        // A pulse with its gap lasts Width + Interval ms: the most pulses per secondary kWh.
        const double MaxPulses =
            std::trunc(Divide(Divide(MillisecondsPerHour, double(Width) + Interval),
                              SecondaryPower));
        // Going on with 5 kW, ratio 20 and 80 + 5 ms: 3600000 / 85 / 5 is 8470.59, cut to 8470,
        // and 20 / 8470 is about 0.00236 kWh per pulse. Cutting down rather than rounding keeps
        // the pulses within the hour. A power so high that less than one pulse fits gives 0 and
        // ends here with the division error, before any field has changed.
        const double PrimaryMin = Divide(R, MaxPulses);
        EditSecondaryPower->setText(TextConvert::FloatToStr(SecondaryPower));
        EditSecondaryMax->setText(QString::number(MaxPulses, 'f', 0));
        // The lowest constant is fixed at one pulse per secondary kWh. One pulse then stands for R
        // primary kWh, which is why the primary maximum below is R itself.
        EditSecondaryMin->setText(QStringLiteral("1"));
        EditPrimaryMax->setText(TextConvert::FloatToStr(R));
        EditPrimaryMin->setText(TextConvert::FloatToStr(PrimaryMin));
        // The converter starts afresh after each successful calculation: with LastEdited at 0,
        // Update converts nothing until one of its fields has the focus or has been left.
        EditSecondaryConst->clear();
        EditPrimaryConst->clear();
        LastEdited = 0;
    } catch (const ECalcError &Error) {
        Prompt::error(Error.Message);
    }
}

// Converts from the field that LastEdited names and overwrites the other. With a ratio of 20, 2000
// pulses per secondary kWh become 0.01 primary kWh per pulse, and 0.01 turns back into 2000.
// LastEdited is kept, so pressing again after a ratio change converts from the same field.
void TFormCalcConst::ButtonUpdateClick()
{
    // Pressed without leaving the field (a button that takes no focus): the field counts as left.
    if (EditSecondaryConst->hasFocus())
        LastEdited = 2;
    else if (EditPrimaryConst->hasFocus())
        LastEdited = 1;
    try {
        // Read even when there is nothing to convert, so a faulty ratio field is reported in any
        // case.
        const double R = Ratio();
        // Pulses per secondary kWh and primary kWh per pulse convert into each other through R.
        if (LastEdited == 2 && !IsBlank(EditSecondaryConst))
            EditPrimaryConst->setText(
                TextConvert::FloatToStr(Divide(R, ReadFloat(EditSecondaryConst))));
        else if (LastEdited == 1 && !IsBlank(EditPrimaryConst))
            EditSecondaryConst->setText(
                TextConvert::FloatToStr(Divide(R, ReadFloat(EditPrimaryConst))));
    } catch (const ECalcError &Error) {
        Prompt::error(Error.Message);
    }
}

// Leaving a field is what counts, not typing in it: tabbing from the secondary field to Update
// sets 2, and the click then computes the primary one.
bool TFormCalcConst::eventFilter(QObject *Watched, QEvent *Event)
{
    // Leaving a converter field; switching to another window is not leaving it.
    if (Event->type() == QEvent::FocusOut
        && static_cast<QFocusEvent *>(Event)->reason() != Qt::ActiveWindowFocusReason) {
        if (Watched == EditSecondaryConst)
            LastEdited = 2;
        else if (Watched == EditPrimaryConst)
            LastEdited = 1;
    }
    // The event is only observed; the field still has to get it for its own focus handling.
    return QDialog::eventFilter(Watched, Event);
}
