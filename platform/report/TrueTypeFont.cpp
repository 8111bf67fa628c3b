/*
 * Reads the metrics and names that a PDF font descriptor needs straight from the big-endian tables
 * of a QRawFont, and builds a cut-down font file for embedding. The constructor copies the head,
 * hhea, hmtx, maxp, loca and glyf tables once and decodes the scalar fields, which advance and the
 * header's accessors then scale by 1000 / unitsPerEm. subset gathers the requested glyphs, glyph 0
 * and the components of composite glyphs. It rewrites glyf and loca with the glyph numbers
 * unchanged and writes a new table directory with checksums. Any read past a table's end yields 0
 * instead of failing.
 */
#include "platform/report/TrueTypeFont.h"

#include <algorithm>
#include <map>
#include <vector>

namespace report {

namespace {

// Big-endian unsigned 16-bit read. An offset whose two bytes are not both inside the table gives
// 0, so every reader below returns zeros for a short or missing table rather than indexing past
// its end.
int u16(const QByteArray& table, int offset) {
    if (offset + 2 > table.size())
        return 0;
    return (static_cast<unsigned char>(table[offset]) << 8) | static_cast<unsigned char>(table[offset + 1]);
}

// The same two bytes read as signed: 0xFFF6 gives 65526 from u16 and then -10.
int s16(const QByteArray& table, int offset) { return static_cast<int16_t>(u16(table, offset)); }

// Two 16-bit reads, high half first; a short table contributes 0 for each missing half.
quint32 u32(const QByteArray& table, int offset) {
    return (static_cast<quint32>(u16(table, offset)) << 16) | static_cast<quint32>(u16(table, offset + 2));
}

// Appends the low 16 bits, high byte first, the byte order every table here uses.
void put16(QByteArray& out, int value) {
    out.append(static_cast<char>((value >> 8) & 0xff));
    out.append(static_cast<char>(value & 0xff));
}

void put32(QByteArray& out, quint32 value) {
    put16(out, static_cast<int>(value >> 16));
    put16(out, static_cast<int>(value & 0xffff));
}

// Overwrites four bytes in place; offset + 3 must already lie inside out.
void set32(QByteArray& out, int offset, quint32 value) {
    out[offset] = static_cast<char>(value >> 24);
    out[offset + 1] = static_cast<char>((value >> 16) & 0xff);
    out[offset + 2] = static_cast<char>((value >> 8) & 0xff);
    out[offset + 3] = static_cast<char>(value & 0xff);
}

// Adds the data as big-endian 32-bit words with 32-bit wraparound, padding a final partial word
// with zeros: the bytes 01 02 03 count as the word 0x01020300.
quint32 checksum(const QByteArray& data) {
    quint32 sum = 0;
    for (int i = 0; i < data.size(); i += 4) {
        quint32 word = 0;
        for (int b = 0; b < 4; ++b)
            word = (word << 8) | (i + b < data.size() ? static_cast<unsigned char>(data[i + b]) : 0u);
        sum += word;
    }
    return sum;
}

// The PostScript name (name id 6), from the Windows (UTF-16) or the Macintosh (Roman) record.
std::string postscriptNameOf(const QByteArray& name) {
    // The record count is at offset 2 and the start of string storage at offset 4. The 12-byte
    // records follow a 6-byte header.
    const int count = u16(name, 2);
    const int strings = u16(name, 4);
    for (int i = 0; i < count; ++i) {
        // In each record the platform is at +0, the name id at +6, the length at +8, and the
        // string offset at +10, counted from the storage start.
        const int record = 6 + 12 * i;
        const int platform = u16(name, record);
        // Only name id 6 on platform 1 or 3 is read; records for any other platform are skipped.
        if (u16(name, record + 6) != 6 || (platform != 1 && platform != 3))
            continue;
        const int length = u16(name, record + 8);
        const int offset = strings + u16(name, record + 10);
        std::string result;
        if (platform == 3) {
            // Platform 3 strings are 16-bit units. Only the low 7 bits of each unit are kept, and
            // an odd trailing byte is dropped.
            for (int c = 0; c + 1 < length; c += 2)
                result += static_cast<char>(u16(name, offset + c) & 0x7f);
        } else {
            // Platform 1 bytes are taken as they are; mid clips at the table's end.
            result = name.mid(offset, length).toStdString();
        }
        // An empty result falls through to the next matching record.
        if (!result.empty())
            return result;
    }
    // Empty when no record matches; the constructor then falls back to the family name.
    return {};
}

}  // namespace

// A table the font lacks is an empty array, and every field read from it decodes to 0 through the
// bounded readers.
TrueTypeFont::TrueTypeFont(const QRawFont& raw)
    : raw_(raw), head_(raw.fontTable("head")), hhea_(raw.fontTable("hhea")), hmtx_(raw.fontTable("hmtx")),
      maxp_(raw.fontTable("maxp")), loca_(raw.fontTable("loca")), glyf_(raw.fontTable("glyf")) {
    // Floored at 16 so scaled() never divides by zero when head is missing.
    unitsPerEm_ = std::max(16, u16(head_, 18));
    xMin_ = s16(head_, 36);
    yMin_ = s16(head_, 38);
    xMax_ = s16(head_, 40);
    yMax_ = s16(head_, 42);
    // The same switch glyphData reads: 1 selects 32-bit loca entries; any other value selects
    // 16-bit entries stored as half the offset.
    longOffsets_ = s16(head_, 50) == 1;
    ascender_ = s16(hhea_, 4);
    descender_ = s16(hhea_, 6);
    metricsCount_ = u16(hhea_, 34);
    glyphCount_ = u16(maxp_, 4);
    const QByteArray os2 = raw.fontTable("OS/2");
    // Cap height is read from OS/2 only when its version is 2 or higher; an older or missing table
    // falls back to the ascender.
    capHeight_ = u16(os2, 0) >= 2 ? s16(os2, 88) : ascender_;
    const QByteArray post = raw.fontTable("post");
    // A 16.16 fixed-point value: 0xFFF40000 reads as -786432 and divides to -12.
    italicAngle_ = static_cast<int32_t>(u32(post, 4)) / 65536.0;
    fixedPitch_ = u32(post, 12) != 0;
    postscriptName_ = postscriptNameOf(raw.fontTable("name"));
    // Spaces are removed from the family name, so "My Font" becomes "MyFont".
    if (postscriptName_.empty())
        postscriptName_ = raw.familyName().remove(QLatin1Char(' ')).toStdString();
}

// hmtx starts with metricsCount_ 4-byte entries, each led by an advance, and later glyphs reuse
// the last advance. With 3 entries, glyph 7 uses index 2, bytes 8 and 9.
double TrueTypeFont::advance(quint32 glyph) const {
    if (metricsCount_ == 0)
        return 0;
    const int index = std::min(static_cast<int>(glyph), metricsCount_ - 1);
    return scaled(u16(hmtx_, 4 * index));
}

// loca holds one more entry than there are glyphs, so glyph g spans from entry g to entry g + 1.
// With short entries 0x0010 and 0x0018 the outline is bytes 32 to 48.
QByteArray TrueTypeFont::glyphData(quint32 glyph) const {
    if (static_cast<int>(glyph) >= glyphCount_)
        return {};
    const quint32 start = longOffsets_ ? u32(loca_, 4 * glyph) : 2u * u16(loca_, 2 * glyph);
    const quint32 end = longOffsets_ ? u32(loca_, 4 * (glyph + 1)) : 2u * u16(loca_, 2 * (glyph + 1));
    // Equal offsets, meaning a glyph with no outline, or an end past glyf give an empty array.
    if (end <= start || end > static_cast<quint32>(glyf_.size()))
        return {};
    return glyf_.mid(static_cast<int>(start), static_cast<int>(end - start));
}

QByteArray TrueTypeFont::subset(const std::set<quint32>& glyphs) const {
    // The glyphs used, with the parts of composite glyphs and the missing-glyph box.
    std::set<quint32> kept;
    // A work list instead of recursion; glyph 0 is always pushed and kept.
    std::vector<quint32> pending(glyphs.begin(), glyphs.end());
    pending.push_back(0);
    while (!pending.empty()) {
        const quint32 glyph = pending.back();
        pending.pop_back();
        // A failed insert means the glyph was handled already, which also ends cycles among
        // component references.
        if (!kept.insert(glyph).second)
            continue;
        const QByteArray data = glyphData(glyph);
        // Fewer than 10 bytes or a non-negative first field marks a simple glyph. Composites have
        // a negative first field, and their component records start at byte 10.
        if (data.size() < 10 || s16(data, 0) >= 0)
            continue;
        int offset = 10;
        // Each record starts with flags and a component glyph number, and flag 0x20 means another
        // record follows. The loop starts with that flag set so it runs at least once.
        for (int flags = 0x20; flags & 0x20;) {
            flags = u16(data, offset);
            const quint32 part = static_cast<quint32>(u16(data, offset + 2));
            if (!kept.count(part))
                pending.push_back(part);
            // Skips the 4 bytes of flags and glyph, then 4 argument bytes when 0x1 is set or 2
            // otherwise, then 2, 4 or 8 bytes when 0x8, 0x40 or 0x80 is set. Flags 0x29 give a
            // record of 4 + 4 + 2 = 10 bytes.
            offset += 4 + ((flags & 0x1) ? 4 : 2);
            if (flags & 0x8)
                offset += 2;
            else if (flags & 0x40)
                offset += 4;
            else if (flags & 0x80)
                offset += 8;
            // Stops once the records reach the end of the glyph's data.
            if (offset >= data.size())
                break;
        }
    }

    QByteArray glyf;
    QByteArray loca;
    // Every glyph gets a long loca entry, but only kept glyphs get outline bytes. Dropped glyphs
    // become empty, and cmap and hmtx, copied unchanged, still match the glyph numbers. Each
    // outline is padded to 4 bytes so the next offset stays aligned.
    for (int glyph = 0; glyph < glyphCount_; ++glyph) {
        put32(loca, static_cast<quint32>(glyf.size()));
        if (kept.count(static_cast<quint32>(glyph))) {
            glyf += glyphData(static_cast<quint32>(glyph));
            while (glyf.size() % 4)
                glyf.append('\0');
        }
    }
    // The closing entry that ends the last glyph.
    put32(loca, static_cast<quint32>(glyf.size()));
    QByteArray head = head_;
    // Only a head of at least 54 bytes is patched: its checksum adjustment is zeroed until the
    // file is complete, and its index format is set to 1 to match the long loca written above.
    if (head.size() >= 54) {
        set32(head, 8, 0);
        head[50] = 0;
        head[51] = 1;  // long offsets in loca
    }

    std::map<std::string, QByteArray> tables{{"head", head},  {"hhea", hhea_}, {"hmtx", hmtx_},
                                             {"maxp", maxp_}, {"loca", loca},  {"glyf", glyf}};
    // These tables are copied when the font has them. The name table and any table not listed are
    // left out.
    for (const char* tag : {"cvt ", "fpgm", "prep", "cmap", "OS/2", "post"})
        if (QByteArray table = raw_.fontTable(tag); !table.isEmpty())
            tables.emplace(tag, std::move(table));

    // power is the largest power of two not above count. With 9 tables power is 8 and log2 is 3,
    // which gives 128 and 16 for the two fields after log2.
    const int count = static_cast<int>(tables.size());
    int power = 1;
    int log2 = 0;
    while (power * 2 <= count) {
        power *= 2;
        ++log2;
    }
    QByteArray file;
    put32(file, 0x00010000);
    put16(file, count);
    put16(file, power * 16);
    put16(file, log2);
    put16(file, count * 16 - power * 16);
    // Data starts after the 12-byte header and 16 bytes per directory entry. std::map yields the
    // tags in sorted order, and both loops below walk the tables in that same order.
    quint32 offset = 12 + 16 * static_cast<quint32>(count);
    for (const auto& [tag, data] : tables) {
        file.append(tag.data(), 4);
        put32(file, checksum(data));
        put32(file, offset);
        put32(file, static_cast<quint32>(data.size()));
        // Each offset advances by the length rounded up to 4, matching the padding the second loop
        // appends.
        offset += (static_cast<quint32>(data.size()) + 3) & ~3u;
    }
    int headOffset = 0;
    for (const auto& [tag, data] : tables) {
        if (tag == "head")
            headOffset = static_cast<int>(file.size());
        file += data;
        while (file.size() % 4)
            file.append('\0');
    }
    // The file's sum was taken with this field at zero. Storing the constant minus that sum at an
    // aligned position makes the whole file's 32-bit sum equal the constant.
    if (head.size() >= 54)
        set32(file, headOffset + 8, 0xB1B0AFBAu - checksum(file));
    return file;
}

}  // namespace report
