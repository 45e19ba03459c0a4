// Reading, changing and writing TrueType faces: line metrics, names, emboldened outlines.
//
// SPDX-License-Identifier: GPL-3.0-or-later

#include "FaceTransforms.h"

#include <QMap>
#include <QVector>
#include <QtEndian>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <numeric>
#include <type_traits>
#include <vector>

namespace {

// Offsets of the fields this file reads or changes, by table.
constexpr int HeadCheckSumAdjustment = 8;
constexpr int HeadUnitsPerEm = 18;
constexpr int HeadBoundingBox = 36;  // xMin, yMin, xMax, yMax
constexpr int HeadMacStyle = 44;
constexpr int HeadIndexToLocFormat = 50;
constexpr int HheaAdvanceWidthMax = 10;
constexpr int HheaMinLeftSideBearing = 12;  // then the right side bearing and the x extent
constexpr int HheaNumberOfHMetrics = 34;
constexpr int MaxpNumGlyphs = 4;
constexpr int MaxpMaxPoints = 6;              // then contours, composite points and contours
constexpr int MaxpMaxComponentElements = 28;  // then the component depth
constexpr int OS2WeightClass = 4;
constexpr int OS2FsSelection = 62;
constexpr int OS2TypoAscender = 68;  // then the typo descender and line gap
constexpr int OS2WinAscent = 74;     // then the Windows descent

constexpr quint16 FsSelectionBold = 0x20;
constexpr quint16 FsSelectionRegular = 0x40;
constexpr quint16 FsSelectionUseTypoMetrics = 0x80;
constexpr quint16 MacStyleBold = 0x01;

// The tables of a TrueType face by tag, and its version word.
struct TFace {
    quint32 version = 0;
    QMap<QByteArray, QByteArray> tables;
};

// Reads and writes of big-endian fields; a field that does not lie wholly
// inside the data reads as 0 and is not written.
bool Holds(const QByteArray& data, qsizetype offset, qsizetype size) {
    return offset >= 0 && offset + size <= data.size();
}

quint16 ReadU16(const QByteArray& data, qsizetype offset) {
    return Holds(data, offset, 2) ? qFromBigEndian<quint16>(data.constData() + offset) : 0;
}

quint32 ReadU32(const QByteArray& data, qsizetype offset) {
    return Holds(data, offset, 4) ? qFromBigEndian<quint32>(data.constData() + offset) : 0;
}

void WriteU16(QByteArray& data, qsizetype offset, quint16 value) {
    if (Holds(data, offset, 2))
        qToBigEndian(value, data.data() + offset);
}

void WriteI16(QByteArray& data, qsizetype offset, qint16 value) {
    WriteU16(data, offset, static_cast<quint16>(value));
}

void WriteU32(QByteArray& data, qsizetype offset, quint32 value) {
    if (Holds(data, offset, 4))
        qToBigEndian(value, data.data() + offset);
}

void AppendU16(QByteArray& data, quint16 value) {
    char bytes[2];
    qToBigEndian(value, bytes);
    data.append(bytes, 2);
}

void AppendI16(QByteArray& data, qint16 value) {
    AppendU16(data, static_cast<quint16>(value));
}

void AppendU32(QByteArray& data, quint32 value) {
    char bytes[4];
    qToBigEndian(value, bytes);
    data.append(bytes, 4);
}

void PadToFour(QByteArray& data) {
    data.append(QByteArray((4 - data.size() % 4) % 4, '\0'));
}

// The sum of a table's big-endian 32-bit words, the last one padded with zeros.
quint32 TableChecksum(QByteArray table) {
    PadToFour(table);
    quint32 sum = 0;
    for (qsizetype i = 0; i < table.size(); i += 4)
        sum += ReadU32(table, i);
    return sum;
}

// The face's tables; none when its directory runs outside the data or a
// table the changes below rely on is missing or short.
TFace ReadFace(const QByteArray& data) {
    TFace face;
    if (data.size() < 12)
        return face;
    const quint16 count = ReadU16(data, 4);
    if (data.size() < 12 + 16 * qsizetype(count))
        return face;
    for (int i = 0; i < count; ++i) {
        const qsizetype record = 12 + 16 * i;
        const quint32 offset = ReadU32(data, record + 8);
        const quint32 length = ReadU32(data, record + 12);
        if (qsizetype(offset) + qsizetype(length) > data.size())
            return {};
        face.tables.insert(data.mid(record, 4), data.mid(offset, length));
    }
    const auto shorterThan = [&face](const char* tag, qsizetype length) {
        return face.tables.value(tag).size() < length;
    };
    if (shorterThan("head", 54) || shorterThan("hhea", 36) || shorterThan("maxp", 32) || shorterThan("OS/2", 78))
        return {};
    face.version = ReadU32(data, 0);
    return face;
}

// The face as a file: tables in tag order, each on a 4-byte boundary, with
// their checksums and the file's checksum adjustment.
QByteArray AssembleFace(TFace face) {
    const quint16 count = static_cast<quint16>(face.tables.size());
    quint16 entrySelector = 0;
    while ((2U << entrySelector) <= count)
        ++entrySelector;
    const quint16 searchRange = static_cast<quint16>(16U << entrySelector);
    WriteU32(face.tables["head"], HeadCheckSumAdjustment, 0);

    QByteArray data;
    AppendU32(data, face.version);
    AppendU16(data, count);
    AppendU16(data, searchRange);
    AppendU16(data, entrySelector);
    AppendU16(data, static_cast<quint16>(count * 16 - searchRange));
    QByteArray body;
    const quint32 bodyOffset = 12 + 16 * count;
    qsizetype headOffset = 0;
    for (auto it = face.tables.cbegin(); it != face.tables.cend(); ++it) {
        if (it.key() == "head")
            headOffset = bodyOffset + body.size();
        data.append(it.key());
        AppendU32(data, TableChecksum(it.value()));
        AppendU32(data, bodyOffset + static_cast<quint32>(body.size()));
        AppendU32(data, static_cast<quint32>(it.value().size()));
        body.append(it.value());
        PadToFour(body);
    }
    data.append(body);
    WriteU32(data, headOffset + HeadCheckSumAdjustment, 0xB1B0AFBAU - TableChecksum(data));
    return data;
}

// A name table of format 0 with Windows Unicode names only: family, style,
// full name and PostScript name.
QByteArray NameTable(const QString& family, const QString& style) {
    const QString fullName = style == QLatin1String("Regular") ? family : family + QLatin1Char(' ') + style;
    QString postScriptName = family + QLatin1Char('-') + style;
    postScriptName.remove(QLatin1Char(' '));
    const std::pair<quint16, QString> names[] = {{1, family}, {2, style}, {4, fullName}, {6, postScriptName}};
    const quint16 count = std::size(names);

    QByteArray strings;
    QByteArray table;
    AppendU16(table, 0);               // format
    AppendU16(table, count);           // records
    AppendU16(table, 6 + 12 * count);  // where the strings start
    for (const auto& [nameId, text] : names) {
        QByteArray utf16;
        for (const QChar ch : text)
            AppendU16(utf16, ch.unicode());
        AppendU16(table, 3);       // Windows
        AppendU16(table, 1);       // Unicode BMP
        AppendU16(table, 0x0409);  // English (United States)
        AppendU16(table, nameId);
        AppendU16(table, static_cast<quint16>(utf16.size()));
        AppendU16(table, static_cast<quint16>(strings.size()));
        strings.append(utf16);
    }
    return table + strings;
}

// Big-endian writes into a buffer whose size is known beforehand: the
// glyphs are many and small, and growing an array two bytes at a time would
// cost more than everything else done to them.
class TGlyphWriter {
public:
    explicit TGlyphWriter(std::vector<char>& buffer) : v_buffer(buffer) {}
    void I16(qint64 value) {
        const auto bits = static_cast<quint16>(static_cast<qint16>(value));
        v_buffer.push_back(static_cast<char>(bits >> 8));
        v_buffer.push_back(static_cast<char>(bits & 0xff));
    }
    void Byte(char value) { v_buffer.push_back(value); }

private:
    std::vector<char>& v_buffer;
};

// Appends one glyph's outline in font units to `glyf`, in the simple-glyph
// encoding: every point on or off the curve, every coordinate as a 16-bit
// delta, padded to four bytes. An outline without points is the empty glyph.
void EncodeSimpleGlyph(const FT_Outline& outline, FT_BBox& box, std::vector<char>& glyf) {
    if (outline.n_points == 0 || outline.n_contours == 0) {
        box = {0, 0, 0, 0};
        return;
    }
    FT_Outline_Get_CBox(&outline, &box);
    TGlyphWriter out(glyf);
    out.I16(outline.n_contours);
    out.I16(box.xMin);
    out.I16(box.yMin);
    out.I16(box.xMax);
    out.I16(box.yMax);
    for (int c = 0; c < outline.n_contours; ++c)
        out.I16(outline.contours[c]);
    out.I16(0);  // no instructions
    for (int p = 0; p < outline.n_points; ++p)
        out.Byte(FT_CURVE_TAG(outline.tags[p]) == FT_CURVE_TAG_ON ? 0x01 : 0x00);
    FT_Pos previous = 0;
    for (int p = 0; p < outline.n_points; ++p) {
        out.I16(outline.points[p].x - previous);
        previous = outline.points[p].x;
    }
    previous = 0;
    for (int p = 0; p < outline.n_points; ++p) {
        out.I16(outline.points[p].y - previous);
        previous = outline.points[p].y;
    }
    while (glyf.size() % 4 != 0)
        out.Byte(0);
}

// Moves every point of the contour `contour` outward by `half` along the
// bisector of its two edges, as the font engine's emboldening does, then up
// and right by as much, so that the contour is twice `half` wider and higher
// with its left and bottom edges in place. Edges shorter than the shift
// limit it, so that small details do not fold over. `outward` is 1 for a
// contour that runs as TrueType's do, with the outside on the left of its
// edges, and -1 for one that runs the other way round.
void EmboldenContour(FT_Outline& outline, int contour, double half, double outward) {
    const int first = contour == 0 ? 0 : outline.contours[contour - 1] + 1;
    const int last = outline.contours[contour];
    const int count = last - first + 1;
    if (count < 2)
        return;
    const std::vector<FT_Vector> original(outline.points + first, outline.points + last + 1);
    for (int i = 0; i < count; ++i) {
        const FT_Vector& previous = original[(i + count - 1) % count];
        const FT_Vector& current = original[i];
        const FT_Vector& next = original[(i + 1) % count];
        double inX = double(current.x - previous.x);
        double inY = double(current.y - previous.y);
        double outX = double(next.x - current.x);
        double outY = double(next.y - current.y);
        const double inLength = std::sqrt(inX * inX + inY * inY);
        const double outLength = std::sqrt(outX * outX + outY * outY);
        double shiftX = 0;
        double shiftY = 0;
        if (inLength > 0 && outLength > 0) {
            inX /= inLength, inY /= inLength, outX /= outLength, outY /= outLength;
            const double cosine = inX * outX + inY * outY;
            if (cosine > -0.9375) {  // not a sharp turn back
                const double d = cosine + 1;
                // The normal pointing outward, summed over both edges.
                const double normalX = -(inY + outY) * outward;
                const double normalY = (inX + outX) * outward;
                const double cross = std::abs(outX * inY - outY * inX);
                const double limit = std::min(inLength, outLength);
                const double scale = half * cross <= limit * d ? half / d : limit / cross;
                shiftX = normalX * scale;
                shiftY = normalY * scale;
            }
        }
        outline.points[first + i].x = current.x + FT_Pos(std::floor(half + shiftX + 0.5));
        outline.points[first + i].y = current.y + FT_Pos(std::floor(half + shiftY + 0.5));
    }
}

// The direction of `count` contours of the outline from `firstContour` on,
// by their own area alone.
FT_Orientation ContoursOrientation(const FT_Outline& outline, int firstContour, int count) {
    const int firstPoint = firstContour == 0 ? 0 : outline.contours[firstContour - 1] + 1;
    const int endPoint = outline.contours[firstContour + count - 1] + 1;
    std::vector<std::remove_pointer_t<decltype(outline.contours)>> ends;
    for (int c = firstContour; c < firstContour + count; ++c)
        ends.push_back(static_cast<decltype(ends)::value_type>(outline.contours[c] - firstPoint));
    FT_Outline part{};
    part.n_contours = static_cast<decltype(part.n_contours)>(count);
    part.n_points = static_cast<decltype(part.n_points)>(endPoint - firstPoint);
    part.points = outline.points + firstPoint;
    part.tags = outline.tags + firstPoint;
    part.contours = ends.data();
    part.flags = outline.flags;
    return FT_Outline_Get_Orientation(&part);
}

// Emboldens the outline by `strength`, each of its parts by the direction of
// its own contours: `partContours` counts the contours of each part in turn.
// The parts are the simple glyphs a composite is made of, and their
// directions may differ: in the system's Tahoma the double acute that ő, ű,
// Ő and Ű are made with runs the other way round from their letters, and
// taken by its letter's direction it would be thinned, not emboldened.
void EmboldenOutline(FT_Outline& outline, double strength, const std::vector<int>& partContours) {
    const FT_Orientation whole = FT_Outline_Get_Orientation(&outline);
    int first = 0;
    for (const int count : partContours) {
        if (count == 0)
            continue;
        const FT_Orientation own = ContoursOrientation(outline, first, count);
        // TrueType outlines run clockwise: the outside is on the left of an edge.
        const FT_Orientation orientation = own == FT_ORIENTATION_NONE ? whole : own;
        const double outward = orientation == FT_ORIENTATION_TRUETYPE ? 1.0 : -1.0;
        for (int c = first; c < first + count; ++c)
            EmboldenContour(outline, c, strength / 2, outward);
        first += count;
    }
}

// The font engine library for the length of one conversion.
class TFreeType {
public:
    TFreeType() { v_ok = FT_Init_FreeType(&v_library) == 0; }
    ~TFreeType() {
        if (v_face)
            FT_Done_Face(v_face);
        if (v_ok)
            FT_Done_FreeType(v_library);
    }
    TFreeType(const TFreeType&) = delete;
    TFreeType& operator=(const TFreeType&) = delete;

