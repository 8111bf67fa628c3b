/*
 * Stores the item's name as its object name; a click runs onClick only when the item is enabled
 * and a handler is set.
 */
#include "platform/widgets/MenuItem.h"

namespace widgets {

MenuItem::MenuItem(QObject* menu, const std::string& name, const std::string& caption, const QKeySequence& shortcut)
    : QObject(menu), caption_(caption), shortcut_(shortcut) {
    setObjectName(QString::fromStdString(name));
}

void MenuItem::click() {
    if (enabled && onClick)
        onClick(*this);
}

}  // namespace widgets
