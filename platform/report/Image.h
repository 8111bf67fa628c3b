#pragma once

#include <string>

#include <QImage>

#include "platform/report/Element.h"
#include "platform/report/ElementVisitor.h"

namespace report {

// A picture. Stretched, it fills its box, or with the aspect ratio kept it grows until it touches two sides; not
// stretched, it prints at its own size (shrunk to fit the box when larger). Centred in the box when asked,
// otherwise at the box's top left corner.
class Image : public Element {
public:
    using Element::Element;

    const QImage& image() const { return image_; }
    void setImage(const QImage& image) { image_ = image; }
    void setImageData(const std::string& bytes);  // any format Qt reads; raises on data that is not a picture
    void clear() { image_ = QImage(); }

    bool stretch() const { return stretch_; }
    void setStretch(bool stretch) { stretch_ = stretch; }
    bool keepAspectRatio() const { return keepAspectRatio_; }
    void setKeepAspectRatio(bool keep) { keepAspectRatio_ = keep; }
    bool center() const { return center_; }
    void setCenter(bool center) { center_ = center; }

    void accept(ElementVisitor& visitor) override { visitor.visit(*this); }

private:
    QImage image_;
    bool stretch_ = true;
    bool keepAspectRatio_ = false;
    bool center_ = true;
};

}  // namespace report
