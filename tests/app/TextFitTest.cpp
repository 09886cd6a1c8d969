// Every label, check box, radio button and button of every window shows its
// whole text, glyphs included, in the font in use.
#include "MainWindowFixture.h"

#include "core/data/ChemicalElement.h"
#include "core/table/PeriodicTable.h"
#include "gui/settings/SettingsDialog.h"
#include "gui/views/BrowserWindow.h"
#include "gui/views/HintForm.h"
#include "gui/views/ImageBrowser.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolButton>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Where a control draws its text, as its style places it.
struct TextPlace {
    QRect area;       // the rectangle the text is laid out in
    int alignment;    // within the area
};

TextPlace placeOf(const QLabel& label)
{
    const int margin = label.margin();
    QRect area = label.contentsRect().adjusted(margin, margin, -margin, -margin);
    int indent = label.indent();
    if (indent < 0 && label.frameWidth() > 0)
        indent = label.fontMetrics().horizontalAdvance(QLatin1Char('x')) / 2;
    if (indent > 0) {
        const Qt::Alignment a = label.alignment();
        if (a & Qt::AlignLeft)
            area.setLeft(area.left() + indent);
        if (a & Qt::AlignRight)
            area.setRight(area.right() - indent);
        if (a & Qt::AlignTop)
            area.setTop(area.top() + indent);
        if (a & Qt::AlignBottom)
            area.setBottom(area.bottom() - indent);
    }
    return {area, int(QStyle::visualAlignment(label.layoutDirection(), label.alignment()))};
}

TextPlace placeOf(const QAbstractButton& button)
{
    QStyleOptionButton option;
    option.initFrom(&button);
    option.text = button.text();
    option.icon = button.icon();
    option.iconSize = button.iconSize();
    QStyle* style = button.style();
    if (qobject_cast<const QCheckBox*>(&button))
        return {style->subElementRect(QStyle::SE_CheckBoxContents, &option, &button), Qt::AlignLeft | Qt::AlignVCenter};
    if (qobject_cast<const QRadioButton*>(&button))
        return {style->subElementRect(QStyle::SE_RadioButtonContents, &option, &button),
                Qt::AlignLeft | Qt::AlignVCenter};
    if (qobject_cast<const QPushButton*>(&button))
        return {style->subElementRect(QStyle::SE_PushButtonContents, &option, &button), Qt::AlignCenter};
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &button);
    return {button.rect().adjusted(frame, frame, -frame, -frame), Qt::AlignCenter};
}

// @return the pixels that drawing the text at the origin (on its baseline)
// covers. The font's own bounding boxes are rounded outwards and would report
// cuts that do not show.
QRect inkOf(const QFont& font, const QString& text)
{
    const QFontMetrics metrics(font);
    const int pad = metrics.height();
    const QPoint origin(pad, pad + metrics.ascent());
    QImage image(metrics.horizontalAdvance(text) + 2 * pad, 3 * pad, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(origin, text);
    }
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255))
                ink |= QRect(x, y, 1, 1);
    return ink.translated(-origin);
}

QString withoutMnemonics(QString text)
{
    text.replace(QStringLiteral("&&"), QStringLiteral("\x01"));
    text.remove(QLatin1Char('&'));
    text.replace(QStringLiteral("\x01"), QStringLiteral("&"));
    return text;
}

std::string sides(bool left, bool right, bool top, bool bottom)
{
    std::string what;
    for (auto [cut, side] : {std::pair{left, "left"}, std::pair{right, "right"}, std::pair{top, "top"},
                             std::pair{bottom, "bottom"}})
        if (cut)
            what += what.empty() ? side : std::string(", ") + side;
    return what;
}

// @return what is cut off of the control's text, or an empty string when all of it shows.
// Qt clips the text to its area when the laid-out lines do not fit it, and
// to the control otherwise; the glyphs' ink must lie within that clip.
std::string cutOff(const QWidget& control, const QString& text, const TextPlace& place)
{
    const QFontMetrics metrics(control.font());
    const QRect lines = metrics.boundingRect(place.area, place.alignment, text);
    const QRect clip = place.area.contains(lines) ? control.rect() : place.area;
    QRect ink = lines;
    if (!text.contains(QLatin1Char('\n')))
        ink = inkOf(control.font(), text).translated(lines.left(), lines.top() + metrics.ascent());
    if (clip.contains(ink))
        return {};
    return sides(ink.left() < clip.left(), ink.right() > clip.right(), ink.top() < clip.top(),
                 ink.bottom() > clip.bottom());
}

// @return what of the label's text the label's own edges cut off, as it is
// drawn on its screen (at the screen's scale). The label is drawn once more
// with room around it and its text laid out exactly as before; any ink
// outside its rectangle is what the real one loses.
std::string cutByEdges(QLabel& label)
{
    constexpr int kRoom = 6;
    const QRect geometry = label.geometry();
    const QMargins margins = label.contentsMargins();
    label.setContentsMargins(margins + QMargins(kRoom, kRoom, kRoom, kRoom));
    label.setGeometry(geometry.adjusted(-kRoom, -kRoom, kRoom, kRoom));
    const qreal scale = label.devicePixelRatioF();
    QImage image((QSizeF(label.size()) * scale).toSize(), QImage::Format_ARGB32);
    image.setDevicePixelRatio(scale);
    const QRgb background = qRgb(255, 0, 255);
    image.fill(background);
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    label.setGeometry(geometry);
    label.setContentsMargins(margins);
    const QRgb fill = label.autoFillBackground() ? label.palette().color(label.backgroundRole()).rgb() : background;
    // Device pixels wholly outside the label's own rectangle.
    const double left = kRoom * scale, top = kRoom * scale;
    const double right = (kRoom + geometry.width()) * scale, bottom = (kRoom + geometry.height()) * scale;
    bool cutLeft = false, cutRight = false, cutTop = false, cutBottom = false;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (pixel == background || pixel == fill)
                continue;
            cutLeft |= x + 1 <= left;
            cutRight |= x >= right;
            cutTop |= y + 1 <= top;
            cutBottom |= y >= bottom;
        }
    }
    return sides(cutLeft, cutRight, cutTop, cutBottom);
}

