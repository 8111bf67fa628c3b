/*
 * Turns a report Document into plain text that tests can compare line by line. dump walks the
 * pages in order and writes one header line per page. It then hands each page item to ItemWriter
 * through std::visit, which picks the operator() matching the item's alternative and appends one
 * indented line. The formatting helpers fix how numbers look: positions get two decimals, while
 * font sizes and line weights use default stream formatting. ItemWriter keeps the document so it
 * can resolve the font and image indices that items hold.
 */
#include "tests/report/support/DocumentDump.h"

#include <cstdio>
#include <sstream>
#include <variant>

namespace reporttest {

namespace {

// Rounds to two decimals, so 6.349 prints as "6.35" and 210 as "210.00".
std::string mm(double value) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.2f", value);
    return buffer;
}

// Prints left, top, width and height, not the right and bottom edges.
std::string box(const report::Rect& rect) {
    return "[" + mm(rect.left) + " " + mm(rect.top) + " " + mm(rect.width) + " " + mm(rect.height) + "]";
}

std::string colour(const report::Color& color) {
    return std::to_string(color.red) + "," + std::to_string(color.green) + "," + std::to_string(color.blue);
}

// Default stream formatting drops trailing zeros, so 14.0 prints as "14" and 0.75 as "0.75"; this
// keeps font sizes and weights short.
std::string number(double value) {
    std::ostringstream text;
    text << value;
    return text.str();
}

std::string font(const report::FontSpec& value) {
    std::string text = value.family + " " + number(value.size);
    if (value.bold)
        text += " bold";
    if (value.italic)
        text += " italic";
    if (value.underline)
        text += " underline";
    return text;
}

// Only the three shown enumerators get a word; any other value, such as one cast from an
// out-of-range integer, prints "?".
const char* alignment(report::Alignment value) {
    switch (value) {
    case report::Alignment::Left:
        return "left";
    case report::Alignment::Center:
        return "centre";
    case report::Alignment::Right:
        return "right";
    }
    return "?";
}

class ItemWriter {
public:
    ItemWriter(const report::Document& document, std::ostream& out) : document_(document), out_(out) {}

    // The item holds an index into the document's font table; the font is written as family, size
    // and styles.
    void operator()(const report::TextItem& item) {
        out_ << "  text " << box(item.box) << ' ' << font(document_.fonts().at(item.font)) << ' '
             << alignment(item.alignment);
        // Black is left out so that the common case stays short; any other colour is added as
        // red,green,blue.
        if (!(item.color == report::Color::black()))
            out_ << " colour " << colour(item.color);
        out_ << " \"" << item.text << "\"\n";
    }
    void operator()(const report::LineItem& item) {
        out_ << "  line " << mm(item.x1) << ',' << mm(item.y1) << ' ' << mm(item.x2) << ',' << mm(item.y2) << ' '
             << number(item.weight) << "pt";
        if (!(item.color == report::Color::black()))
            out_ << " colour " << colour(item.color);
        out_ << '\n';
    }
    // Fill and frame are optional and each is printed only when set. The frame width goes with the
    // frame, so an unframed box never shows a width.
    void operator()(const report::RectItem& item) {
        out_ << "  rect " << box(item.box);
        if (item.fill)
            out_ << " fill " << colour(*item.fill);
        if (item.frame)
            out_ << " frame " << colour(*item.frame) << ' ' << number(item.frameWidth) << "pt";
        out_ << '\n';
    }
    // Only the pixel size of the referenced image is written, so two different pictures of equal
    // size dump alike.
    void operator()(const report::ImageItem& item) {
        const QImage& picture = document_.images().at(item.image);
        out_ << "  image " << box(item.box) << ' ' << picture.width() << 'x' << picture.height() << '\n';
    }
    void operator()(const report::CheckBoxItem& item) {
        out_ << "  check " << box(item.box) << (item.checked ? " ticked" : " empty");
        if (!(item.color == report::Color::black()))
            out_ << " colour " << colour(item.color);
        out_ << '\n';
    }

private:
    const report::Document& document_;
    std::ostream& out_;
};

}  // namespace

// index + 1 is the page's position in the whole document, while number() and sectionPageCount()
// come from the page itself. The two can differ, as in "page 4 (number 1 of 2)".
std::string dump(const report::Document& document) {
    std::ostringstream out;
    ItemWriter writer(document, out);
    for (int index = 0; index < document.pageCount(); ++index) {
        const report::Page& page = document.page(index);
        out << "page " << index + 1 << " (number " << page.number() << " of " << page.sectionPageCount() << ") "
            << mm(page.width()) << " x " << mm(page.height()) << '\n';
        // Items are written in the order items() yields them, which is the order the expected text
        // must follow.
        for (const report::PageItem& item : page.items())
            std::visit(writer, item);
    }
    return out.str();
}

}  // namespace reporttest
