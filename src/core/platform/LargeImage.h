#pragma once

#include <QImage>
#include <QSize>

// @return an image of the size and format, uninitialised like QImage's own.
// Images of a few megabytes and more (the table's at the size of a large
// screen) get memory of their own that the kernel backs with large pages
// where it can: a fresh image of 3840 x 2160 takes over 8000 page faults in
// small pages, which cost a window resize more than drawing the table does,
// and 16 in large ones. The memory goes back to the system with the last
// copy of the image. Where large pages are not to be had, or the mapping
// fails, the image is an ordinary one.
QImage newLargeImage(const QSize& size, QImage::Format format);
