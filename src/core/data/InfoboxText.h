#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <cstdint>
#include <vector>

// The infobox part of a saved article page while its rows are taken off the
// front. Taking a row only moves the start forward, and every search goes on
// from where the last one of its kind stopped, so that reading all rows of a
// page costs time proportional to the page, however its tags and cells are
// arranged. The tag-free form of the whole text is prepared once, so that a
// cell's text without tags is a slice of it rather than a fresh scan.
class TInfoboxText {
public:
    // What the row reader looks for.
    enum Marker : std::uint8_t {
        mkCellStart,  // "<td", the opening of a table cell, attributes or not
        mkTagEnd,     // ">", the end of the tag just opened
        mkCellEnd,    // "</td>"
    };

    // A stretch of the text: the characters from Begin up to, not including, End.
    struct Cell {
        qsizetype Begin = 0;
        qsizetype End = 0;
    };

    // @throws EFormatError for a text too long to index with 32 bits.
    explicit TInfoboxText(QString text);

    // @return whether the marker occurs in what is left of the text.
    bool Contains(Marker marker);
    // Deletes from the start through the end of the marker's first occurrence;
    // deletes nothing when the marker does not occur.
    void DeleteThrough(Marker marker);
    // @return the text from the start up to the marker's first occurrence, or
    // an empty cell when the marker does not occur.
    Cell TextBefore(Marker marker);

    // @return the cell's text as written, tags included.
    QStringView RawText(const Cell& cell) const;
    // @return the cell's text without tags; the same as StripTags(RawText(cell)).
    QString StrippedText(const Cell& cell) const;
    // @return the length of StrippedText(cell), without building it.
    qsizetype StrippedLength(const Cell& cell) const;

    // @return what is left of the text.
    QStringView Remaining() const;

    // Deletes every tag: from each "<" through the first ">" after it. A "<"
    // that no ">" follows takes the rest of the text with it. Character
    // references, blanks and line breaks stay as written.
    static QString StripTags(QStringView text);

private:
    static constexpr qsizetype kNotSearched = -2;
    static constexpr qsizetype kAbsent = -1;

    // @return the position of the marker's first occurrence at or after the start, or kAbsent.
    qsizetype Find(Marker marker);
    // Tag-free slices are exact only for cells that begin outside every tag.
    bool BeginsOutsideTags(const Cell& cell) const;

    QString m_text;
    qsizetype m_start = 0;
    // Where each marker was last found; since the start only moves forward, a
    // position at or after the start is still the first occurrence.
    std::array<qsizetype, 3> m_found{kNotSearched, kNotSearched, kNotSearched};
    // The whole text without its tags, and for every position of the text the
    // number of its characters before that position that survive.
    QString m_stripped;
    std::vector<std::uint32_t> m_strippedBefore;
};
