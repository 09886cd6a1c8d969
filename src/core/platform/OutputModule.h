#pragma once

#include <QSize>
#include <QString>
#include <QtGlobal>

class QIODevice;
class QPaintDevice;

// The file name (without prefix and suffix) of the module that prints and
// writes SVG pictures; it is one of the program's files (platform/AppPaths):
// beside the executable in a build tree, in the module folder once
// installed. Qt Print Support and Qt SVG come into the process with it, on
// the first print or SVG picture, so that start-up maps neither.
inline const QString kOutputModuleName = QStringLiteral("tabulon_output");

// @return the function the output module exports under that name, loading
// the module on the first call; nullptr when the module cannot be loaded or
// lacks the function, and then reason, when given, says why.
QFunctionPointer OutputModuleFunction(const char* symbol, QString* reason = nullptr);

// Creates a paint device that writes an SVG picture of the given size in
// pixels to file, at dotsPerInch, its view box the picture's pixels, with
// the title and description given; owned by the caller.
using TCreateSvgDevice = QPaintDevice* (*)(QIODevice* file, QSize size, int dotsPerInch, const QString& title,
                                           const QString& description);
inline constexpr char kCreateSvgDeviceSymbol[] = "tabulonCreateSvgDevice";
