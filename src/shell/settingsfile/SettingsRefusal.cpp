#include "shell/settingsfile/SettingsRefusal.h"

#include "platform/EConvertError.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVariant>
#include <QWidget>

#include <iterator>

namespace {

const char *const RefusalFieldProperty = "settingsField";

// The writers' words for a problem and the words a user reads.
struct TRefusalWording
{
    const char *Problem;
    const char *Said;
};

const TRefusalWording RefusalWordings[] = {
    {"is not a valid integer value", "is not a whole number"},
    {"is not a valid floating point value", "is not a number"},
    {"is not a valid number", "is not a number"},
};

QString SaidProblem(const QString &Problem)
{
    for (const TRefusalWording &Row : RefusalWordings)
        if (Problem == QLatin1String(Row.Problem))
            return QLatin1String(Row.Said);
    return Problem;
}

// A label's text as a caption: one line, without the colon or equals sign that ends a row's
// label ("Selection:", "1 Pulse =").
QString CaptionOfLabel(const QWidget *Widget)
{
    const auto *Label = qobject_cast<const QLabel *>(Widget);
    if (!Label)
        return QString();
    QString Text = Label->text().simplified();
    if (Text.endsWith(QLatin1Char(':')) || Text.endsWith(QLatin1Char('=')))
        Text.chop(1);
    return Text.trimmed();
}

QWidget *CellWidget(const QGridLayout *Grid, int Row, int Column)
{
    QLayoutItem *Item = Grid->itemAtPosition(Row, Column);
    return Item ? Item->widget() : nullptr;
}

// The headings above a column of Grid: the labels of its top rows down to the first control
// that sits in the column alone (controls across the whole grid are passed over).
QString ColumnHeading(const QGridLayout *Grid, int Column, int Before)
{
    QStringList Lines;
    for (int Row = 0; Row < Before; ++Row) {
        const int Index = Grid->indexOf(CellWidget(Grid, Row, Column));
        if (Index < 0)
            continue;
        int R = 0, C = 0, RowSpan = 1, ColumnSpan = 1;
        Grid->getItemPosition(Index, &R, &C, &RowSpan, &ColumnSpan);
        if (ColumnSpan != 1)
            continue;
        QWidget *Widget = CellWidget(Grid, Row, Column);
        if (!qobject_cast<QLabel *>(Widget))
            break;
        const QString Text = CaptionOfLabel(Widget);
        if (!Text.isEmpty() && Text != QLatin1String("==>>"))
            Lines << Text;
    }
    return Lines.join(QLatin1Char(' '));
}

QString Joined(const QString &First, const QString &Second)
{
    if (First.isEmpty() || Second.isEmpty())
        return First + Second;
    return First + QLatin1Char(' ') + Second;
}

// The heading of the control's column and the label of its row in the grid it sits in. A
// control inside a small panel of its own (a day edit with its up-down) takes the label of the
// panel's row as well: "End Day".
QString GridCaption(const QWidget *Control)
{
    const QWidget *Parent = Control->parentWidget();
    const auto *Grid = Parent ? qobject_cast<const QGridLayout *>(Parent->layout()) : nullptr;
    const int Index = Grid ? Grid->indexOf(const_cast<QWidget *>(Control)) : -1;
    if (Index < 0)
        return QString();
    int Row = 0, Column = 0, RowSpan = 1, ColumnSpan = 1;
    Grid->getItemPosition(Index, &Row, &Column, &RowSpan, &ColumnSpan);
    const QString RowLabel = Column > 0 ? CaptionOfLabel(CellWidget(Grid, Row, 0)) : QString();
    const QString Caption = Joined(ColumnHeading(Grid, Column, Row), RowLabel);
    const bool Panel = !qobject_cast<const QGroupBox *>(Parent) && Parent->parentWidget()
        && qobject_cast<const QGridLayout *>(Parent->parentWidget()->layout());
    return Panel ? Joined(GridCaption(Parent), Caption) : Caption;
}

QString GroupTitle(const QWidget *Control)
{
    for (const QWidget *W = Control->parentWidget(); W; W = W->parentWidget())
        if (const auto *Group = qobject_cast<const QGroupBox *>(W); Group && !Group->title().isEmpty())
            return Group->title().simplified();
    return QString();
}

}  // namespace

namespace SettingsRefusal {

void TagField(QWidget *Control, const QString &Field)
{
    if (Control)
        Control->setProperty(RefusalFieldProperty, Field);
}

QWidget *FieldControl(const QWidget *Page, const QString &Field)
{
    if (!Page || Field.isEmpty())
        return nullptr;
    for (QWidget *Control : Page->findChildren<QWidget *>())
        if (Control->property(RefusalFieldProperty).toString() == Field)
            return Control;
    return nullptr;
}

QString ControlCaption(const QWidget *Control)
{
    if (!Control)
        return QString();
    if (const auto *Button = qobject_cast<const QAbstractButton *>(Control); Button && !Button->text().isEmpty())
        return Button->text().remove(QLatin1Char('&')).simplified();
    if (const auto *Group = qobject_cast<const QGroupBox *>(Control); Group && !Group->title().isEmpty())
        return Group->title().simplified();
    const QString Caption = GridCaption(Control);
    return Caption.isEmpty() ? GroupTitle(Control) : Caption;
}

QString FieldCaption(const QWidget *Page, const QString &Field)
{
    const QWidget *Control = FieldControl(Page, Field);
    const QString Caption = ControlCaption(Control);
    if (Caption.isEmpty())
        return Field;
    // The same caption in another group of the page ("Day" of each season): the group's title.
    for (const QWidget *Other : Page->findChildren<QWidget *>()) {
        if (Other != Control && !Other->property(RefusalFieldProperty).toString().isEmpty()
            && ControlCaption(Other) == Caption)
            return Joined(GroupTitle(Control), Caption);
    }
    return Caption;
}

bool NothingShown(const QWidget *Page)
{
    if (!Page)
        return false;
    bool Shows = false;
    for (const QLineEdit *Edit : Page->findChildren<QLineEdit *>()) {
        if (Edit->property(RefusalFieldProperty).toString().isEmpty())
            continue;
        if (!Edit->text().isEmpty())
            return false;
        Shows = true;
    }
    return Shows;
}

QString Text(const EConvertError &Error, const QWidget *Page)
{
    if (Error.field().isEmpty())
        return Error.message();
    const QWidget *Control = FieldControl(Page, Error.field());
    const QString Caption = Control ? FieldCaption(Page, Error.field()) : Error.field();
    if (!Error.quotesText())
        return QStringLiteral("%1: %2.").arg(Caption, SaidProblem(Error.problem()));
    // A list holds a code; the user typed or chose what it shows.
    const auto *List = qobject_cast<const QComboBox *>(Control);
    const QString Typed = List ? List->currentText() : Error.text();
    return QStringLiteral("%1: \"%2\" %3.").arg(Caption, Typed, SaidProblem(Error.problem()));
}

}  // namespace SettingsRefusal
