#pragma once

#include <QHash>
#include <QObject>
#include <QString>
#include <QVector>

class QLabel;
class QWidget;

// The named controls of one page that its displays write, each found once: a display writes the
// values of every answer into them by name, and a name asked with before costs no look-up of the
// name (no search of the page's children, no hash of its text, nothing allocated, no reference
// counted). The table follows the page: a control deleted or renamed leaves it, and a name the
// page lacks is looked for in the page again (a page may add the control later), kept when
// found. For the window's thread only.
class TPageControls : public QObject
{
    Q_OBJECT
public:
    // Those of Page (made with the first call); Page keeps them as a child.
    static TPageControls &Of(QWidget *Page);

    // The control named Name (the first found, as QObject::findChild finds it), or nullptr.
    QWidget *Find(const QString &Name);
    // The same when it is a label (told once, not with every text), else nullptr.
    QLabel *FindLabel(const QString &Name);
    // The control's going is told through ControlGone, once a control however often it is asked
    // for: those who hold the page's controls bare learn of it here, with no guard of their own.
    void Follow(QWidget *Control);

signals:
    // A control followed is being destroyed: only its address is left.
    void ControlGone(const QObject *Control);

private slots:
    // A control followed is going, or one kept renamed: what is known of it is cleared.
    void Destroyed(QObject *Control);
    void Renamed();

private:
    explicit TPageControls(QWidget *Page);

    // A display asks with the same strings answer after answer (literals, or names split once),
    // and in the same order: a string asked with before is known by the address of its text,
    // kept alive (and so unchanged) by the copy held here. The strings are kept in the order
    // they were first asked with, so that the one asked next is mostly the one after the last:
    // known by one compare of addresses, the others passed over by their addresses where the
    // order differs.
    // Every control kept here is held bare, followed to its going and its renaming (a
    // connection each, to slots of this table, with no slot object of their own): either clears
    // what is known.
    struct TAsked
    {
        QString Name;
        QWidget *Control;
        QLabel *Label;   // the control, when it is a label
    };
    static constexpr qsizetype MaxAsked = 256;
    const TAsked *Asked(const QString &Name);
    qsizetype KnownAt(const QString &Name) const;
    const TAsked *Remember(const QString &Name, QWidget *Found);
    void Keep(QWidget *Control);
    void Forget(const QObject *Control);
    void ForgetAsked();
    // KeepByText false: the caller keeps what is found by the string's address.
    QWidget *FindByText(const QString &Name, bool KeepByText = true);

    QWidget *FPage;
    QHash<QString, QWidget *> FByName;         // names asked with texts made anew
    QVector<TAsked> FAsked;                    // in the order first asked
    qsizetype FNext = 0;                       // the place after the one asked last
};

// The control of Page named Name (the first found, as QObject::findChild finds it), or nullptr;
// through the page's TPageControls.
QWidget *FindPageControl(QWidget *Page, const QString &Name);
