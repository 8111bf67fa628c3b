/*
 * Queues test actions and, through the application's modal-loop hook, hands the oldest one to each
 * modal form that enters its loop.
 */
#include "platform/widgets/testing/ModalDriver.h"

#include <QPointer>
#include <QTimer>

#include "platform/widgets/Application.h"
#include "platform/widgets/Form.h"

namespace widgets {

ModalDriver::ModalDriver() {
    // There is only one hook: a second driver replaces it, and the destructor clears it whoever
    // set it last.
    Application::instance().onModalLoop = [this](Form& form) { modalLoop(form); };
}

ModalDriver::~ModalDriver() { Application::instance().onModalLoop = nullptr; }

void ModalDriver::next(Action action) { actions_.push_back(std::move(action)); }

void ModalDriver::modalLoop(Form& form) {
    // With nothing queued, the form runs its modal loop untouched.
    if (actions_.empty())
        return;
    Action action = std::move(actions_.front());
    actions_.pop_front();
    QPointer<Form> target(&form);
    // A zero timer fires only once the form's loop processes events, so the action runs inside the
    // loop and not before it starts.
    QTimer::singleShot(0, &form, [this, target, action = std::move(action)] {
        // The QPointer is null when the form was deleted before the timer fired.
        if (!target || !target->inModalLoop())
            return;
        ++handled_;
        try {
            action(*target);
        } catch (const std::exception& e) {
            errors_.push_back(e.what());
            // The action itself may have deleted the form, hence the second check.
            if (target)
                target->setModalResult(ModalResult::Cancel);
        }
    });
}

}  // namespace widgets
