#pragma once

#include "platform/WidgetPrompt.h"

#include <QObject>
#include <QPointer>

#include <memory>

class TFormLogo;
class TFormZorletta;
class TInstanceSlotStore;

// The program's start: the splash for two seconds, the program folder, the instance slots, then
// the main window and the event loop. Every way out before the main window ends the process
// silently with exit code 0.
class TProgramStart : public QObject
{
    Q_OBJECT
public:
    explicit TProgramStart(QObject *parent = nullptr);
    ~TProgramStart() override;

    // Runs the whole start and the event loop; the process's exit code. The application object
    // must exist.
    int Exec();

    // Shows the splash and continues once it has been up for two seconds.
    void Start();
    // After the splash: the program folder, the slot check, the main window.
    void Continue();

    TFormZorletta *MainWindow() const { return FMain.get(); }

private:
    void End();

    WidgetPrompt FPrompts;
    std::unique_ptr<TInstanceSlotStore> FSlots;
    QPointer<TFormLogo> FLogo;
    std::unique_ptr<TFormZorletta> FMain;
};