    FT_Face Open(const QByteArray& data) {
        if (v_ok && FT_New_Memory_Face(v_library, reinterpret_cast<const FT_Byte*>(data.constData()),
                                       static_cast<FT_Long>(data.size()), 0, &v_face) != 0)
            v_face = nullptr;
        return v_face;
    }

private:
    FT_Library v_library = nullptr;
    FT_Face v_face = nullptr;
    bool v_ok = false;
};

// What the header tables say of all the glyphs of a face together: their
// bounding box, the largest outline, the extreme side bearings and advance.
struct TGlyphExtents {
    FT_BBox box{LONG_MAX, LONG_MAX, LONG_MIN, LONG_MIN};
    int maxPoints = 0;
    int maxContours = 0;
    qint16 minLeftBearing = SHRT_MAX;
    qint16 minRightBearing = SHRT_MAX;
    qint16 maxExtent = SHRT_MIN;
    quint16 maxAdvance = 0;

    // Takes in one glyph: its outline, that outline's box and its advance.
    // A glyph without points counts for the advance only.
    void Add(const FT_Outline& outline, const FT_BBox& glyphBox, quint16 advance) {
        maxAdvance = std::max(maxAdvance, advance);
        if (outline.n_points == 0)
            return;
        box = {std::min(box.xMin, glyphBox.xMin), std::min(box.yMin, glyphBox.yMin), std::max(box.xMax, glyphBox.xMax),
               std::max(box.yMax, glyphBox.yMax)};
        maxPoints = std::max(maxPoints, int(outline.n_points));
        maxContours = std::max(maxContours, int(outline.n_contours));
        minLeftBearing = std::min(minLeftBearing, static_cast<qint16>(glyphBox.xMin));
        minRightBearing = std::min(minRightBearing, static_cast<qint16>(advance - glyphBox.xMax));
        maxExtent = std::max(maxExtent, static_cast<qint16>(glyphBox.xMax));
    }
};

// The glyph, location and horizontal metric tables of a face, written one
// glyph after the other in glyph order, with the extents of what was written.
class TGlyphTables {
public:
    // `glyphs` glyphs whose outlines took `sourceSize` bytes in the face
    // they were read from.
    TGlyphTables(int glyphs, qsizetype sourceSize) {
        v_glyf.reserve(static_cast<size_t>(sourceSize) * 3);
        v_loca.reserve(qsizetype{4} * (glyphs + 1));
        v_hmtx.reserve(qsizetype{4} * glyphs);
    }

