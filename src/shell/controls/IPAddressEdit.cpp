#include "shell/controls/IPAddressEdit.h"

namespace {

// Digits optional in each place, the dots kept; '_' shows an empty place.
const QString Mask = QStringLiteral("999.999.999.999;_");
const QChar Blank = QLatin1Char('_');
const int PlacesLength = 15;

bool IsDotAt(const QString &Text, int Index)
{
    return Text.at(Index) == QLatin1Char('.');
}

// The text in the 15 places: as it stands when it has them, each group right-aligned in its
// three places for four dotted groups of up to three digits ("10.0.0.1"); null for another text.
QString PlacesOf(const QString &Text)
{
    if (Text.size() == PlacesLength && IsDotAt(Text, 3) && IsDotAt(Text, 7) && IsDotAt(Text, 11))
        return Text;
    const QStringList Groups = Text.split(QLatin1Char('.'));
    if (Groups.size() != 4)
        return QString();
    QStringList Places;
    for (const QString &Group : Groups) {
        const QString Digits = Group.trimmed();
        if (Digits.size() > 3)
            return QString();
        for (QChar C : Digits)
            if (!C.isDigit())
                return QString();
        Places << Digits.rightJustified(3, QLatin1Char(' '));
    }
    return Places.join(QLatin1Char('.'));
}

}  // namespace

TIPAddressEdit::TIPAddressEdit(QWidget *Parent) : QLineEdit(Parent)
{
    setInputMask(Mask);
    setMaxLength(PlacesLength);
}

QString TIPAddressEdit::EmptyIPText()
{
    return QStringLiteral("   .   .   .   ");
}

QString TIPAddressEdit::IPText() const
{
    QString Text = displayText();
    Text.replace(Blank, QLatin1Char(' '));
    return Text;
}

// A masked edit moves typed characters past empty places, so the digits are put into their
// places one by one.
void TIPAddressEdit::SetIPText(const QString &Text)
{
    const QString Places = PlacesOf(Text);
    if (Places.isNull()) {
        setText(Text);   // what the mask makes of it
        return;
    }
    setText(QString());
    for (int I = 0; I < PlacesLength; ++I) {
        if (!Places.at(I).isDigit())
            continue;
        setCursorPosition(I);
        insert(QString(Places.at(I)));
    }
    setCursorPosition(0);
    setModified(false);
}
