#pragma once

#include <QSize>
#include <QString>

#include <functional>
#include <optional>

class QPainter;

// The file formats a picture of the table or the chart is written in.
enum class TPictureFormat { Png, Svg, Pdf };

// The widest PNG that is written; wider pictures take memory without use.
inline constexpr int kMaxPngWidth = 8000;

// @return the format the file name's extension names (.png, .svg, .pdf, in
// any case), or nothing for any other name.
std::optional<TPictureFormat> PictureFormatOf(const QString& path);

// Paints the picture in its own pixels, at 96 dots per inch, from (0, 0) to
// the picture's size; the painter's transform fits them to the output.
using PicturePainter = std::function<void(QPainter& painter)>;

// Writes a picture of the given size in pixels: a PNG scaled to pngWidth
// pixels wide (1 to kMaxPngWidth) with the height in proportion, an SVG or a
// PDF page of that size as vectors, with their texts as text. The file is
// replaced only once it is written completely.
// @throws EFOpenError when the file cannot be created, EWriteError when it
// cannot be written; an older file of that name then stays as it was.
void WritePicture(const QString& path, TPictureFormat format, QSize size, int pngWidth, const QString& title,
                  const PicturePainter& paint);
