#pragma once

class QWidget;

namespace widgets {

// Shows a window and waits until it is the active one, so that keys and focus changes reach it (and its
// controls' enter/exit handlers run) as they would for a person. False when it never became active.
bool showActive(QWidget& window);

// Runs pending events, deferred deletions (released forms) included.
void flushEvents();

}  // namespace widgets