    void Append(const FT_Outline& outline, quint16 advance) {
        FT_BBox box;
        AppendU32(v_loca, static_cast<quint32>(v_glyf.size()));
        EncodeSimpleGlyph(outline, box, v_glyf);
        AppendU16(v_hmtx, advance);
        AppendI16(v_hmtx, static_cast<qint16>(box.xMin));
        v_extents.Add(outline, box, advance);
    }

    // Puts the tables in place of the face's own, with 32-bit locations.
    void ReplaceIn(TFace& face) const {
        QByteArray loca = v_loca;
        AppendU32(loca, static_cast<quint32>(v_glyf.size()));  // where the last glyph ends
        face.tables["glyf"] = QByteArray(v_glyf.data(), static_cast<qsizetype>(v_glyf.size()));
        face.tables["loca"] = loca;
        face.tables["hmtx"] = v_hmtx;
        WriteI16(face.tables["head"], HeadIndexToLocFormat, 1);
    }

    const TGlyphExtents& Extents() const { return v_extents; }

private:
    std::vector<char> v_glyf;
    QByteArray v_loca;
    QByteArray v_hmtx;
    TGlyphExtents v_extents;
};

// Composites deeper than this are read as one part.
constexpr int MaxComponentDepth = 16;

// Appends to `partContours` how many contours each simple glyph that glyph
// `glyph` is made of brings to its outline, in the order the font engine
// joins them: one count for a simple glyph, the counts of its components'
// parts for a composite. False when a glyph cannot be read or the
// components nest deeper than `MaxComponentDepth`.
bool AppendPartContours(FT_Face face, FT_UInt glyph, int depth, std::vector<int>& partContours) {
    if (depth > MaxComponentDepth ||
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_RECURSE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0)
        return false;
    const FT_GlyphSlot slot = face->glyph;
    if (slot->format != FT_GLYPH_FORMAT_COMPOSITE) {
        partContours.push_back(slot->outline.n_contours);
        return true;
    }
    // Loading a component overwrites the glyph slot.
    std::vector<FT_UInt> components;
    for (FT_UInt i = 0; i < slot->num_subglyphs; ++i) {
        FT_Int component = 0;
        FT_UInt flags = 0;
        FT_Int argument1 = 0;
        FT_Int argument2 = 0;
        FT_Matrix transform;
        if (FT_Get_SubGlyph_Info(slot, i, &component, &flags, &argument1, &argument2, &transform) != 0)
            return false;
        components.push_back(static_cast<FT_UInt>(component));
    }
    return std::all_of(components.cbegin(), components.cend(),
                       [&](FT_UInt component) { return AppendPartContours(face, component, depth + 1, partContours); });
}

// Loads glyph `glyph` into the face's glyph slot as an outline in font
// units, composites resolved, and emboldens it by `strength`, each
// component by the direction of its own contours. False when the glyph is
// no outline.
bool LoadEmboldenedGlyph(FT_Face face, FT_UInt glyph, FT_Pos strength) {
    std::vector<int> partContours;
    const bool partsRead = AppendPartContours(face, glyph, 0, partContours);
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0 ||
        face->glyph->format != FT_GLYPH_FORMAT_OUTLINE)
        return false;
    FT_Outline& outline = face->glyph->outline;
    // Parts that do not add up to the outline's contours make one part.
    if (!partsRead || std::accumulate(partContours.cbegin(), partContours.cend(), 0) != outline.n_contours)
        partContours = {outline.n_contours};
    if (outline.n_points > 0)
        EmboldenOutline(outline, double(strength), partContours);
    return true;
}

