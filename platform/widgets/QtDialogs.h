#pragma once

#include "platform/widgets/Dialogs.h"

namespace widgets {

// The real dialogs: Qt's message box, file dialog and print dialog, the desktop's beep and the desktop
// services for opening documents.
class QtDialogs : public Dialogs {
public:
    ModalResult showMessage(const MessageSpec& message) override;
    bool saveFile(SaveFileOptions& options) override;
    bool printSetup(QPrinter& printer, const PrintSetupOptions& options) override;
    void beep() override;
    void openDocument(const std::string& path) override;
};

}  // namespace widgets
