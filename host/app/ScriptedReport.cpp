/*
 * Runs a report form's steps without a person. An application-wide event filter catches the named
 * window's Show event and queues the steps on the event loop, so a modal form runs them inside its
 * own loop, while a modeless one is waited for after the report call returns. Dialog messages are
 * read through a moving index and become warnings or the failure reason, and errors are raised
 * only once control is back in run.
 */
#include "host/app/ScriptedReport.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <exception>
#include <optional>

#include "host/app/DialogWatcher.h"
#include "host/app/ScriptError.h"

namespace host {

namespace {

// Limit, in milliseconds, on waiting for the form to become active and on waiting for a modeless
// form to be shown.
constexpr int waitMilliseconds = 10000;

// Calls back once, from the event loop, when a top-level window of that name has been shown.
class ShowWatcher : public QObject {
public:
    ShowWatcher(std::string name, std::function<void(QWidget&)> shown)
        : name_(std::move(name)), shown_(std::move(shown)) {
        qApp->installEventFilter(this);
    }
    ~ShowWatcher() override { qApp->removeEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (fired_ || event->type() != QEvent::Show || !watched->isWidgetType())
            return false;
        auto* widget = static_cast<QWidget*>(watched);
        if (widget->isWindow() && widget->objectName().toStdString() == name_) {
            fired_ = true;
            // A zero timer defers the steps until the Show event has been handled; the QPointer
            // skips the call if the form is deleted first.
            QTimer::singleShot(0, this, [this, form = QPointer<QWidget>(widget)] {
                if (form)
                    shown_(*form);
            });
        }
        return false;
    }

private:
    std::string name_;
    std::function<void(QWidget&)> shown_;
    bool fired_ = false;
};

// Polls events in 20 ms slices until the form is the active window or the wait runs out, then
// reports which happened.
bool activate(QWidget& form) {
    form.raise();
    form.activateWindow();
    const QDeadlineTimer deadline(waitMilliseconds);
    while (QApplication::activeWindow() != &form && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return QApplication::activeWindow() == &form;
}

}  // namespace

void ScriptedReport::addStep(std::string what, Step step) { steps_.push_back({std::move(what), std::move(step)}); }

void ScriptedReport::run(const std::function<void()>& show, bool modal) {
    // The form itself joins the kept windows so the dialog watcher leaves it alone.
    std::vector<std::string> kept = kept_;
    kept.push_back(formName_);
    DialogWatcher dialogs(kept);
    warnings_.clear();
    std::optional<std::string> failure;
    bool ran = false;
    size_t seen = 0;

    // What the form said since the last look: warnings the run goes past, unless `when` ends it.
    auto said = [&](const std::string& when) {
        // Only messages past index seen are new: with four recorded and seen at 1, three texts
        // come back and seen becomes 4.
        std::vector<std::string> shown(dialogs.messages().begin() + static_cast<std::ptrdiff_t>(seen),
                                       dialogs.messages().end());
        seen = dialogs.messages().size();
        std::vector<std::string> texts;
        for (const std::string& message : shown)
            texts.push_back(when + "the form showed the message \"" + message + "\"");
        return texts;
    };
    auto goPast = [&](const std::string& when) {
        for (std::string& warning : said(when))
            warnings_.push_back(std::move(warning));
    };
    auto runSteps = [&](QWidget& form) {
        ran = true;
        goPast("on showing, ");
        // A failed activation sets failure, so the loop breaks before the first step, but the form
        // is still closed.
        if (!activate(form))
            failure = "the report form could not be made the active window";
        for (const Named& named : steps_) {
            if (failure)
                break;
            try {
                named.step(form);
                goPast(named.what + ": ");
            } catch (const std::exception& e) {
                // A message the step showed is why it failed; the step's own words say what did not happen.
                const std::vector<std::string> messages = said(named.what + ": ");
                // The first new message is the failure and any others become warnings: two
                // messages give the failure from the first and a warning from the second, and the
                // loop then stops.
                failure = messages.empty() ? named.what + ": " + e.what() : messages.front();
                for (size_t i = 1; i < messages.size(); ++i)
                    warnings_.push_back(messages[i]);
            }
        }
        form.close();
    };

    // Installed before show, so the Show event cannot be missed.
    ShowWatcher watcher(formName_, runSteps);
    show();
    // A modal report call returns only after the form has closed, so only a modeless form needs
    // this wait.
    if (!modal && !ran) {
        const QDeadlineTimer deadline(waitMilliseconds);
        while (!ran && !deadline.hasExpired())
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    if (!ran) {
        const std::vector<std::string> messages = said("");
        throw ScriptError(messages.empty() ? "the report form " + formName_ + " was not shown" : messages.front());
    }
    if (failure)
        throw ScriptError(*failure);
}

}  // namespace host
