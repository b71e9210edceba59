#pragma once

#include <QTabWidget>

#include <functional>

// A tab control whose user can be refused a change of tab: before a click or a key moves to
// another tab, OnChanging is asked with the tab that would be shown, and the change happens
// only when it answers true. Changes the program makes (setCurrentIndex, setCurrentWidget) are
// not asked about. The mouse wheel does not switch tabs.
class TPageControl : public QTabWidget
{
    Q_OBJECT
public:
    explicit TPageControl(QWidget *parent = nullptr);

    std::function<bool(int NewIndex)> OnChanging;

    // Whether a change from the tab on show to NewIndex may happen; true without OnChanging or
    // when NewIndex is the tab on show.
    bool CanChangeTo(int NewIndex) const;

protected:
    void keyPressEvent(QKeyEvent *Event) override;
};
