/*
 * Opens an .xlsx file with the unzip command line tool and parses its XML members with
 * QXmlStreamReader into plain maps that a test can query. The constructor does all the work, in a
 * fixed order: it checks that every .xml and .rels member parses, then reads the sheet names, the
 * cell style formats and the shared strings, and last the first sheet, whose cells refer back by
 * index to the styles and shared strings read before it. After construction the object only
 * answers lookups by cell reference or column number. Every failed unzip call and every parse
 * error throws std::runtime_error.
 */
#pragma once

#include <QProcess>
#include <QStringList>
#include <QXmlStreamReader>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// What a person's spreadsheet program would read from an .xlsx file, read back by unzipping it: the
// sheet names, and the cells and column widths of the first sheet. As strict as such a program: a member
// that is no well-formed XML raises, as does a file that is no zip archive.
class XlsxContents {
public:
    // The kind decides whether text or number holds the value. The format comes from the cell's
    // style for both kinds, so a text cell can carry a number format too.
    struct Cell {
        enum class Kind { Number, Text } kind;
        std::string text;    // a text cell's text
        double number = 0;   // a number cell's value (day count for dates)
        std::string format;  // the number format code; empty for the general format
    };

    // The reads run in this order because readFirstSheet looks up styleFormats_ and shared_ by
    // index, so both must be filled before it. The well-formedness pass comes first, so a broken
    // member is reported by name before any reader meets it.
    explicit XlsxContents(const std::string& path) : path_(path) {
        for (const QString& name : members())
            if (name.endsWith(".xml") || name.endsWith(".rels"))
                wellFormed(name.toStdString());
        readSheetNames();
        readStyles();
        readSharedStrings();
        readFirstSheet();
    }

    const std::vector<std::string>& sheetNames() const { return sheetNames_; }
    // The cell at "A1"-style reference; none for an empty cell.
    std::optional<Cell> cell(const std::string& reference) const {
        const auto it = cells_.find(reference);
        return it == cells_.end() ? std::nullopt : std::optional<Cell>(it->second);
    }
    // Counts only cells that had a value element. Empty cells that only carry a style are never
    // stored.
    int cellCount() const { return static_cast<int>(cells_.size()); }
    // The number of the last row element in the sheet, counting rows that have no values; 0 when
    // the sheet has no rows.
    int lastRow() const { return lastRow_; }
    // The width set for a column (1-based), as the file stores it; none when it keeps the default.
    std::optional<double> columnWidth(int column) const {
        const auto it = widths_.find(column);
        return it == widths_.end() ? std::nullopt : std::optional<double>(it->second);
    }

    // unzip -p writes the member's bytes to standard output; the wait lasts up to 30 seconds. A
    // timeout or a non-zero exit throws, for example for a missing member or for a file that is no
    // zip archive.
    static std::string member(const std::string& path, const std::string& name) {
        QProcess unzip;
        // unzip reads member names as patterns: "[" is taken literally only inside brackets.
        unzip.start("unzip", {"-p", QString::fromStdString(path), QString::fromStdString(name).replace("[", "[[]")});
        if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
            throw std::runtime_error("unzip could not read " + name + " from " + path);
        return unzip.readAllStandardOutput().toStdString();
    }

