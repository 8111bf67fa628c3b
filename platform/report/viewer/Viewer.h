#pragma once

#include <chrono>
#include <memory>
#include <string>

#include <QAbstractScrollArea>
#include <QColor>

#include "platform/report/OutputServices.h"

namespace report {

class Document;
class Report;

// Shows the pages of a report one at a time at a zoom, on a grey background with the page in white, 30 pixels
// of dead space around it. Bound to a report, renderReport() generates it afresh and shows page 1; a document
// read from an archive can be shown as well. Page changes and status changes are signalled; the status text
// reads "Página 3 de 12".
//
// Scroll bars follow the classic scroll-box model: a position, a range (the whole extent of the page with its
// dead space), an increment, and the client extent; the position goes from 0 to range minus client.
class Viewer : public QAbstractScrollArea {
    Q_OBJECT

public:
    enum class ZoomSetting { PageWidth, WholePage, Percentage };

    explicit Viewer(QWidget* parent = nullptr);
    ~Viewer() override;

    // The report shown and printed; not owned.
    Report* report() const { return report_; }
    void setReport(Report* report) { report_ = report; }
    // Generates the report afresh and shows its first page; errors of the generation propagate. A generation
    // that lasts longer than the progressive delay shows its pages as they become final, page 1 first, and
    // keeps the window working meanwhile: the pages so far can be turned and zoomed, the status reads
    // "Página 2 - Gerando o relatório..." until the last page is known, a print asked for meanwhile runs at
    // the end, and hiding the viewer stops the generation.
    void renderReport();
    bool generating() const { return generating_; }
    void setProgressiveDelay(std::chrono::milliseconds delay) { progressiveDelay_ = delay; }
    // Shows a generated document (page 1).
    void setDocument(std::shared_ptr<const Document> document);
    const Document* document() const { return document_.get(); }

    ZoomSetting zoomSetting() const { return zoomSetting_; }
    void setZoomSetting(ZoomSetting setting);
    int zoomPercentage() const { return zoomPercentage_; }
    void setZoomPercentage(int percentage);  // also switches the setting to Percentage; 1 to 1000
    double pixelsPerMm() const;              // the scale in effect

    int absolutePageNo() const { return document_ ? pageIndex_ + 1 : 0; }  // 1-based over the whole document
    int pageNo() const;     // the page's number within its numbering section
    int pageCount() const;  // pages of the document
    void firstPage();
    void priorPage();
    void nextPage();
    void lastPage();
    void gotoPage(int absolutePageNo);  // clamped to the pages there are

    int verticalPosition() const;
    void setVerticalPosition(int position);  // clamped to 0 .. range - client
    int verticalRange() const;
    int verticalIncrement() const { return increment_; }
    int clientHeight() const;
    int horizontalPosition() const;
    void setHorizontalPosition(int position);
    int horizontalRange() const;
    int horizontalIncrement() const { return increment_; }
    int clientWidth() const;
    void setScrollIncrement(int pixels);

    std::string statusText() const { return statusText_; }

    // Prints the report, generated afresh, on the printer (with the print dialog when the report asks for it),
    // or the document shown when no report is bound. False when the dialog was cancelled, and while the pages
    // still come in: the print then follows the end of the generation.
    bool print();
    // Replaces the print dialog, the message to the user and the documents folder used by print().
    void setOutputServices(OutputServices services) { services_ = std::move(services); }

    QColor backgroundColor() const { return background_; }
    void setBackgroundColor(const QColor& color);
    QColor pageColor() const { return pageColor_; }
    void setPageColor(const QColor& color);
    int deadSpace() const { return deadSpace_; }
    void setDeadSpace(int pixels);

signals:
    void pageChanged();
    void statusChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void showPage(int index);
    void showProgress(const Document& partial, int finalPages);
    std::string pageStatus() const;
    void setStatus(std::string text);
    void updateScrollBars();
    QSizeF pageSizeMm() const;
    QSize contentSize() const;
    OutputServices effectiveServices();

    Report* report_ = nullptr;
    std::shared_ptr<const Document> document_;
    int pageIndex_ = 0;
    ZoomSetting zoomSetting_ = ZoomSetting::PageWidth;
    int zoomPercentage_ = 100;
    int increment_ = 20;
    int deadSpace_ = 30;
    QColor background_{160, 160, 160};
    QColor pageColor_{Qt::white};
    std::string statusText_;
    OutputServices services_;

    // While a generation shows its pages: the pages final so far, and what waits for its end.
    bool generating_ = false;
    bool progressive_ = false;
    int finalPages_ = 0;
    bool stopRequested_ = false;
    bool printRequested_ = false;
    std::chrono::milliseconds progressiveDelay_{300};
    std::chrono::steady_clock::time_point generationStart_;
    std::chrono::steady_clock::time_point lastEvents_;
};

}  // namespace report
