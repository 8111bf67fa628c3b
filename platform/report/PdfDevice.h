#pragma once

#include <string>
#include <vector>

namespace report {

class Document;

// Writes a Document to a PDF file: fonts embedded, text extractable, one PDF page per page at its paper size.
class PdfDevice {
public:
    // Raises a message naming the file when it cannot be written; a file of that name is replaced only by
    // a complete one. The partial files that killed writers left in its folder go first: their paths are
    // returned for the caller to tell the user.
    static std::vector<std::string> write(const Document& document, const std::string& path,
                                          const std::string& title = {});
};

}  // namespace report
