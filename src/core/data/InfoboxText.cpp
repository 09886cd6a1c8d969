/*
 * Walks through the text of a page from front to back, handing out cells as pairs of positions.
 * Deleting only moves m_start forward; the text itself stays unchanged, so cells handed out
 * earlier remain valid. The constructor strips the tags once and records how many characters
 * survive before each position, which lets the cell methods cut tag-free text out by subtraction.
 * Searches all go through Find, which remembers the last hit for each marker.
 */
#include "core/data/InfoboxText.h"

#include "core/data/Errors.h"

#include <limits>

namespace {
QStringView markerText(TInfoboxText::Marker marker)
{
    switch (marker) {
    case TInfoboxText::mkCellStart: return u"<td";
    case TInfoboxText::mkTagEnd: return u">";
    case TInfoboxText::mkCellEnd: return u"</td>";
    }
    return {};
}
}

TInfoboxText::TInfoboxText(QString text)
    : m_text(std::move(text))
{
    if (m_text.size() >= qsizetype(std::numeric_limits<std::uint32_t>::max()))
        throw EFormatError(QStringLiteral("Der Text der Infobox ist zu lang (%1 Zeichen).").arg(m_text.size()));
    // One pass with the same rule as StripTags: a tag runs from "<" to the
    // next ">", and a "<" without one swallows the rest.
    m_stripped.resize(m_text.size());
    // One entry more than there are characters, so that a cell ending at the very end of the text
    // has a count too. For "a<b>c" the counts are 0, 1, 1, 1, 1, 2.
    m_strippedBefore.resize(std::size_t(m_text.size()) + 1);
    QChar* const stripped = m_stripped.data();
    const QChar* const chars = m_text.constData();
    std::uint32_t kept = 0;
    bool inTag = false;
    for (qsizetype i = 0; i < m_text.size(); ++i) {
        m_strippedBefore[std::size_t(i)] = kept;
        const QChar c = chars[i];
        if (inTag)
            inTag = c != u'>';
        else if (c == u'<')
            inTag = true;
        else
            stripped[kept++] = c;
    }
    m_strippedBefore.back() = kept;
    m_stripped.truncate(kept);
}

// Searches again only when the remembered hit lies before the start. An absent marker stays
// absent, since the remaining text only ever gets shorter.
qsizetype TInfoboxText::Find(Marker marker)
{
    qsizetype& found = m_found[marker];
    if (found == kNotSearched || (found != kAbsent && found < m_start)) {
        const qsizetype at = m_text.indexOf(markerText(marker), m_start);
        found = at < 0 ? kAbsent : at;
    }
    return found;
}

bool TInfoboxText::Contains(Marker marker)
{
    return Find(marker) != kAbsent;
}

void TInfoboxText::DeleteThrough(Marker marker)
{
    const qsizetype at = Find(marker);
    if (at != kAbsent)
        m_start = at + markerText(marker).size();
}

TInfoboxText::Cell TInfoboxText::TextBefore(Marker marker)
{
    const qsizetype at = Find(marker);
    if (at == kAbsent)
        return {m_start, m_start};
    return {m_start, at};
}

QStringView TInfoboxText::RawText(const Cell& cell) const
{
    return QStringView(m_text).sliced(cell.Begin, cell.End - cell.Begin);
}

bool TInfoboxText::BeginsOutsideTags(const Cell& cell) const
{
    // Right after a ">" no tag is open, whatever came before.
    return cell.Begin == 0 || m_text[cell.Begin - 1] == u'>';
}

// A cell may begin inside a tag, and then the prepared text differs from stripping the cell alone.
// In "<td x>A" a cell from position 3 must give " x>A", while the slice would give just "A".
QString TInfoboxText::StrippedText(const Cell& cell) const
{
    if (!BeginsOutsideTags(cell))
        return StripTags(RawText(cell));
    const std::uint32_t from = m_strippedBefore[std::size_t(cell.Begin)];
    return m_stripped.sliced(from, m_strippedBefore[std::size_t(cell.End)] - from);
}

qsizetype TInfoboxText::StrippedLength(const Cell& cell) const
{
    if (!BeginsOutsideTags(cell))
        return StripTags(RawText(cell)).size();
    return m_strippedBefore[std::size_t(cell.End)] - m_strippedBefore[std::size_t(cell.Begin)];
}

QStringView TInfoboxText::Remaining() const
{
    return QStringView(m_text).sliced(m_start);
}

QString TInfoboxText::StripTags(QStringView text)
{
    QString result;
    result.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype open = text.indexOf(u'<', i);
        if (open < 0) {
            result += text.sliced(i);
            break;
        }
        result += text.sliced(i, open - i);
        // A second "<" inside an open tag has no effect: "<a<b>c" leaves "c".
        const qsizetype close = text.indexOf(u'>', open + 1);
        if (close < 0)
            break;
        i = close + 1;
    }
    return result;
}
