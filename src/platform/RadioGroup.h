#pragma once

#include <QGroupBox>
#include <QStringList>

class QButtonGroup;
class QGridLayout;
class QRadioButton;

// A captioned group of radio buttons, one per item, laid out in columns, whose choice is an item
// index: -1 when no button is checked. Setting the index checks that button (or none for an
// index outside the items) without a click.
class TRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    TRadioGroup(const QString &Caption, const QStringList &Items, QWidget *Parent = nullptr,
                int Columns = 1);

    int ItemIndex() const;
    void SetItemIndex(int Index);
    int Count() const;
    QRadioButton *Button(int Index) const;   // nullptr outside the items

signals:
    void Clicked(int Index);   // the user checked the button of Index

private:
    QButtonGroup *FButtons;
};
