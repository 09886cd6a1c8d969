#include "core/data/ChemicalElement.h"

#include "core/data/Errors.h"
#include "core/data/TextRules.h"
#include "core/platform/Resources.h"

#include <QIODevice>
#include <QStringDecoder>
#include <QtEndian>

#include <algorithm>

namespace {
// Where the element's cell ends for the pointer: a point closer than this to
// the cell's edge belongs to no element.
constexpr int kCellDeadBorder = 2;

// Search texts compare every letter without regard to case, by Unicode's
// simple case folding: one character for one, so "übergang" finds
// "Übergangsmetalle" and "ß" stays one letter.
// @return the index of the needle's first occurrence in the haystack, or -1
// when the needle is empty.
qsizetype foldedIndexOf(QStringView haystack, QStringView needle)
{
    return needle.isEmpty() ? -1 : haystack.indexOf(needle, 0, Qt::CaseInsensitive);
}

qint64 remaining(const QIODevice& stream)
{
    return stream.size() - stream.pos();
}

// The elements whose thumbnail is decoded, the one asked for last first. A
// decoded thumbnail is 150 x 100 pixels of 4 bytes, 60 KB, so they take at
// most half a megabyte together, however many elements the pointer rests on;
// going back and forth between neighbours still decodes nothing twice. Kept
// in plain storage, so that an element destroyed at exit never meets a
// list already gone. Elements live on the thread that made them, as their
// painters do, and each thread keeps its own list.
struct KeptThumbnails {
    const TChemicalElement* elements[TChemicalElement::kKeptThumbnails];
    int count;
};
constinit thread_local KeptThumbnails g_kept{};

void forgetKept(const TChemicalElement* element)
{
    for (int i = 0; i < g_kept.count; ++i)
        if (g_kept.elements[i] == element) {
            std::copy(g_kept.elements + i + 1, g_kept.elements + g_kept.count, g_kept.elements + i);
            --g_kept.count;
            return;
        }
}

// @return the element that no longer keeps its thumbnail, or nullptr.
const TChemicalElement* keepFirst(const TChemicalElement* element)
{
    forgetKept(element);
    const TChemicalElement* dropped = nullptr;
    if (g_kept.count == TChemicalElement::kKeptThumbnails)
        dropped = g_kept.elements[--g_kept.count];
    std::copy_backward(g_kept.elements, g_kept.elements + g_kept.count, g_kept.elements + g_kept.count + 1);
    g_kept.elements[0] = element;
    ++g_kept.count;
    return dropped;
}
}

TChemicalElement::TChemicalElement(QIODevice* stream, std::unique_ptr<TCustomElementGraphics> graphics)
    : m_data(std::make_unique<TChemicalElementData>()), m_graphics(std::move(graphics))
{
    if (stream)
        LoadFromStream(*stream);
}

TChemicalElement::~TChemicalElement()
{
    forgetKept(this);
}

bool TChemicalElement::ContainsPoint(const TRect& rect, int x, int y) const
{
    return rect.Left + kCellDeadBorder <= x && x <= rect.Right - kCellDeadBorder
        && rect.Top + kCellDeadBorder <= y && y <= rect.Bottom - kCellDeadBorder;
}

qint32 TChemicalElement::ReadInt32(QIODevice& stream)
{
    char bytes[4];
    if (remaining(stream) < 4 || stream.read(bytes, 4) != 4)
        throw EReadError(QStringLiteral("Stream-Lesefehler: Der Datenstrom endet vor einem vollständigen Wert."));
    return qFromLittleEndian<qint32>(bytes);
}

void TChemicalElement::WriteInt32(QIODevice& stream, qint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    if (stream.write(bytes, 4) != 4)
        throw EWriteError(QStringLiteral("Stream-Schreibfehler: %1").arg(stream.errorString()));
}

QString TChemicalElement::ReadString(QIODevice& stream)
{
    if (remaining(stream) < 4)
        return {};
    const qint32 length = ReadInt32(stream);
    if (length <= 0 || length > remaining(stream))
        return {};
    const QByteArray bytes = stream.read(length);
    if (bytes.size() != length)
        return {};
    // Keep a leading byte-order mark as a character: nothing read may be lost.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        return {};
    return text;
}

QString TChemicalElement::ReadStringChecked(QIODevice& stream)
{
    const qint32 length = ReadInt32(stream);
    if (length < 0)
        throw EFormatError(QStringLiteral("Die Länge %1 ist negativ.").arg(length));
    if (length > remaining(stream))
        throw EReadError(QStringLiteral("Der Datenstrom endet nach %1 von %2 Bytes.").arg(remaining(stream)).arg(length));
    const QByteArray bytes = stream.read(length);
    if (bytes.size() != length)
        throw EReadError(QStringLiteral("Der Datenstrom endet nach %1 von %2 Bytes.").arg(bytes.size()).arg(length));
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        throw EFormatError(QStringLiteral("Der Text ist kein gültiges UTF-8."));
    return text;
}

