#pragma once

#include "shell/settingsfile/SettingsImage.h"

#include <QObject>
#include <QPointer>

#include <optional>

class TFormDeviceLogic;

// Puts a settings image back as it was when the guard was made, unless the command it guards
// keeps what it did: a refused Update Device, send-all or import leaves the image as it found
// it, so that nothing the writers refused is ever saved to a device settings file. Only the
// fields the command changed go back, and only while they still hold what it put there: an
// answer of the meter that came in meanwhile (while a question was open) stays.
class TSettingsImageGuard
{
public:
    // The image of Device (none: nothing to guard). A device closed meanwhile is left alone.
    explicit TSettingsImageGuard(TFormDeviceLogic *Device);
    ~TSettingsImageGuard();
    TSettingsImageGuard(const TSettingsImageGuard &) = delete;
    TSettingsImageGuard &operator=(const TSettingsImageGuard &) = delete;

    // What the image holds now is what the command put there (a page stored, a file read).
    void Mark();
    // The command went through: nothing goes back.
    void Keep() { FImage = nullptr; }

private:
    QPointer<QObject> FOwner;
    TSettingsImage *FImage;
    std::optional<TSettingsImage> FBefore;
    std::optional<TSettingsImage> FPut;
};
