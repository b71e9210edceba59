#pragma once

#include <QLineEdit>

// An edit of an IPv4 address in the 15-character form the settings images hold: four groups of
// three places separated by dots, an empty place a blank ("192.168.  1.  5", empty
// "   .   .   .   "). The user types digits into the places; an empty place shows "_".
//
// QLineEdit::text() of a masked edit drops the blanks, so the address goes in and out through
// SetIPText and IPText, which keep them: what SetIPText was given in this form, IPText gives
// back unchanged. The settings bindings use them for every edit of this class.
class TIPAddressEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TIPAddressEdit(QWidget *Parent = nullptr);

    // The 15 characters, blanks kept.
    QString IPText() const;
    // Places the text into the places as a masked edit takes it; blanks stay empty places.
    void SetIPText(const QString &Text);

    static QString EmptyIPText();   // "   .   .   .   "
};
