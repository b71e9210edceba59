#pragma once

#include <QString>

#include <functional>
#include <type_traits>
#include <vector>

class TFormDeviceLogic;

// One settings group of a send-all: the settings-tree path of its page and its writer, which
// answers false when it refused the group (after telling the user why).
struct TSendAllGroup
{
    QString Path;
    std::function<bool()> Write;
};

// Import and Update's walk over a device's settings groups, the same for every family. Every
// group is encoded and checked by its writer, with the device's SettingsPath on the group's page,
// while a TSendAllHold gathers what the writers queue; only when every writer accepted its group
// is the whole configuration queued. A meter left with a new address but its old ratios is worse
// than one left untouched, so a writer that refuses its group or raises leaves nothing of any
// group queued: Restore (when given) puts back what the writers changed besides their requests,
// and the view shows the page of that group (the base SendAllSettings). A raised error then goes
// on to the caller, a refused value named by its caption on that page.
class TSendAllWalk
{
public:
    // True when every group was queued.
    static bool Run(TFormDeviceLogic &Device, const std::vector<TSendAllGroup> &Groups,
                    const std::function<void()> &Restore = {});

private:
    static void GiveUp(TFormDeviceLogic &Device, const std::function<void()> &Restore);
};

// A group's writer called with the form converted to the class that declares it: the member
// pointer keeps that class as its type, never the form's. A writer that cannot refuse its group
// accepts it.
template <auto Writer, class TForm>
bool SendAllWrite(TForm &Form)
{
    if constexpr (std::is_void_v<std::invoke_result_t<decltype(Writer), TForm &>>) {
        std::invoke(Writer, Form);
        return true;
    } else {
        return std::invoke(Writer, Form);
    }
}
