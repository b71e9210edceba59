/*
 * Carries out the "Update Device" command shared by the settings pages: password gate, questions,
 * storing the controls into the settings image, then the page's writer. The order matters: nothing
 * is stored until each consent has been given, and the image is kept only when the writer accepts
 * the page. Standard exceptions thrown by the writer become message boxes here and a false result.
 */
#include "shell/device/SettingsPage.h"

#include "platform/EConvertError.h"
#include "platform/Prompt.h"
#include "shell/device/SendAllHold.h"
#include "shell/device/SettingsImageGuard.h"
#include "shell/settingsfile/SettingsRefusal.h"
#include "shell/device/frmDeviceLogic.h"
#include "shell/device/DeviceWindowHost.h"

#include <QDialog>

#include <exception>

TSettingsPage::TSettingsPage(TFormDeviceUI *AView) : TPageFrame(AView)
{
    ExecDialog = [](QDialog &Dialog) {
        IDeviceWindowHost *Host = DeviceWindowHost();
        return Host ? Host->RunDialog(Dialog) : Dialog.exec();
    };
}

TSettingsPage *TSettingsPage::Of(QWidget *Page)
{
    return qobject_cast<TSettingsPage *>(Page);
}

bool TSettingsPage::StoreSettingsForExport()
{
    StoreSettings();
    return true;
}

QString TSettingsPage::UpdateQuestion()
{
    return QStringLiteral("Are you sure you want to send these parameters to the device?");
}

QString TSettingsPage::NotReadText()
{
    return QStringLiteral("The settings of this page have not been read from the meter yet. "
                          "Nothing was sent. Please try again once they have been read.");
}

bool TSettingsPage::RunUpdate(const std::function<bool()> &Writer, const QString &Question,
                              const std::function<bool()> &Agreed)
{
    TFormDeviceLogic *Logic = Device();
    if (!Logic || !Logic->CheckPassword())
        return false;
    if (!Prompt::confirm(Question))
        return false;
    if (Agreed && !Agreed())
        return false;
    // Set up before StoreSettings touches the image. Keep is reached only when Writer returned
    // true; a refusal or an error returns without it, which is how the image goes back to its
    // state before the click.
    TSettingsImageGuard Guard(Logic);
    StoreSettings();
    Guard.Mark();
    // What the writer queues is one command; queued as it was also when the writer gave up
    // part-way.
    TSendAllHold Hold(*Logic);
    // Declared after Hold, so it is destroyed first: Release runs on each way out, also after a
    // throw caught below, while Hold still exists.
    struct TReleaseOnExit
    {
        TSendAllHold &Hold;
        ~TReleaseOnExit() { Hold.Release(QStringLiteral("Update Device")); }
    } Release{Hold};
    try {
        if (!Writer())
            return false;
    } catch (const EConvertError &Error) {
        // Empty fields of a page never read would be named one by one as not being numbers.
        if (SettingsRefusal::NothingShown(this))
            Prompt::message(QStringLiteral("Prompt"), NotReadText(), PromptIcon::Information);
        else
            Prompt::message(QStringLiteral("Error"), SettingsRefusal::Text(Error, this),
                            PromptIcon::Error);
        return false;
    } catch (const std::exception &Error) {
        Prompt::message(QStringLiteral("Error"), QString::fromUtf8(Error.what()), PromptIcon::Error);
        return false;
    }
    Guard.Keep();
    return true;
}
