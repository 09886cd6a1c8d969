// On a screen above 100 % (run with QT_SCALE_FACTOR) the table, the preview
// cell and the thumbnails are drawn at the screen's device pixel ratio, not
// drawn at 100 % and enlarged pixel by pixel. At 100 % they are as before.
#include "MainWindowFixture.h"

#include "core/data/ChemicalElement.h"
#include "core/platform/ImageCanvas.h"
#include "core/table/PeriodicTable.h"
#include "gui/app/PaintBox.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/views/HintForm.h"

#include <QApplication>
#include <QLabel>
#include <QtTest/QTest>

#include <cmath>

namespace {

constexpr int kIron = 26;  // a thumbnail

// @return how many device pixels of the area differ from the same area drawn
// at 100 % and enlarged pixel by pixel to the ratio.
int finerThanEnlarged(const QImage& drawn, const QImage& plain, const QRect& area, qreal ratio)
{
    const QImage enlarged = plain.scaled((QSizeF(plain.size()) * ratio).toSize(), Qt::IgnoreAspectRatio,
                                         Qt::FastTransformation);
    int differing = 0;
    const QRect device(QPoint(int(area.x() * ratio), int(area.y() * ratio)), (QSizeF(area.size()) * ratio).toSize());
    for (int y = device.top(); y <= device.bottom(); ++y)
        for (int x = device.left(); x <= device.right(); ++x)
            differing += drawn.pixel(x, y) != enlarged.pixel(x, y);
    return differing;
}

class ScaledScreen : public MainWindowFixture {};

TEST_F(ScaledScreen, TheTableIsDrawnAtTheScreensDevicePixelRatio)
{
    ASSERT_NO_FATAL_FAILURE(activate());
    TPaintBox* box = paintBox();
    box->repaint();
    const qreal ratio = box->devicePixelRatioF();
    const ImageCanvas& canvas = box->canvas();
    EXPECT_EQ(canvas.devicePixelRatio(), ratio);
    EXPECT_EQ(canvas.size(), box->size());
    const QImage drawn = box->canvas().image().copy();
    EXPECT_EQ(drawn.size(), QSize(int(std::ceil(box->width() * ratio)), int(std::ceil(box->height() * ratio))));
    if (ratio == 1)
        return;
    // The same table at 100 %, for comparison.
    ImageCanvas plainCanvas;
    plainCanvas.reset(box->width(), box->height(), clBtnFace);
    TPerodicTable plain(&plainCanvas, clBtnFace, loBuiltIn);
    plain.SetSize(box->width(), box->height());
    plain.Draw();
    const QRect hydrogen = window->table()->GetElementRect(1).toQRect();
    EXPECT_GT(finerThanEnlarged(drawn, plainCanvas.image(), hydrogen, ratio), hydrogen.width() * hydrogen.height() / 10)
        << "the texts have edges finer than the enlarged 100 % picture";
}

TEST_F(ScaledScreen, ThePreviewCellAndTheThumbnailFollowTheScreen)
{
    TfrmSettingsDialog dialog(nullptr, nullptr);
    dialog.SetPreviewElement(element(kIron));
    dialog.LoadSettings(window->settings());
    dialog.show();
    QApplication::processEvents();
    const qreal ratio = dialog.devicePixelRatioF();
    const QImage& preview = dialog.PreviewImage();
    EXPECT_EQ(preview.devicePixelRatio(), ratio);
    dialog.hide();

    TfrmHintForm popup;
    popup.LoadElement(element(kIron));
    popup.show();
    QApplication::processEvents();
    const QLabel* thumbnail = popup.findChild<QLabel*>(QStringLiteral("imgElement"));
    ASSERT_NE(thumbnail, nullptr);
    const QPixmap pixmap = thumbnail->pixmap();
    EXPECT_EQ(pixmap.devicePixelRatio(), popup.devicePixelRatioF());
    EXPECT_EQ(pixmap.deviceIndependentSize().toSize(), QSize(150, 100));
}

}  // namespace
