/*
 * A scroll-area preview that paints one page of a Document at a time, scaled from millimetres to
 * pixels by the zoom setting. renderReport runs a Generator on the GUI thread. Its progress
 * callback, showProgress, can start showing the partial document and pump the event loop, so
 * input, hide events and print requests arrive in the middle of a generation. These set flags that
 * showProgress turns into a GenerationStopped throw, or that renderReport handles once generate()
 * returns. Navigation goes through showPage, and scroll ranges are recomputed from contentSize
 * whenever the page, zoom, dead space or window size changes.
 */
#include "platform/report/viewer/Viewer.h"

#include <algorithm>

#include <QCoreApplication>
#include <QHideEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPainter>
#include <QScrollBar>

#include "platform/core/Exceptions.h"
#include "platform/report/Document.h"
#include "platform/report/Generator.h"
#include "platform/report/OutputSettings.h"
#include "platform/report/PageRenderer.h"
#include "platform/report/Report.h"
#include "platform/report/ReportOutput.h"
#include "platform/report/Units.h"
#include "platform/report/viewer/PrintDialog.h"
#include "platform/report/ReportTexts.h"

namespace report {

namespace {

// Floor for the scale, so a viewport smaller than the dead space still gives a positive page size.
constexpr double kMinimumPixelsPerMm = 0.05;
// A4 portrait stands in for the page size while nothing is shown.
constexpr double kDefaultWidthMm = 210;
constexpr double kDefaultHeightMm = 297;
// While pages come in, the window answers the user this often.
constexpr std::chrono::milliseconds kEventInterval{100};

// Thrown through the generation when the viewer is hidden while it runs.
struct GenerationStopped {};

}  // namespace

Viewer::Viewer(QWidget* parent) : QAbstractScrollArea(parent) {
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setFocusPolicy(Qt::StrongFocus);
    verticalScrollBar()->setSingleStep(increment_);
    horizontalScrollBar()->setSingleStep(increment_);
    // No document exists yet, so the ranges come from the A4 default size.
    updateScrollBars();
}

Viewer::~Viewer() = default;

void Viewer::renderReport() {
    if (!report_)
        throw core::Exception("The viewer has no report to show");
    // Events processed inside a running generation can call renderReport again; those calls return
    // at once.
    if (generating_)
        return;  // asked again while the pages come in (the page box entered anew): that generation goes on
    setStatus(reportText(ReportText::Generating));
    Generator generator(*report_);
    // The callback runs inside generate(), on this thread, once per page.
    generator.setProgress([this](const Document& partial, int finalPages) { showProgress(partial, finalPages); });
    generating_ = true;
    progressive_ = false;
    finalPages_ = 0;
    stopRequested_ = false;
    printRequested_ = false;
    generationStart_ = std::chrono::steady_clock::now();
    // An event processed during the generation can delete the viewer. alive then reads null, and
    // no member is touched.
    const QPointer<Viewer> alive(this);
    std::shared_ptr<const Document> document;
    try {
        document = std::make_shared<const Document>(generator.generate());
    } catch (const GenerationStopped&) {
        if (alive) {
            generating_ = false;
            document_.reset();  // the pages shown belonged to the generation
            pageIndex_ = 0;
            setStatus(reportText(ReportText::NoPages));
        }
        return;
    } catch (...) {
        // On an error, the shown pages are dropped only if they came from this generation; a
        // previously shown document stays. The error then reaches the caller.
        if (alive) {
            generating_ = false;
            if (progressive_) {
                document_.reset();
                pageIndex_ = 0;
                setStatus(reportText(ReportText::NoPages));
            }
        }
        throw;
    }
    generating_ = false;
    // A quick generation shows page 1 of a fresh document. A progressive one keeps the page the
    // user turned to.
    if (!progressive_) {
        setDocument(std::move(document));
    } else {
        // The page shown stays; its page-count texts and the status now know the last page.
        document_ = std::move(document);
        updateScrollBars();
        viewport()->update();
        setStatus(pageStatus());
    }
    // A print asked for during the generation runs now, and print() generates the report once
    // more.
    if (printRequested_) {
        printRequested_ = false;
        print();
    }
}

// From inside the generation, as each page starts. Nothing shows before the delay: a short report appears
// whole, as before. Afterwards the final pages are shown and the events of the window are processed.
void Viewer::showProgress(const Document& partial, int finalPages) {
    // Checked on every call, even before the delay, so a stop set during the previous event round
    // ends the generation at the next page.
    if (stopRequested_)
        throw GenerationStopped{};
    const auto now = std::chrono::steady_clock::now();
    // finalPages of 0 means no page is final yet, so nothing can be shown.
    if (finalPages == 0 || now - generationStart_ < progressiveDelay_)
        return;
    finalPages_ = finalPages;
    if (!progressive_) {
        progressive_ = true;
        // The generation owns the document until it ends; the viewer only reads it while the events run here.
        document_ = std::shared_ptr<const Document>(&partial, [](const Document*) {});
        // -1 gets showPage(0) past its same-index check.
        pageIndex_ = -1;
        showPage(0);
    } else if (now - lastEvents_ < kEventInterval) {
        return;
    } else {
        setStatus(pageStatus());
    }
    lastEvents_ = now;
    const QPointer<Viewer> alive(this);
    // The events handled here can hide or delete the viewer, turn pages, or call print or
    // renderReport.
    QCoreApplication::processEvents();
    if (!alive || stopRequested_)
        throw GenerationStopped{};
}

void Viewer::hideEvent(QHideEvent* event) {
    QAbstractScrollArea::hideEvent(event);
    // Closed, not minimized (the window system's own hide events are spontaneous).
    if (generating_ && !event->spontaneous())
        stopRequested_ = true;
}

void Viewer::setDocument(std::shared_ptr<const Document> document) {
    document_ = std::move(document);
    // -1 makes showPage(0) repaint and signal even when page 0 was already shown.
    pageIndex_ = -1;
    showPage(0);
}

// ---- zoom ----

void Viewer::setZoomSetting(ZoomSetting setting) {
    zoomSetting_ = setting;
    updateScrollBars();
    viewport()->update();
}

void Viewer::setZoomPercentage(int percentage) {
    // Rejected before any state changes, so the old zoom stays on error.
    if (percentage < 1 || percentage > 1000)
        throw core::Exception("A zoom of " + std::to_string(percentage) + "% is outside 1% to 1000%");
    zoomPercentage_ = percentage;
    setZoomSetting(ZoomSetting::Percentage);
}

QSizeF Viewer::pageSizeMm() const {
    if (!document_ || document_->pageCount() == 0)
        return {kDefaultWidthMm, kDefaultHeightMm};
    // The size of the page shown; a document with no pages uses the A4 default.
    const Page& page = document_->page(pageIndex_);
    return {page.width(), page.height()};
}

double Viewer::pixelsPerMm() const {
    const QSizeF page = pageSizeMm();
    // The fitting modes leave dead space on both sides: an 800-pixel viewport with 30 pixels of
    // dead space fits a 210 mm page at 740 / 210, about 3.52 pixels per mm.
    const double availableWidth = viewport()->width() - 2.0 * deadSpace_;
    const double availableHeight = viewport()->height() - 2.0 * deadSpace_;
    double scale = 0;
    switch (zoomSetting_) {
    case ZoomSetting::PageWidth:
        scale = availableWidth / page.width();
        break;
    case ZoomSetting::WholePage:
        scale = std::min(availableWidth / page.width(), availableHeight / page.height());
        break;
    case ZoomSetting::Percentage:
        // At 96 logical DPI, 100% gives 96 / 25.4, about 3.78 pixels per mm.
        scale = zoomPercentage_ / 100.0 * logicalDpiX() / kMillimetresPerInch;
        break;
    }
    return std::max(scale, kMinimumPixelsPerMm);
}

QSize Viewer::contentSize() const {
    const QSizeF page = pageSizeMm();
    const double scale = pixelsPerMm();
    // A 210 mm page at 3.52 pixels per mm rounds to 739 pixels, plus 60 of dead space, for 799.
    return {static_cast<int>(page.width() * scale + 0.5) + 2 * deadSpace_,
            static_cast<int>(page.height() * scale + 0.5) + 2 * deadSpace_};
}

// ---- pages ----

int Viewer::pageNo() const {
    return document_ && document_->pageCount() > 0 ? document_->page(pageIndex_).number() : 0;
}

int Viewer::pageCount() const {
    if (!document_)
        return 0;
    // While generating, only the pages that are final so far count, so navigation stays inside
    // them.
    return generating_ ? finalPages_ : document_->pageCount();
}

void Viewer::firstPage() { showPage(0); }
void Viewer::priorPage() { showPage(pageIndex_ - 1); }
void Viewer::nextPage() { showPage(pageIndex_ + 1); }
void Viewer::lastPage() { showPage(pageCount() - 1); }
void Viewer::gotoPage(int absolutePageNo) { showPage(absolutePageNo - 1); }

void Viewer::showPage(int index) {
    if (!document_)
        return;
    // With no pages this clamps to 0. Asking for the page already shown changes nothing and emits
    // no signal.
    const int clamped = std::clamp(index, 0, std::max(0, pageCount() - 1));
    if (clamped == pageIndex_)
        return;
    pageIndex_ = clamped;
    updateScrollBars();
    // Each page turned to starts at its top.
    verticalScrollBar()->setValue(0);
    viewport()->update();
    emit pageChanged();
    setStatus(pageStatus());
}

std::string Viewer::pageStatus() const {
    if (pageCount() == 0)
        return reportText(ReportText::NoPages);
    const std::string page = reportText(ReportText::Page) + " " + std::to_string(absolutePageNo());
    // The total is unknown while generating, so the generating text replaces "of N".
    return generating_ ? page + " - " + reportText(ReportText::Generating)
                       : page + " " + reportText(ReportText::Of) + " " + std::to_string(pageCount());
}

void Viewer::setStatus(std::string text) {
    statusText_ = std::move(text);
    emit statusChanged();
}

// ---- scrolling ----

void Viewer::updateScrollBars() {
    const QSize content = contentSize();
    const QSize client = viewport()->size();
    // Ranges exclude the client extent, so a position runs from 0 to content minus client and
    // stays at 0 when the page fits.
    verticalScrollBar()->setRange(0, std::max(0, content.height() - client.height()));
    verticalScrollBar()->setPageStep(client.height());
    horizontalScrollBar()->setRange(0, std::max(0, content.width() - client.width()));
    horizontalScrollBar()->setPageStep(client.width());
}

int Viewer::verticalPosition() const { return verticalScrollBar()->value(); }
void Viewer::setVerticalPosition(int position) { verticalScrollBar()->setValue(position); }
int Viewer::verticalRange() const { return contentSize().height(); }
int Viewer::clientHeight() const { return viewport()->height(); }
int Viewer::horizontalPosition() const { return horizontalScrollBar()->value(); }
void Viewer::setHorizontalPosition(int position) { horizontalScrollBar()->setValue(position); }
int Viewer::horizontalRange() const { return contentSize().width(); }
int Viewer::clientWidth() const { return viewport()->width(); }

void Viewer::setScrollIncrement(int pixels) {
    if (pixels < 1)
        throw core::Exception("A scroll increment must be at least one pixel");
    increment_ = pixels;
    verticalScrollBar()->setSingleStep(pixels);
    horizontalScrollBar()->setSingleStep(pixels);
}

// paintEvent reads the bar positions itself, so scrolling only repaints and the viewport is never
// moved.
void Viewer::scrollContentsBy(int, int) { viewport()->update(); }

void Viewer::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollBars();
}

