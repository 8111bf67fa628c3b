/*
 * Helpers that make a window active for input and drain the event queue.
 */
#include "platform/widgets/testing/WindowActivation.h"

#include <QCoreApplication>
#include <QTest>
#include <QWidget>

namespace widgets {

bool showActive(QWidget& window) {
    window.show();
    window.activateWindow();
    return QTest::qWaitForWindowActive(&window);
}

void flushEvents() {
    QCoreApplication::processEvents();
    // processEvents does not deliver DeferredDelete events, so objects given to deleteLater are
    // deleted here explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

}  // namespace widgets
