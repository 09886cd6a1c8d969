#include "gui/app/PaintBox.h"

#include <QMouseEvent>
#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <thread>
#include <vector>

#if defined(Q_OS_LINUX)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace {
// A window made smaller and back again within this time draws into the
// memory it had; one that stays smaller gives the rest back.
constexpr int kReleaseSpareMemoryMs = 3000;

// Has the system provide the pages of the image the painter paints on for
// writing, on threads of their own until this is gone, where the areas cover
// the whole box: mostly a window just made or resized, whose memory would
// otherwise come page by page at each first write of the copy.
class PreparedMemory {
public:
    PreparedMemory(QPainter& painter, const QRegion& areas, const QRect& box)
    {
#if defined(MADV_POPULATE_WRITE)
        QPaintEngine* engine = painter.paintEngine();
        if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()
            || engine->paintDevice()->devType() != QInternal::Image)
            return;
        auto& target = *static_cast<QImage*>(engine->paintDevice());
        const qsizetype bytes = target.sizeInBytes();
        if (bytes < kPreparedBytes || !QRegion(box).subtracted(areas).isEmpty())
            return;
        static const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
        const auto first = reinterpret_cast<std::uintptr_t>(target.bits());
        const auto begin = first & ~(page - 1);
        const auto end = first + std::uintptr_t(bytes);
        // In slices on as many threads as the copy would take. Only a hint:
        // where the system cannot, the first writes fault the pages in.
        const auto pages = (end - begin + page - 1) / page;
        const auto threads = std::uintptr_t(std::clamp<qsizetype>(
            std::min<qsizetype>(bytes / kPreparedBytes, QThread::idealThreadCount()), 1, kMostHelpers));
        const auto share = (pages + threads - 1) / threads * page;
        for (auto from = begin; from < end; from += share) {
            const auto to = std::min(end, from + share);
            m_helpers.emplace_back([from, to] { madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE); });
        }
#else
        (void)painter;
        (void)areas;
        (void)box;
#endif
    }
    ~PreparedMemory()
    {
        for (std::thread& helper : m_helpers)
            helper.join();
    }
    PreparedMemory(const PreparedMemory&) = delete;
    PreparedMemory& operator=(const PreparedMemory&) = delete;

private:
    // Below this a thread costs more than the pages; each takes at least this many.
    static constexpr qsizetype kPreparedBytes = 4 * 1024 * 1024;
    static constexpr qsizetype kMostHelpers = 8;
    std::vector<std::thread> m_helpers;
};

// Brings the canvas's picture up to date and copies its pixels of the
// areas, given in its own coordinates, straight into the image the painter
// paints on, each band of rows as soon as it is drawn, where that image is
// plain memory of 32-bit pixels that the painter only shifts: the window's
// memory on most platforms, not the picture of a widget being grabbed or
// printed.
// @return false, having done nothing, where it is not.
bool showStraight(QPainter& painter, const QRegion& areas, ImageCanvas& canvas)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice()
        || engine->paintDevice()->devType() != QInternal::Image)
        return false;
    auto& target = *static_cast<QImage*>(engine->paintDevice());
    const QImage& picture = canvas.pendingImage();
    const QTransform shift = painter.deviceTransform();
    const bool plainPixels = target.format() == QImage::Format_RGB32
        || target.format() == QImage::Format_ARGB32_Premultiplied;
    if (!plainPixels || picture.format() != QImage::Format_RGB32 || picture.devicePixelRatio() != 1
        || target.devicePixelRatio() != 1 || shift.type() > QTransform::TxTranslate
        || shift.dx() != std::floor(shift.dx()) || shift.dy() != std::floor(shift.dy()))
        return false;
    const QPoint offset(int(shift.dx()), int(shift.dy()));
    // The areas in the picture's coordinates, each with where its top left goes.
    struct Piece {
        QRect from;
        uchar* to;
    };
    std::vector<Piece> pieces;
    qsizetype total = 0;
    uchar* const targetBits = target.bits();
    const qsizetype targetStride = target.bytesPerLine();
    for (const QRect& area : areas) {
        const QRect to = area.translated(offset) & target.rect() & picture.rect().translated(offset);
        if (to.isEmpty())
            continue;
        pieces.push_back({to.translated(-offset), targetBits + to.y() * targetStride + to.x() * 4});
        total += qsizetype(to.width()) * to.height() * 4;
    }
    // Read and written once each; after a resize the window's memory is
    // new, and the system provides it page by page as the copy first writes it.
    canvas.flush(
        [&pieces, &picture, targetStride](int top, int bottom) {
            for (const Piece& piece : pieces) {
                const int first = std::max(top, piece.from.top());
                const int last = std::min(bottom, piece.from.bottom() + 1);
                const auto bytes = std::size_t(piece.from.width()) * 4;
                for (int y = first; y < last; ++y)
                    std::memcpy(piece.to + (y - piece.from.top()) * targetStride,
                                picture.constScanLine(y) + piece.from.x() * 4, bytes);
            }
        },
        2 * total);
    return true;
}
}

