/*
 * Pushes a wait cursor onto Qt's override-cursor stack in the constructor and pops it in the
 * destructor.
 */
#include "platform/widgets/HourglassCursor.h"

#include <QCursor>
#include <QGuiApplication>

namespace widgets {

HourglassCursor::HourglassCursor() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

HourglassCursor::~HourglassCursor() { QGuiApplication::restoreOverrideCursor(); }

}  // namespace widgets
