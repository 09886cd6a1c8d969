#pragma once

#include "core/data/ChemicalElementData.h"
#include "core/data/CustomElementGraphics.h"
#include "core/data/JpegImage.h"
#include "core/data/PictureLicenseInfo.h"
#include "core/platform/Types.h"

#include <QString>

#include <memory>
#include <optional>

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
    // Reads one record of a file given from outside, where a damaged field is
    // an error rather than an empty text.
    // @throws EReadError when the stream ends inside the record, EFormatError
    // when a field's count is negative or its bytes are not UTF-8; both name the field.
    void LoadFromStreamChecked(QIODevice& stream);
    // Writes one record, whose offset is the stream's current position.
    // @throws EWriteError when the stream does not take the bytes.
    void SaveToStream(QIODevice& stream) const;
    // Copies another element's data and thumbnail; the painter stays this element's own.
    void Assign(const TChemicalElement* source);
    void Paint(const TRect& rect);
    // @return whether the element matches a search text of the search box.
    bool MatchesSearch(const QString& text) const;

    // Fills the record with the licence of photograph index (0 or 1), or of
    // the thumbnail when index is negative; leaves it as it was when no
    // record matches. Reads the licence resource anew on every call.
    // @throws EReadError when the resource ends before its record count.
    void GetLicenseInfo(int index, TPictureLicenseInfo& info) const;
    // @return photograph index (0 or 1) from the picture archive beside the
    // executable, as a new image the caller owns, or nullptr when there is
    // none (no archive, no entry, or bytes that are no readable JPEG).
    // @throws EConvertError when AtomicNumber is no decimal integer;
    // EFOpenError, EReadError or EFormatError when the archive exists but
    // cannot be opened or is damaged.
    std::unique_ptr<TJPEGImage> GetPicture(int index) const;
    // The same, from the archive at the given path.
    std::unique_ptr<TJPEGImage> GetPicture(int index, const QString& archivePath) const;
    // @return the undecoded bytes of photograph index, or nullopt when there
    // is none; throws as GetPicture does.
    std::optional<QByteArray> GetPictureBytes(int index) const;
    std::optional<QByteArray> GetPictureBytes(int index, const QString& archivePath) const;

    TChemicalElementData& Data() { return *m_data; }
    const TChemicalElementData& Data() const { return *m_data; }
    TCustomElementGraphics* Graphics() const { return m_graphics.get(); }
    // @return the thumbnail, or nullptr when the element has none or its
    // picture does not decode. It is decoded when asked for and stays valid
    // until kKeptThumbnails other elements have been asked for theirs.
    const TJPEGImage* Thumbnail() const;
    // The most thumbnails that stay decoded at once, over all elements.
    static constexpr int kKeptThumbnails = 8;
    // @return how many elements hold their thumbnail decoded now.
    static int KeptThumbnailCount();

    // One string item: a signed 32-bit little-endian byte count, then that many
    // bytes of UTF-8.
    // @return the text, or an empty text when the stream holds too few bytes,
    // the count is negative or the bytes are not well-formed UTF-8.
    static QString ReadString(QIODevice& stream);
    // The same for a file given from outside.
    // @throws EReadError when the stream ends before the item does,
    // EFormatError when the count is negative or the bytes are not UTF-8.
    static QString ReadStringChecked(QIODevice& stream);
    // @throws EWriteError when the stream does not take the bytes.
    static void WriteString(QIODevice& stream, const QString& text);
    // @throws EReadError when fewer than 4 bytes are left.
    static qint32 ReadInt32(QIODevice& stream);
    // @throws EWriteError when the stream does not take the bytes.
    static void WriteInt32(QIODevice& stream, qint32 value);

private:
    void RecordLoaded();
    void LoadThumbnail();
    void DropThumbnail() const;
    void FindThumbnailBytes() const;

    std::unique_ptr<TChemicalElementData> m_data;
    std::unique_ptr<TCustomElementGraphics> m_graphics;
    // The thumbnail's bytes, none when the element has no thumbnail or they
    // did not decode. The decoded picture is kept for only a few elements:
    // decoding every thumbnail while the table loads would hold up the
    // program's start, and keeping every one decoded once shown would let
    // memory grow for as long as the pointer meets new elements. The bytes
    // are looked for only when the thumbnail is first asked for: finding a
    // resource reads its header from the executable, and every element of
    // the table looking for its own at start-up would bring all the
    // thumbnails' pages into memory. Only an element read from a stream has
    // its thumbnail looked for.
    mutable std::optional<QByteArray> m_thumbnailBytes;
    mutable bool m_thumbnailBytesToFind = false;
    mutable std::unique_ptr<TJPEGImage> m_thumbnail;
};

// The picture archive's file name, in the folder of the executable.
inline const QString kPictureArchiveName = QStringLiteral("ElementPictures.data");

// Loads photograph index of element number from the picture archive beside
// the executable into image.
// @return true when a picture was loaded; false when there is no archive, no
// such entry, or its bytes are no readable JPEG (image is then reset).
// @throws EFOpenError, EReadError or EFormatError when the archive exists but
// cannot be opened or is damaged.
bool LoadElementPicture(int number, int index, std::unique_ptr<TJPEGImage>& image);
// The same, from the archive at the given path.
bool LoadElementPicture(const QString& archivePath, int number, int index, std::unique_ptr<TJPEGImage>& image);
// @return the undecoded bytes of that photograph, or nullopt when the archive
// has no such entry; throws as LoadElementPicture does.
std::optional<QByteArray> ReadElementPicture(const QString& archivePath, int number, int index);
