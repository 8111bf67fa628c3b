#pragma once

#include <string>

class QWidget;

namespace host {

// Sets a control of a plug-in's form, found by its name, the way a person would, through Qt's own
// widgets only (the plug-in's classes are not visible to the host):
//   edit              the text is pasted over the old one, then the box is left with Tab (its exit check
//                     runs, with its messages);
//   date edit         "dd/mm/yyyy" (a date-and-time box also "dd/mm/yyyy hh:mm[:ss]") or empty, then left;
//   memo              lines separated by "\n" written as a backslash and n, then left;
//   check box         "1" or "0": clicked when its state must change;
//   radio group       an item index: that item is clicked;
//   drop-down list    an item index: the list is opened and the item picked.
// Raises ScriptError for a name that is not on the form, a hidden, disabled or read-only control, or a
// value the control cannot take. The form must be the active window.
class FormScript {
public:
    explicit FormScript(QWidget& form) : form_(form) {}

    void set(const std::string& name, const std::string& value);

    // "NAME=VALUE" split at the first "="; raises ScriptError without one.
    static std::pair<std::string, std::string> parseSetting(const std::string& setting);

private:
    QWidget& form_;
};

}  // namespace host
