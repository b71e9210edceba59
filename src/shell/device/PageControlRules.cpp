/*
 * Sets the enabled or visible state of a page's controls from rule tables, and works out the rule
 * values that depend only on the connection and the wiring. ApplyPageControlRules knows a rule
 * just as a number and gets its value from the callback, which can pass the shared numbers on to
 * LinkRuleValue.
 */
#include "shell/device/PageControlRules.h"

#include "comm/poller/frmPModbus.h"
#include "shell/device/frmDeviceLogic.h"

#include "shell/device/PageClasses.h"
#include "shell/controls/PageControlIndex.h"

#include <QStringList>
#include <QWidget>

void ApplyPageControlRules(QWidget *Page, std::span<const TPageControlRule> Rules,
                           const std::function<bool(int Rule)> &RuleValue)
{
    if (!Page)
        return;
    for (const TPageControlRule &Row : Rules) {
        if (!PageIsOfAnyClass(Page, Row.PageClasses))
            continue;
        const bool Value = RuleValue(Row.Rule);
        const QStringList Names =
            QString::fromLatin1(Row.Controls).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString &Name : Names) {
            QWidget *Control = FindPageControl(Page, Name);
            if (!Control)
                continue;
            if (Row.Property == TControlProperty::Visible)
                Control->setVisible(Value);
            else
                Control->setEnabled(Value);
        }
    }
}

bool LinkRuleValue(const TFormDeviceLogic &Device, bool Polling, bool LineToLine, int Rule)
{
    // Without a connection Tcp is false, so crNotTcp holds while crTcp and crSerial are both
    // false.
    const bool Tcp = Device.Connection && Device.Connection->IsTcp;
    switch (Rule) {
    case crPolling: return Polling;
    case crTcp: return Tcp;
    case crSerial: return Device.Connection && !Tcp;
    case crNotTcp: return !Tcp;
    case crLineToNeutral: return !LineToLine;
    case crLineToLine: return LineToLine;
    default: return false;
    }
}
