// Every label, check box, radio button and button of every window shows its
// whole text, glyphs included, in the font in use; and so does every text
// the table paints, at several sizes and scales.
#include "MainWindowFixture.h"

#include "core/data/ChemicalElement.h"
#include "core/platform/Fonts.h"
#include "core/platform/ImageCanvas.h"
#include "core/platform/TextLogCanvas.h"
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

// The table's own texts: the cells', the captions', the series markers' and
// labels', the colour legend's and the no-match note. Each is drawn alone,
// in the face, size and resolution the table's canvas uses, to find where
// its glyphs reach; those pixels must lie where the canvas draws the text
// and inside what clips it, and a caption's must stay off every cell.
struct TableCase {
    const char* name;
    int width, height;
    qreal ratio;
    TFontFit fit = TFontFit::ShrinkThenHide;
    const char* search = "";
};

void PrintTo(const TableCase& c, std::ostream* os)
{
    *os << c.name;
}

// @return the logical pixels the glyphs of the text cover, drawn with its
// line's top left at the origin as the table's canvas draws it.
QRect inkOfCanvasText(const TextLogCanvas::Entry& entry, qreal ratio)
{
    QFont font(entry.face.isEmpty() ? windowFontFamily() : entry.face);
    font.setPointSize(qMax(entry.fontSize, 1));
    font.setHintingPreference(ratio == 1 ? QFont::PreferFullHinting : QFont::PreferNoHinting);
    constexpr int kDotsPerMeter = 3780;  // the canvas's 96 dots per inch
    QImage probe(1, 1, QImage::Format_RGB32);
    probe.setDotsPerMeterX(kDotsPerMeter);
    probe.setDotsPerMeterY(kDotsPerMeter);
    probe.setDevicePixelRatio(ratio);
    const QFontMetrics metrics(font, &probe);
    const int pad = metrics.height();
    const QSize logical(metrics.horizontalAdvance(entry.text) + 2 * pad, 3 * pad);
    QImage image((QSizeF(logical) * ratio).toSize(), QImage::Format_RGB32);
    image.setDotsPerMeterX(kDotsPerMeter);
    image.setDotsPerMeterY(kDotsPerMeter);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(pad, pad + metrics.ascent(), entry.text);
    }
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0)
        return {};
    // Device pixels to the logical ones they lie in.
    const QRect ink(QPoint(int(std::floor(left / ratio)), int(std::floor(top / ratio))),
                    QPoint(int(std::ceil((right + 1) / ratio)) - 1, int(std::ceil((bottom + 1) / ratio)) - 1));
    return ink.translated(-pad, -pad);
}

class TableTextFit : public testing::TestWithParam<TableCase> {};

TEST_P(TableTextFit, EveryPaintedTextShowsWholeOrNotAtAll)
{
    const TableCase& c = GetParam();
    registerApplicationFonts();
    ImageCanvas image;
    image.reset(c.width, c.height, clBtnFace, c.ratio);
    TextLogCanvas log(image);
    TPerodicTable table(&log, clBtnFace, loBuiltIn);
    TCellStyle style;
    style.FontFit = c.fit;
    table.SetCellStyle(style);
    table.SetLegend(true, style.Colors);
    table.SetNoMatchNote(true);
    // The band the window keeps above the key for its colouring's choice.
    table.SetLegendReserve(TPerodicTable::kLegendChoiceReserve);
    table.SetSize(c.width, c.height);
    table.ApplySearch(QString::fromUtf8(c.search));
    table.Draw();

    std::vector<QRect> cells;
    for (int n = 1; n <= table.Count(); ++n)
        if (table.GetElement(n)->Graphics()->Visible())
            cells.push_back(table.GetElementRect(n).toQRect());
    const auto inCell = [&](const QRect& r) {
        return std::find_if(cells.begin(), cells.end(), [&](const QRect& cell) { return cell.contains(r.topLeft()); });
    };
    std::vector<std::string> cut;
    int checked = 0;
    for (const TextLogCanvas::Entry& entry : log.entries()) {
        const QRect ink = inkOfCanvasText(entry, c.ratio).translated(entry.extent.Left, entry.extent.Top);
        if (ink.isEmpty())
            continue;
        ++checked;
        const int height = entry.extent.Bottom - entry.extent.Top;
        // The canvas keeps a quarter of the line, and at least two pixels,
        // above and below it for the glyphs that reach beyond.
        const int room = std::max(2, height / 4);
        QRect allowed = entry.extent.toQRect().adjusted(-room, -room, room, room);
        if (!entry.clip.isEmpty())
            allowed &= entry.clip.toQRect().adjusted(0, -room, 0, 0);
        const auto cell = inCell(entry.extent.toQRect());
        if (cell != cells.end()) {
            // Inside its cell's frame line.
            allowed &= cell->adjusted(3, 3, -3, -3);
        }
        std::string what;
        if (!allowed.contains(ink))
            what = "cut (" + sides(ink.left() < allowed.left(), ink.right() > allowed.right(),
                                   ink.top() < allowed.top(), ink.bottom() > allowed.bottom()) + ")";
        if (cell == cells.end())
            for (const QRect& other : cells)
                // A cell's frame under the pointer reaches two pixels beyond it.
                if (other.adjusted(-2, -2, 2, 2).intersects(ink))
                    what += " over the cell at " + std::to_string(other.x()) + "," + std::to_string(other.y());
        if (!what.empty())
            cut.push_back("\"" + entry.text.toStdString() + "\" at " + std::to_string(entry.fontSize) + " points, "
                          + std::to_string(entry.extent.Left) + "," + std::to_string(entry.extent.Top) + ": " + what);
    }
    // Every cell's texts, or where nothing matches the note and the captions.
    EXPECT_GT(checked, *c.search ? 10 : 118);
    std::string list;
    for (const std::string& line : cut)
        list += "\n  " + line;
    EXPECT_TRUE(cut.empty()) << c.name << ":" << list;
}

const TableCase kTables[] = {
    {"StartSize", 926, 544, 1},
    {"StartSizeAt125", 926, 544, 1.25},
    {"StartSizeAt150", 926, 544, 1.5},
    {"StartSizeAt200", 926, 544, 2},
    {"Smallest", 492, 255, 1},
    {"SmallestAt200", 492, 255, 2},
    {"Window800x500", 792, 475, 1},
    {"Window800x500At200", 792, 475, 2},
    {"Small600x400", 592, 375, 1.5},
    {"Large", 1592, 945, 1},
    {"LargeGrowing", 1592, 945, 1, TFontFit::Grow},
    {"SmallGrowingAt150", 592, 375, 1.5, TFontFit::Grow},
    {"SmallLeftOut", 592, 375, 1, TFontFit::Hide},
    {"NoMatch", 926, 544, 1, TFontFit::ShrinkThenHide, "Xyzzy-Unbekannt"},
    {"NoMatchSmallestAt200", 492, 255, 2, TFontFit::ShrinkThenHide, "Übergangsmetall-ohne-Treffer"},
};

INSTANTIATE_TEST_SUITE_P(Tables, TableTextFit, testing::ValuesIn(kTables), testing::PrintToStringParamName());

}