TPaintBox::TPaintBox(QWidget* parent) : QWidget(parent), tmrReleaseSpare(new QTimer(this))
{
    tmrReleaseSpare->setObjectName(QStringLiteral("tmrReleaseSpare"));
    tmrReleaseSpare->setSingleShot(true);
    tmrReleaseSpare->setInterval(kReleaseSpareMemoryMs);
    connect(tmrReleaseSpare, &QTimer::timeout, this, [this] { m_canvas.releaseSpareMemory(); });
    // The image covers every pixel, so the widget's own background is never seen.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    m_canvas.setChangeListener([this](const QRect& area) {
        // What is drawn during a paint event is shown by that same event.
        if (m_painting)
            return;
        // Everything that changed is asked for once when the drawing is done:
        // a table repaint touches hundreds of small areas, and an update for
        // each would cost more than the drawing. The areas of one cell merge
        // into one, so the repaint copies only the cells that changed.
        // A cell's texts lie inside its frame, drawn just before them.
        if (m_lastPending.contains(area))
            return;
        m_lastPending = area;
        const bool first = m_pending.isEmpty();
        m_pending += area;
        if (first)
            QMetaObject::invokeMethod(this, &TPaintBox::showPending, Qt::QueuedConnection);
    });
}

bool TPaintBox::fitCanvas(TColor fill)
{
    m_fill = fill;
    const QSize size = this->size().expandedTo(QSize(1, 1));
    // The picture is drawn at the screen's resolution; a window moved to a
    // screen of another scale gets a new one, as for a new size.
    const qreal ratio = devicePixelRatioF();
    if (m_canvas.size() == size && m_canvas.devicePixelRatio() == ratio)
        return false;
    m_canvas.reset(size.width(), size.height(), fill, ratio);
    if (m_canvas.spareBytes() > 0)
        tmrReleaseSpare->start();
    else
        tmrReleaseSpare->stop();
    update();
    return true;
}

void TPaintBox::showPending()
{
    if (!m_pending.isEmpty())
        update(m_pending);
    m_pending = QRegion();
    m_lastPending = QRect();
}

void TPaintBox::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_paintedOnce)
        QMetaObject::invokeMethod(this, &TPaintBox::paintAhead, Qt::QueuedConnection);
}

// The first picture is drawn as soon as the event loop runs after the window
// was shown, while the window system is still putting the window on the
// screen; the first paint event, which covers the whole box, then only
// shows it.
void TPaintBox::paintAhead()
{
    if (!m_paintedOnce && isVisible()) {
        drawPicture();
        m_canvas.flush();
    }
}

QRect TPaintBox::drawPicture()
{
    // Only what the paint handler draws counts; earlier changes are what the
    // next paint event shows anyway. What is drawn stays pending until it is
    // shown.
    m_canvas.takeTouched();
    m_painting = true;
    emit paint();
    m_painting = false;
    return m_canvas.takeTouched();
}

void TPaintBox::paintEvent(QPaintEvent* event)
{
    // A change of the screen's scale alone brings no resize event.
    if (m_canvas.devicePixelRatio() != devicePixelRatioF())
        fitCanvas(m_fill);
    QPainter painter(this);
    QRect drawn;
    {
        // Memory of a window just made or resized is provided by the system
        // page by page as it is first written; it is asked for on another
        // thread while the picture is drawn.
        const PreparedMemory prepared(painter, event->region(), rect());
        drawn = drawPicture();
    }
    {
        const qreal ratio = m_canvas.devicePixelRatio();
        if (!showStraight(painter, event->region(), m_canvas)) {
            const QImage& image = m_canvas.image();
            for (const QRect& r : event->region()) {
                // The image's device pixels for the logical area, one to one on the screen.
                const QRectF source(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio);
                // Clipped to the event's region, made of many areas after a
                // search, the copy would go pixel by pixel; clipped to the one
                // area, it goes line by line.
                painter.setClipRect(r);
                painter.drawImage(QRectF(r), image, source);
            }
            painter.setClipping(false);
        }
        // Only between a resize and the next fitCanvas can the image be too small.
        const QRegion uncovered = event->region().subtracted(QRegion(QRect(QPoint(0, 0), m_canvas.size())));
        for (const QRect& r : uncovered)
            painter.fillRect(r, palette().window());
    }
    // Bringing the image up to date may have touched more than this event covers.
    const QRegion rest = QRegion(drawn).subtracted(event->region());
    if (!rest.isEmpty())
        update(rest);
    m_paintedOnce = true;
    emit painted();
}

void TPaintBox::enterEvent(QEnterEvent*)
{
    emit mouseEnter();
}

void TPaintBox::leaveEvent(QEvent*)
{
    emit mouseLeave();
}

void TPaintBox::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint p = event->position().toPoint();
    emit mouseMove(event->modifiers(), p.x(), p.y());
}

void TPaintBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        m_pressed = true;
}

void TPaintBox::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_pressed)
        return;
    m_pressed = false;
    if (rect().contains(event->position().toPoint()))
        emit click();
}