// The advance of the glyph in the face's glyph slot, grown by `strength`
// when the glyph has an outline to embolden.
quint16 EmboldenedAdvance(const FT_GlyphSlot slot, FT_Pos strength) {
    return static_cast<quint16>(slot->metrics.horiAdvance + (slot->outline.n_points > 0 ? strength : 0));
}

// The header fields that sum up every glyph: the face's bounding box, the
// extreme advance and side bearings, and the glyph and point counts.
// Composites were resolved into simple glyphs, so the face has none.
void WriteGlyphSummary(TFace& face, const TGlyphExtents& extents, int glyphs) {
    QByteArray& head = face.tables["head"];
    WriteI16(head, HeadBoundingBox, static_cast<qint16>(extents.box.xMin));
    WriteI16(head, HeadBoundingBox + 2, static_cast<qint16>(extents.box.yMin));
    WriteI16(head, HeadBoundingBox + 4, static_cast<qint16>(extents.box.xMax));
    WriteI16(head, HeadBoundingBox + 6, static_cast<qint16>(extents.box.yMax));
    QByteArray& hhea = face.tables["hhea"];
    WriteU16(hhea, HheaAdvanceWidthMax, extents.maxAdvance);
    WriteI16(hhea, HheaMinLeftSideBearing, extents.minLeftBearing);
    WriteI16(hhea, HheaMinLeftSideBearing + 2, extents.minRightBearing);
    WriteI16(hhea, HheaMinLeftSideBearing + 4, extents.maxExtent);
    WriteU16(hhea, HheaNumberOfHMetrics, static_cast<quint16>(glyphs));
    QByteArray& maxp = face.tables["maxp"];
    WriteU16(maxp, MaxpNumGlyphs, static_cast<quint16>(glyphs));
    WriteU16(maxp, MaxpMaxPoints, static_cast<quint16>(extents.maxPoints));
    WriteU16(maxp, MaxpMaxPoints + 2, static_cast<quint16>(extents.maxContours));
    WriteU16(maxp, MaxpMaxPoints + 4, 0);  // composite points and contours
    WriteU16(maxp, MaxpMaxPoints + 6, 0);
    WriteU16(maxp, MaxpMaxComponentElements, 0);  // and the component depth
    WriteU16(maxp, MaxpMaxComponentElements + 2, 0);
}