void TChemicalElement::WriteString(QIODevice& stream, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    WriteInt32(stream, qint32(bytes.size()));
    if (!bytes.isEmpty() && stream.write(bytes) != bytes.size())
        throw EWriteError(QStringLiteral("Stream-Schreibfehler: %1").arg(stream.errorString()));
}

void TChemicalElement::LoadFromStream(QIODevice& stream)
{
    ReadInt32(stream);  // the record's own offset; readers have no use for it
    for (QString* field : m_data->fields())
        *field = ReadString(stream);
    RecordLoaded();
}

void TChemicalElement::LoadFromStreamChecked(QIODevice& stream)
{
    ReadInt32(stream);
    const auto& names = TChemicalElementData::fieldNames();
    const auto fields = m_data->fields();
    for (std::size_t i = 0; i < fields.size(); ++i) {
        const QString field = QStringLiteral("Feld %1: ").arg(QLatin1String(names[i]));
        try {
            *fields[i] = ReadStringChecked(stream);
        } catch (const EReadError& error) {
            throw EReadError(field + error.message());
        } catch (const EFormatError& error) {
            throw EFormatError(field + error.message());
        }
    }
    RecordLoaded();
}

void TChemicalElement::RecordLoaded()
{
    if (m_graphics)
        m_graphics->SetData(*m_data);
    LoadThumbnail();
}

void TChemicalElement::LoadThumbnail()
{
    DropThumbnail();
    m_thumbnailBytes.reset();
    m_thumbnailBytesToFind = true;
}

void TChemicalElement::FindThumbnailBytes() const
{
    if (!m_thumbnailBytesToFind)
        return;
    m_thumbnailBytes = findResource(kResourceTypeRcData, m_data->Name);
    m_thumbnailBytesToFind = false;
}

void TChemicalElement::DropThumbnail() const
{
    forgetKept(this);
    m_thumbnail.reset();
}

const TJPEGImage* TChemicalElement::Thumbnail() const
{
    if (!m_thumbnail)
        FindThumbnailBytes();
    if (!m_thumbnail && m_thumbnailBytes) {
        auto thumbnail = std::make_unique<TJPEGImage>();
        if (thumbnail->LoadFromBytes(*m_thumbnailBytes))
            m_thumbnail = std::move(thumbnail);
        else
            m_thumbnailBytes.reset();
    }
    if (m_thumbnail)
        if (const TChemicalElement* dropped = keepFirst(this))
            dropped->m_thumbnail.reset();
    return m_thumbnail.get();
}

int TChemicalElement::KeptThumbnailCount()
{
    return g_kept.count;
}

void TChemicalElement::SaveToStream(QIODevice& stream) const
{
    WriteInt32(stream, qint32(stream.pos()));
    for (const QString* field : m_data->fields())
        WriteString(stream, *field);
}

void TChemicalElement::Assign(const TChemicalElement* source)
{
    if (!source)
        return;
    *m_data = *source->m_data;
    if (m_graphics)
        m_graphics->SetData(*m_data);
    // The copy decodes its own picture when it is asked for it.
    DropThumbnail();
    m_thumbnailBytes = source->m_thumbnailBytes;
    m_thumbnailBytesToFind = source->m_thumbnailBytesToFind;
}

void TChemicalElement::Paint(const TRect& rect)
{
    if (m_graphics)
        m_graphics->Paint(*m_data, rect);
}

bool TChemicalElement::MatchesSearch(const QString& text) const
{
    const QStringView core = trimmedControls(text);
    if (core.isEmpty() || core == u"\"")
        return true;
    const TChemicalElementData& d = *m_data;
    if (text.startsWith(QLatin1Char('"'))) {
        // An exact search: the text after the opening quote begins with a whole field.
        for (const QString* field : {&d.Name, &d.Symbol, &d.Category, &d.CASNumber, &d.AtomicNumber})
            if (foldedIndexOf(text, *field) == 1)
                return true;
        return false;
    }
    for (const QString* field : {&d.Name, &d.Symbol, &d.Category, &d.AtomicNumber})
        if (foldedIndexOf(*field, text) >= 0)
            return true;
    return text.contains(QLatin1Char('-')) && foldedIndexOf(d.CASNumber, text) >= 0;
}
