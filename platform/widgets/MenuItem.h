#pragma once

#include <QKeySequence>
#include <QObject>
#include <cstdint>
#include <string>

#include "platform/widgets/Events.h"

namespace widgets {

// One item of a popup menu. Its shortcut is dispatched by the form holding the menu, whether or not the
// menu is shown. A caption "-" makes a separator.
class MenuItem : public QObject {
    Q_OBJECT
public:
    MenuItem(QObject* menu, const std::string& name, const std::string& caption, const QKeySequence& shortcut);

    std::string name() const { return objectName().toStdString(); }
    const std::string& caption() const { return caption_; }
    void setCaption(const std::string& caption) { caption_ = caption; }
    bool isSeparator() const { return caption_ == "-"; }
    const QKeySequence& shortcut() const { return shortcut_; }
    void setShortcut(const QKeySequence& shortcut) { shortcut_ = shortcut; }

    bool enabled = true;
    bool visible = true;
    int64_t tag = 0;
    NotifyEvent onClick;

    // Runs onClick when the item is enabled; exceptions reach the caller.
    void click();

private:
    std::string caption_;
    QKeySequence shortcut_;
};

}  // namespace widgets
