/*
 * Shows a warning message box holding the given text and one OK button.
 */
#include "formkit/Warning.h"

#include "platform/widgets/Dialogs.h"

namespace formkit {

void showWarning(const std::string& text) { widgets::messageDlg(text, widgets::MessageKind::Warning, widgets::mbOK); }

}  // namespace formkit
