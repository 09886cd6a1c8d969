#pragma once

#include "data/ChemicalElementData.h"
#include "data/CustomElementGraphics.h"
#include "data/JpegImage.h"
#include "platform/Types.h"

#include <memory>

class QIODevice;

// One chemical element: its data record, the painter of its cell and its
// thumbnail, all owned by it.
class TChemicalElement {
public:
    // Reads the element's record from the stream's current position when a
    // stream is given. The element takes ownership of the painter, which may be null.
    explicit TChemicalElement(QIODevice* stream = nullptr, std::unique_ptr<TCustomElementGraphics> graphics = {});
    virtual ~TChemicalElement();
    TChemicalElement(const TChemicalElement&) = delete;
    TChemicalElement& operator=(const TChemicalElement&) = delete;

    // @return true when the point lies inside the rectangle shrunk by 2 pixels
    // on every side, edges included.
    virtual bool ContainsPoint(const TRect& rect, int x, int y) const;

    // Reads one record and leaves the stream after it.
    // @throws EReadError when fewer than 4 bytes are left for the record's offset.
    void LoadFromStream(QIODevice& stream);
    // Writes one record, whose offset is the stream's current position.
    // @throws EWriteError when the stream does not take the bytes.
    void SaveToStream(QIODevice& stream) const;
    // Copies another element's data and thumbnail; the painter stays this element's own.
    void Assign(const TChemicalElement* source);
    void Paint(const TRect& rect);
    // @return whether the element matches a search text of the search box.
    bool MatchesSearch(const QString& text) const;

    TChemicalElementData& Data() { return *m_data; }
    const TChemicalElementData& Data() const { return *m_data; }
    TCustomElementGraphics* Graphics() const { return m_graphics.get(); }
    // @return the thumbnail, or nullptr when the element has none.
    const TJPEGImage* Thumbnail() const { return m_thumbnail.get(); }

    // One string item: a signed 32-bit little-endian byte count, then that many
    // bytes of UTF-8.
    // @return the text, or an empty text when the stream holds too few bytes,
    // the count is negative or the bytes are not well-formed UTF-8.
    static QString ReadString(QIODevice& stream);
    // @throws EWriteError when the stream does not take the bytes.
    static void WriteString(QIODevice& stream, const QString& text);
    // @throws EReadError when fewer than 4 bytes are left.
    static qint32 ReadInt32(QIODevice& stream);
    // @throws EWriteError when the stream does not take the bytes.
    static void WriteInt32(QIODevice& stream, qint32 value);

private:
    void LoadThumbnail();

    std::unique_ptr<TChemicalElementData> m_data;
    std::unique_ptr<TCustomElementGraphics> m_graphics;
    std::unique_ptr<TJPEGImage> m_thumbnail;
};