// ---- look ----

void Viewer::setBackgroundColor(const QColor& color) {
    background_ = color;
    viewport()->update();
}

void Viewer::setPageColor(const QColor& color) {
    pageColor_ = color;
    viewport()->update();
}

void Viewer::setDeadSpace(int pixels) {
    if (pixels < 0)
        throw core::Exception("The viewer's dead space cannot be negative");
    deadSpace_ = pixels;
    updateScrollBars();
    viewport()->update();
}

void Viewer::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), background_);
    if (!document_ || document_->pageCount() == 0)
        return;
    const QSize content = contentSize();
    const double scale = pixelsPerMm();
    const QSizeF page = pageSizeMm();
    // A page narrower than the window stands in the middle.
    const int left =
        content.width() < viewport()->width() ? (viewport()->width() - content.width()) / 2 : -horizontalPosition();
    const QRectF paper(left + deadSpace_, deadSpace_ - verticalPosition(), page.width() * scale, page.height() * scale);
    painter.fillRect(paper, pageColor_);
    painter.setPen(Qt::black);
    // The border sits one pixel outside the paper's top and left edges.
    painter.drawRect(paper.adjusted(-1, -1, 0, 0));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setClipRect(paper);
    // The renderer places the page at the paper's corner with the same scale, clipped to the
    // paper.
    PageRenderer(*document_).render(painter, pageIndex_, paper.topLeft(), scale);
}

