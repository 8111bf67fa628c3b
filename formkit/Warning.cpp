#include "formkit/Warning.h"

#include "platform/widgets/Dialogs.h"

namespace formkit {

void aviso(const std::string& texto) { widgets::messageDlg(texto, widgets::MessageKind::Warning, widgets::mbOK); }

}  // namespace formkit
