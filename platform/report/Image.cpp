/*
 * Decodes raw bytes into the element's picture: empty input clears it, undecodable data raises.
 */
#include "platform/report/Image.h"

#include "platform/core/Exceptions.h"

namespace report {

void Image::setImageData(const std::string& bytes) {
    if (bytes.empty()) {
        image_ = QImage();
        return;
    }
    // Decoding into a separate image means a failed load leaves the previous picture unchanged.
    QImage decoded;
    if (!decoded.loadFromData(reinterpret_cast<const uchar*>(bytes.data()), static_cast<int>(bytes.size())))
        throw core::Exception("Image '" + name() + "': the data is not a picture in a known format");
    image_ = decoded;
}

}  // namespace report
