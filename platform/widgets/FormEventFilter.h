#pragma once

#include <QObject>

namespace widgets {

class Application;

// Installed on the QApplication while this library has forms: routes the key, focus and context-menu
// events of widgets inside the library's forms through their form (key chain, popup shortcuts,
// enter/exit handlers). Widgets of other libraries' forms are left alone.
class FormEventFilter : public QObject {
    Q_OBJECT
public:
    explicit FormEventFilter(Application& application);

    bool eventFilter(QObject* watched, QEvent* event) override;

    // Delivers an event to a widget past this filter (its normal handling, parents included).
    void sendUnfiltered(QObject* receiver, QEvent* event);

private:
    Application& application_;
    QEvent* delivering_ = nullptr;
};

}  // namespace widgets
