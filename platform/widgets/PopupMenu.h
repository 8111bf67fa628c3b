#pragma once

#include <QKeySequence>
#include <QObject>
#include <string>
#include <vector>

#include "platform/widgets/Events.h"

class QPoint;

namespace widgets {

class MenuItem;

// A context menu of a form or a control. The form dispatches its item shortcuts (F3, Enter, Esc,
// Ctrl+P...) from the focused control outwards, so the focused control's menu wins over the form's.
class PopupMenu : public QObject {
    Q_OBJECT
public:
    explicit PopupMenu(QObject* owner, const std::string& name = {});

    std::string name() const { return objectName().toStdString(); }

    MenuItem& addItem(const std::string& name, const std::string& caption, const QKeySequence& shortcut = {},
                      NotifyEvent onClick = {});
    MenuItem& addSeparator(const std::string& name = {});
    const std::vector<MenuItem*>& items() const { return items_; }
    MenuItem* item(const std::string& name) const;  // null when absent

    // Clicks the enabled item with this shortcut (guarded, as a dispatched key). False when no enabled
    // item has it, so the key goes on.
    bool dispatchShortcut(const QKeySequence& key);

    // Shows the menu at a screen position; the chosen item is clicked (guarded).
    void popup(const QPoint& globalPos);

private:
    std::vector<MenuItem*> items_;
};

// The key sequence of a key event as menus compare it: Enter of the keypad counts as Return.
QKeySequence shortcutOf(int key, Qt::KeyboardModifiers modifiers);

}  // namespace widgets
