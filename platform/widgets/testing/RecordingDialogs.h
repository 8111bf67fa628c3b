#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/widgets/Dialogs.h"

namespace widgets {

// A Dialogs for tests: records everything shown and answers from scripts. Unscripted messages answer
// with their default button; unscripted file and print dialogs are cancelled. While it lives it is the
// installed Dialogs (the previous one comes back when it dies).
class RecordingDialogs : public Dialogs {
public:
    enum class What { Message, SaveFile, PrintSetup, Beep, OpenDocument };
    struct Shown {
        What what;
        MessageSpec message;  // for messages
        std::string path;     // for save (proposed name) and open
    };

    RecordingDialogs();
    ~RecordingDialogs() override;

    void answer(ModalResult result) { answers_.push_back(result); }
    void answerSave(std::optional<std::string> path) { saveAnswers_.push_back(std::move(path)); }
    void answerPrint(bool accept) { printAnswers_.push_back(accept); }

    const std::vector<Shown>& shown() const { return shown_; }
    std::vector<MessageSpec> messages() const;
    int count(What what) const;
    void clear() { shown_.clear(); }

    ModalResult showMessage(const MessageSpec& message) override;
    bool saveFile(SaveFileOptions& options) override;
    bool printSetup(QPrinter& printer, const PrintSetupOptions& options) override;
    void beep() override;
    void openDocument(const std::string& path) override;

private:
    Dialogs* previous_;
    std::vector<Shown> shown_;
    std::deque<ModalResult> answers_;
    std::deque<std::optional<std::string>> saveAnswers_;
    std::deque<bool> printAnswers_;
};

}  // namespace widgets