    // unzip -Z1 lists one member name per line. The trailing newline would give an empty entry,
    // which SkipEmptyParts drops.
    QStringList members() const {
        QProcess unzip;
        unzip.start("unzip", {"-Z1", QString::fromStdString(path_)});
        if (!unzip.waitForFinished(30000) || unzip.exitCode() != 0)
            throw std::runtime_error("unzip could not list " + path_);
        return QString::fromUtf8(unzip.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    }

private:
    // Reading to the end without looking at the tokens makes QXmlStreamReader check the whole
    // document. Any error is only looked at afterwards, with the line where parsing stopped.
    void wellFormed(const std::string& name) const {
        QXmlStreamReader xml(QByteArray::fromStdString(member(path_, name)));
        while (!xml.atEnd())
            xml.readNext();
        if (xml.hasError())
            throw std::runtime_error(name + " in " + path_ + " is no well-formed XML: " +
                                     xml.errorString().toStdString() + " at line " + std::to_string(xml.lineNumber()));
    }

    static double number(const std::string& text) { return QString::fromStdString(text).toDouble(); }

    // A missing attribute gives an empty string.
    static std::string attribute(const QXmlStreamReader& xml, const char* name) {
        return xml.attributes().value(QLatin1String(name)).toString().toStdString();
    }

    // Sheet names come in the order of their sheet elements in the workbook.
    void readSheetNames() {
        QXmlStreamReader xml(QByteArray::fromStdString(member(path_, "xl/workbook.xml")));
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("sheet"))
                sheetNames_.push_back(attribute(xml, "name"));
        }
    }

    // A cell's s attribute indexes the xf entries of cellXfs, so styleFormats_ holds their format
    // codes in the same order. The map starts with two built-in ids that files may use without
    // declaring a numFmt element. numFmt elements precede cellXfs in the file, so custom codes are
    // known by the time the xf entries are read. An id never seen maps to the empty, general code.
    // The flag keeps xf elements outside cellXfs out of the list.
    void readStyles() {
        QXmlStreamReader xml(QByteArray::fromStdString(member(path_, "xl/styles.xml")));
        std::map<std::string, std::string> codes{{"0", ""}, {"14", "mm-dd-yy"}};
        bool inCellXfs = false;
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isStartElement() && xml.name() == QLatin1String("numFmt"))
                codes[attribute(xml, "numFmtId")] = attribute(xml, "formatCode");
            else if (xml.isStartElement() && xml.name() == QLatin1String("cellXfs"))
                inCellXfs = true;
            else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs"))
                inCellXfs = false;
            else if (inCellXfs && xml.isStartElement() && xml.name() == QLatin1String("xf"))
                styleFormats_.push_back(codes[attribute(xml, "numFmtId")]);
        }
    }

    // A workbook without texts has no shared strings at all.
    void readSharedStrings() {
        // Lists the members again through unzip; the constructor's list is not reused.
        if (!members().contains("xl/sharedStrings.xml"))
            return;
        QXmlStreamReader xml(QByteArray::fromStdString(member(path_, "xl/sharedStrings.xml")));
        while (!xml.atEnd()) {
            xml.readNext();
            // Each si starts a new entry and every t inside it is appended to it, so a string
            // split into formatted runs comes back whole.
            if (xml.isStartElement() && xml.name() == QLatin1String("si"))
                shared_.emplace_back();
            else if (xml.isStartElement() && xml.name() == QLatin1String("t"))
                shared_.back() += xml.readElementText().toStdString();
        }
    }

    // A cell's value arrives as a child element after its c start tag. The reference, type and
    // style are therefore kept from the c tag until its v element, or its inline t element, is
    // read.
    void readFirstSheet() {
        QXmlStreamReader xml(QByteArray::fromStdString(member(path_, "xl/worksheets/sheet1.xml")));
        std::string reference;
        std::string type;
        int style = 0;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("col")) {
                // One col element covers columns min to max, and each gets the same width: min 2,
                // max 4 sets columns 2, 3 and 4.
                for (int c = std::stoi(attribute(xml, "min")); c <= std::stoi(attribute(xml, "max")); ++c)
                    widths_[c] = number(attribute(xml, "width"));
            } else if (xml.name() == QLatin1String("row")) {
                lastRow_ = std::stoi(attribute(xml, "r"));
            } else if (xml.name() == QLatin1String("c")) {
                reference = attribute(xml, "r");
                type = attribute(xml, "t");
                const std::string s = attribute(xml, "s");
                // A cell without an s attribute uses style 0.
                style = s.empty() ? 0 : std::stoi(s);
            } else if (xml.name() == QLatin1String("v") || (type == "inlineStr" && xml.name() == QLatin1String("t"))) {
                const std::string value = xml.readElementText().toStdString();
                // at() throws when the style index lies beyond the xf entries read from cellXfs.
                Cell cell{Cell::Kind::Number, {}, 0, styleFormats_.at(style)};
                if (type == "s") {
                    cell.kind = Cell::Kind::Text;
                    // For type s the value is an index into the shared strings: "0" picks the text
                    // of the first si.
                    cell.text = shared_.at(std::stoi(value));
                } else if (type == "str" || type == "inlineStr") {
                    cell.kind = Cell::Kind::Text;
                    cell.text = value;
                } else {
                    // Cells without a type, or with any type other than the text types above, are
                    // read as numbers.
                    cell.number = number(value);
                }
                // A later value with the same reference replaces the earlier one.
                cells_[reference] = cell;
            }
        }
    }

    std::string path_;
    std::vector<std::string> sheetNames_;
    std::vector<std::string> styleFormats_;
    std::vector<std::string> shared_;
    std::map<std::string, Cell> cells_;
    std::map<int, double> widths_;
    int lastRow_ = 0;
};
