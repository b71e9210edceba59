#pragma once

#include <functional>
#include <span>

class QWidget;
class TFormDeviceLogic;

// Which property of a control a rule sets.
enum class TControlProperty { Enabled, Visible };

// One row of a view's control rules: on a page of one of the classes, the named controls take
// the value of the rule as their property. Rules are numbered by the series, which evaluates
// them; a series adds the rows of a page class when it builds the page.
struct TPageControlRule
{
    const char *PageClasses;   // class names separated by blanks
    const char *Controls;      // object names separated by blanks
    int Rule;
    TControlProperty Property = TControlProperty::Enabled;
};

// Applies the rows whose classes the page is of, in table order (a later row wins), each rule
// evaluated once per row. Controls the page does not have are passed over; no page, nothing.
void ApplyPageControlRules(QWidget *Page, std::span<const TPageControlRule> Rules,
                           const std::function<bool(int Rule)> &RuleValue);

// The conditions the control rules of every family are made of. A family numbers its own rules
// from crFamily on and leaves these to LinkRuleValue.
enum TLinkRule : int {
    crPolling,         // the device's connection polls
    crTcp,             // the connection is Modbus TCP
    crSerial,          // the connection is serial
    crNotTcp,          // no Modbus TCP connection: a serial one, or none
    crLineToNeutral,   // not a line-to-line wiring
    crLineToLine,
    crFamily,          // the first rule of a family's own
};

// The value of a shared rule for Device, whose connection polls or not and whose meter is wired
// line to line or not; false for any other rule.
bool LinkRuleValue(const TFormDeviceLogic &Device, bool Polling, bool LineToLine, int Rule);
