#pragma once

class QPrinter;

namespace report {

class Document;

// Draws a Document on a printer that is set up (by a print dialog or by code): the printer's page range, when
// it has one, picks the pages; each page takes its own paper size.
class PrinterDevice {
public:
    // Raises when the printer cannot be started or fails while printing.
    static void print(const Document& document, QPrinter& printer);
};

}  // namespace report