// Marks the face bold in its header and its OS/2 table.
void MarkBold(TFace& face) {
    QByteArray& head = face.tables["head"];
    WriteU16(head, HeadMacStyle, ReadU16(head, HeadMacStyle) | MacStyleBold);
    QByteArray& os2 = face.tables["OS/2"];
    WriteU16(os2, OS2WeightClass, 700);
    WriteU16(os2, OS2FsSelection, (ReadU16(os2, OS2FsSelection) & ~FsSelectionRegular) | FsSelectionBold);
}

// Hinting programs and device tables were made for the regular outlines;
// kerning still holds, every advance having grown by the same amount.
void DropRegularHinting(TFace& face) {
    for (const char* tag : {"fpgm", "prep", "cvt ", "hdmx", "LTSH", "VDMX"})
        face.tables.remove(tag);
}

// Replaces the face's outlines and advances by emboldened ones: each
// outline grows by `strength` font units in width and height, and each
// advance by as much, the way the font engine itself emboldens a regular
// face for bold text, but in the face's own units, so that the strokes
// stay as much heavier at every size.
bool EmboldenOutlines(TFace& face, const QByteArray& data, FT_Pos strength) {
    TFreeType freeType;
    const FT_Face ftFace = freeType.Open(data);
    if (!ftFace || !FT_IS_SFNT(ftFace))
        return false;
    const int glyphs = static_cast<int>(ftFace->num_glyphs);
    TGlyphTables tables(glyphs, face.tables.value("glyf").size());
    for (int g = 0; g < glyphs; ++g) {
        if (!LoadEmboldenedGlyph(ftFace, static_cast<FT_UInt>(g), strength))
            return false;
        tables.Append(ftFace->glyph->outline, EmboldenedAdvance(ftFace->glyph, strength));
    }
    tables.ReplaceIn(face);
    WriteGlyphSummary(face, tables.Extents(), glyphs);
    MarkBold(face);
    DropRegularHinting(face);
    return true;
}

}  // namespace

