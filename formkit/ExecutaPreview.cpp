/*
 * Runs a preview window on a report and releases the window once Execute returns or throws.
 */
#include "formkit/ExecutaPreview.h"

#include <QPointer>

#include "formkit/TF_Preview.h"

namespace formkit {

namespace {

class ReleaseOnExit {
public:
    explicit ReleaseOnExit(TF_Preview& janela) : janela_(&janela) {}
    ~ReleaseOnExit() {
        if (janela_)
            janela_->release();
    }
    ReleaseOnExit(const ReleaseOnExit&) = delete;
    ReleaseOnExit& operator=(const ReleaseOnExit&) = delete;

private:
    // QPointer becomes null if the window is destroyed during Execute, so the destructor then
    // skips release.
    QPointer<TF_Preview> janela_;
};

}  // namespace

void ExecutaPreview(TF_Preview& janela, report::Report& report) {
    const ReleaseOnExit liberar(janela);
    janela.Execute(report);
}

}  // namespace formkit