// @return one line for every text control of the window whose text is cut off.
std::vector<std::string> cutTexts(const QWidget& window)
{
    std::vector<std::string> cut;
    auto report = [&](const QWidget& control, const QString& text, const std::string& what) {
        if (!what.empty())
            cut.push_back(control.objectName().toStdString() + " \"" + text.toStdString() + "\" (" + what + "), "
                          + std::to_string(control.width()) + " x " + std::to_string(control.height()));
    };
    auto check = [&](const QWidget& control, const QString& text, const TextPlace& place) {
        if (!text.trimmed().isEmpty())
            report(control, text, cutOff(control, text, place));
    };
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (label->wordWrap() || label->textFormat() == Qt::RichText || label->text().trimmed().isEmpty())
            continue;
        const TextPlace place = placeOf(*label);
        const QRect lines = label->fontMetrics().boundingRect(place.area, place.alignment, label->text());
        // Text whose lines fit its area is clipped only by the label's edges.
        if (place.area.contains(lines))
            report(*label, label->text(), cutByEdges(*label));
        else
            check(*label, label->text(), place);
    }
    for (const QAbstractButton* button : window.findChildren<QAbstractButton*>())
        check(*button, withoutMnemonics(button->text()), placeOf(*button));
    return cut;
}

struct WindowCase {
    const char* name;
    // Builds the window, filled as a user sees it, from the fixture's main window.
    std::function<std::unique_ptr<QWidget>(TfrmMain& main)> make;
};

void PrintTo(const WindowCase& c, std::ostream* os)
{
    *os << c.name;
}

TChemicalElement* firstElement(TfrmMain& main, bool withThumbnail)
{
    for (int n = 1; n <= main.table()->Count(); ++n) {
        TChemicalElement* element = main.table()->GetElement(n);
        if ((element->Thumbnail() != nullptr) == withThumbnail)
            return element;
    }
    return nullptr;
}

constexpr int kIron = 26;  // "Übergangsmetalle", and a thumbnail

const WindowCase kWindows[] = {
    {"MainWindow", nullptr},
    {"PopupWithThumbnail",
     [](TfrmMain& main) {
         auto popup = std::make_unique<TfrmHintForm>();
         // Value rows cut off what is longer than they are; this one is made to fit.
         TChemicalElement* iron = main.table()->GetElement(kIron);
         iron->Data().Appearance = QStringLiteral("metallisch glänzend");
         popup->LoadElement(iron);
         return std::unique_ptr<QWidget>(std::move(popup));
     }},
    {"PopupWithDescenders",
     [](TfrmMain& main) {
         auto popup = std::make_unique<TfrmHintForm>();
         // Brackets, descenders, and superscripts from another face (iron's "[Ar] 3d⁶ 4s²").
         TChemicalElement* iron = main.table()->GetElement(kIron);
         TChemicalElementData& data = iron->Data();
         data.Name = QStringLiteral("Eisen (Fe)");
         data.Phase = QStringLiteral("gasförmig, jg");
         data.MeltingPoint = QStringLiteral("(1538 °C)");
         data.Appearance = QStringLiteral("grau, [py]");
         popup->LoadElement(iron);
         return std::unique_ptr<QWidget>(std::move(popup));
     }},
    {"PopupWithoutThumbnail",
     [](TfrmMain& main) {
         auto popup = std::make_unique<TfrmHintForm>();
         popup->LoadElement(firstElement(main, false));
         return std::unique_ptr<QWidget>(std::move(popup));
     }},
    {"ImageBrowser",
     [](TfrmMain& main) {
         auto browser = std::make_unique<TfrmImageBrowser>();
         try {
             browser->LoadElement(main.table()->GetElement(kIron));
         } catch (...) {
             ADD_FAILURE() << "the element's pictures could not be read";
         }
         return std::unique_ptr<QWidget>(std::move(browser));
     }},
    {"SettingsDialog",
     [](TfrmMain& main) {
         auto dialog = std::make_unique<TfrmSettingsDialog>(nullptr, nullptr);
         dialog->LoadSettings(main.settings());
         return std::unique_ptr<QWidget>(std::move(dialog));
     }},
    {"BrowserWindow", [](TfrmMain&) { return std::unique_ptr<QWidget>(std::make_unique<TfrmBrowserWindow>()); }},
};

class TextFit : public MainWindowFixture, public testing::WithParamInterface<WindowCase> {};

TEST_P(TextFit, EveryTextControlShowsItsWholeText)
{
    std::unique_ptr<QWidget> owned;
    QWidget* shown = window.get();
    if (GetParam().make) {
        owned = GetParam().make(*window);
        shown = owned.get();
    }
    ASSERT_NE(shown, nullptr);
    // Shown, so that everything built on demand is built and laid out.
    shown->show();
    QApplication::processEvents();
    const std::vector<std::string> cut = cutTexts(*shown);
    std::string list;
    for (const std::string& line : cut)
        list += "\n  " + line;
    EXPECT_TRUE(cut.empty()) << "cut off in " << GetParam().name << " (" << shown->font().family().toStdString()
                             << "):" << list;
    shown->hide();
}

INSTANTIATE_TEST_SUITE_P(Windows, TextFit, testing::ValuesIn(kWindows), testing::PrintToStringParamName());

}
