/*
 * Records each dialog request in shown_, in call order, and answers each kind from its own FIFO
 * queue of scripted answers. When a queue is empty, the fallback applies: the default button for a
 * message, cancel for a save, refusal for a print setup.
 */
#include "platform/widgets/testing/RecordingDialogs.h"

namespace widgets {

// Installs itself and keeps the Dialogs it replaced, which the destructor puts back; nested
// instances must therefore die in reverse order of creation.
RecordingDialogs::RecordingDialogs() : previous_(setDialogs(this)) {}

RecordingDialogs::~RecordingDialogs() { setDialogs(previous_); }

std::vector<MessageSpec> RecordingDialogs::messages() const {
    std::vector<MessageSpec> result;
    for (const Shown& s : shown_)
        if (s.what == What::Message)
            result.push_back(s.message);
    return result;
}

int RecordingDialogs::count(What what) const {
    int n = 0;
    for (const Shown& s : shown_)
        n += s.what == what;
    return n;
}

ModalResult RecordingDialogs::showMessage(const MessageSpec& message) {
    // With Yes and then No queued, the first message gets Yes, the second No, and a third its
    // default button.
    shown_.push_back({What::Message, message, {}});
    if (answers_.empty())
        return resultOf(message.defaultButton);
    const ModalResult result = answers_.front();
    answers_.pop_front();
    return result;
}

bool RecordingDialogs::saveFile(SaveFileOptions& options) {
    // The name recorded is the proposed one, before a script replaces it.
    shown_.push_back({What::SaveFile, {}, options.fileName});
    if (saveAnswers_.empty())
        return false;
    const std::optional<std::string> path = saveAnswers_.front();
    saveAnswers_.pop_front();
    // A scripted nullopt acts as a cancel and leaves options.fileName as proposed.
    if (!path)
        return false;
    options.fileName = *path;
    return true;
}

bool RecordingDialogs::printSetup(QPrinter&, const PrintSetupOptions&) {
    shown_.push_back({What::PrintSetup, {}, {}});
    if (printAnswers_.empty())
        return false;
    // Each print setup consumes one scripted answer.
    const bool accept = printAnswers_.front();
    printAnswers_.pop_front();
    return accept;
}

void RecordingDialogs::beep() { shown_.push_back({What::Beep, {}, {}}); }

void RecordingDialogs::openDocument(const std::string& path) { shown_.push_back({What::OpenDocument, {}, path}); }

}  // namespace widgets