// ---- printing ----

OutputServices Viewer::effectiveServices() {
    // Fills only the services left empty, on a copy, so services_ keeps what the caller set.
    OutputServices services = services_;
    if (!services.printDialog)
        services.printDialog = [this](QPrinter& printer, const OutputSettings& settings) {
            // The documents folder is read from services_ when the dialog opens.
            return showPrintDialog(printer, settings, ReportOutput(services_).documentsFolder(), this);
        };
    if (!services.notify)
        services.notify = [this](const std::string& message) {
            QMessageBox::information(this, QString::fromStdString(reportText(ReportText::PrintTitle)),
                                     QString::fromStdString(message));
        };
    return services;
}

bool Viewer::print() {
    if (generating_) {
        // This only records the request; renderReport calls print() again when generate() returns.
        printRequested_ = true;  // the report generates once more for the printer when this generation ends
        return false;
    }
    ReportOutput output(effectiveServices());
    OutputSettings settings = report_ ? report_->output() : OutputSettings();
    settings.setDevice(OutputSettings::Device::Printer);
    // A bound report is generated again for the printer instead of printing the document on
    // screen.
    if (report_)
        return output.print(Generator(*report_).generate(), settings);
    if (!document_)
        throw core::Exception("The viewer has nothing to print");
    return output.print(*document_, settings);
}

}  // namespace report
