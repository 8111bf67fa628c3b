/*
 * Runs the preview form's Execute under a scope guard that releases the form whether Execute
 * returns or throws.
 */
#include "formkit/RunPreview.h"

#include <QPointer>

#include "formkit/TF_Preview.h"

namespace formkit {

namespace {

class ReleaseOnExit {
public:
    explicit ReleaseOnExit(TF_Preview& previewForm) : previewForm_(&previewForm) {}
    ~ReleaseOnExit() {
        if (previewForm_)
            previewForm_->release();
    }
    ReleaseOnExit(const ReleaseOnExit&) = delete;
    ReleaseOnExit& operator=(const ReleaseOnExit&) = delete;

private:
    // The QPointer becomes null if the form is destroyed during Execute, so the destructor then
    // skips release.
    QPointer<TF_Preview> previewForm_;
};

}  // namespace

void RunPreview(TF_Preview& previewForm, report::Report& report) {
    const ReleaseOnExit release(previewForm);
    previewForm.Execute(report);
}

}  // namespace formkit
