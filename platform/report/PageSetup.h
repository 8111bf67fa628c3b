#pragma once

namespace report {

// Paper and margins, in millimetres.
class PageSetup {
public:
    enum class Paper { A4, Letter, Custom };
    enum class Orientation { Portrait, Landscape };

    Paper paper() const { return paper_; }
    void setPaper(Paper paper) { paper_ = paper; }
    void setCustomPaper(double widthMm, double heightMm);  // portrait sizes; raises on a size that is not positive
    Orientation orientation() const { return orientation_; }
    void setOrientation(Orientation orientation) { orientation_ = orientation; }

    double marginTop() const { return top_; }
    double marginBottom() const { return bottom_; }
    double marginLeft() const { return left_; }
    double marginRight() const { return right_; }
    void setMargins(double top, double left, double right, double bottom);  // raises on negative margins

    // The paper as it lies in the chosen orientation.
    double paperWidth() const;
    double paperHeight() const;
    double printableWidth() const { return paperWidth() - left_ - right_; }
    double printableHeight() const { return paperHeight() - top_ - bottom_; }

private:
    Paper paper_ = Paper::A4;
    Orientation orientation_ = Orientation::Portrait;
    double customWidth_ = 210;
    double customHeight_ = 297;
    double top_ = 6.35;
    double left_ = 6.35;
    double right_ = 6.35;
    double bottom_ = 6.35;
};

}  // namespace report