QByteArray WithWindowsLineMetrics(const QByteArray& data, const QString& family) {
    TFace face = ReadFace(data);
    if (face.tables.isEmpty())
        return {};
    QByteArray& os2 = face.tables["OS/2"];
    WriteU16(os2, OS2FsSelection, ReadU16(os2, OS2FsSelection) & ~FsSelectionUseTypoMetrics);
    // Text engines that read the typo metrics whatever the flag says get the
    // Windows ones there as well.
    const quint16 winAscent = ReadU16(os2, OS2WinAscent);
    const quint16 winDescent = ReadU16(os2, OS2WinAscent + 2);
    WriteI16(os2, OS2TypoAscender, static_cast<qint16>(winAscent));
    WriteI16(os2, OS2TypoAscender + 2, static_cast<qint16>(-winDescent));
    WriteI16(os2, OS2TypoAscender + 4, 0);
    // The embedded bitmaps of the small sizes carry line metrics of their
    // own, as low as the typo ones; the text is drawn from the outlines in
    // any case.
    for (const char* tag : {"EBLC", "EBDT", "EBSC", "BDF "})
        face.tables.remove(tag);
    const bool bold = ReadU16(os2, OS2WeightClass) >= 600;
    face.tables["name"] = NameTable(family, bold ? QStringLiteral("Bold") : QStringLiteral("Regular"));
    return AssembleFace(face);
}

QByteArray EmboldenedFace(const QByteArray& regular, const QString& family) {
    TFace face = ReadFace(regular);
    if (face.tables.isEmpty())
        return {};
    const quint16 unitsPerEm = ReadU16(face.tables["head"], HeadUnitsPerEm);
    if (!EmboldenOutlines(face, regular, unitsPerEm / 24))
        return {};
    face.tables["name"] = NameTable(family, QStringLiteral("Bold"));
    return AssembleFace(face);
}
