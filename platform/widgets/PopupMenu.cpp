/*
 * Holds a menu's items in insertion order, as Qt children of the menu, and offers them two ways:
 * dispatchShortcut clicks the first non-separator item whose shortcut matches a key, and popup
 * builds a temporary QMenu from the visible items each time it is shown. shortcutOf normalises key
 * events so that they compare equal to the items' shortcuts.
 */
#include "platform/widgets/PopupMenu.h"

#include <QMenu>
#include <QPointer>

#include "platform/widgets/Guard.h"
#include "platform/widgets/MenuItem.h"

namespace widgets {

PopupMenu::PopupMenu(QObject* owner, const std::string& name) : QObject(owner) {
    setObjectName(QString::fromStdString(name));
}

MenuItem& PopupMenu::addItem(const std::string& name, const std::string& caption, const QKeySequence& shortcut,
                             NotifyEvent onClick) {
    auto* item = new MenuItem(this, name, caption, shortcut);
    item->onClick = std::move(onClick);
    items_.push_back(item);
    return *item;
}

MenuItem& PopupMenu::addSeparator(const std::string& name) { return addItem(name, "-"); }

MenuItem* PopupMenu::item(const std::string& name) const {
    for (MenuItem* i : items_)
        if (i->name() == name)
            return i;
    return nullptr;
}

bool PopupMenu::dispatchShortcut(const QKeySequence& key) {
    if (key.isEmpty())
        return false;
    for (MenuItem* i : items_) {
        if (i->isSeparator() || i->shortcut() != key)
            continue;
        // The first match decides: a disabled item with the shortcut ends the search, so a later
        // enabled item with the same shortcut is never reached.
        if (!i->enabled)
            return false;
        guard([i] { i->click(); });
        return true;
    }
    return false;
}

void PopupMenu::popup(const QPoint& globalPos) {
    QMenu menu;
    for (MenuItem* i : items_) {
        if (!i->visible)
            continue;
        if (i->isSeparator()) {
            menu.addSeparator();
            continue;
        }
        QString text = QString::fromStdString(i->caption());
        if (!i->shortcut().isEmpty())
            text += '\t' + i->shortcut().toString(QKeySequence::NativeText);
        QAction* action = menu.addAction(text);
        action->setEnabled(i->enabled);
        // The guarded pointer lets the action skip the click if the item has been deleted
        // meanwhile.
        QPointer<MenuItem> target(i);
        connect(action, &QAction::triggered, this, [target] {
            if (target)
                guard([target] { target->click(); });
        });
    }
    menu.exec(globalPos);
}

QKeySequence shortcutOf(int key, Qt::KeyboardModifiers modifiers) {
    if (key == Qt::Key_Enter)
        key = Qt::Key_Return;
    // Modifier keys pressed alone and unknown keys give an empty sequence, which dispatchShortcut
    // rejects.
    if (key == 0 || key == Qt::Key_unknown || key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
        key == Qt::Key_Meta)
        return {};
    // The keypad flag and other modifiers are dropped; for example Ctrl with the keypad's Enter
    // gives Ctrl+Return.
    const Qt::KeyboardModifiers kept =
        modifiers & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier);
    return QKeySequence(QKeyCombination(kept, static_cast<Qt::Key>(key)));
}

}  // namespace widgets
