#include "core/data/ChemicalElement.h"
#include "core/data/ChemicalElementData.h"
#include "core/platform/Fonts.h"
#include "core/platform/ImageCanvas.h"
#include "core/table/ElementGraphics.h"
#include "core/table/PeriodicTable.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Op = RecordingCanvas::Op;
constexpr TColor kBackground = clBtnFace;
// Large enough for every detail at 8 points: characters are 7 pixels wide
// and lines 13 high on the recording canvas.
constexpr TRect kLargeCell{0, 0, 420, 260};

TChemicalElementData iron()
{
    TChemicalElementData d;
    d.Name = QStringLiteral("Eisen");
    d.Symbol = QStringLiteral("Fe");
    d.AtomicNumber = QStringLiteral("26");
    d.Category = QString::fromUtf8("Übergangsmetalle");
    d.Group = QStringLiteral("8");
    d.Period = QStringLiteral("4");
    d.Block = QStringLiteral("d");
    d.Appearance = QString::fromUtf8("metallisch glänzend\r\nmit grauem Stich");
    d.Phase = QStringLiteral("fest");
    d.CASNumber = QStringLiteral("7439-89-6");
    d.ElectronConfiguration = QStringLiteral("[Ar] 3d6 4s2");
    d.AtomicMass = QStringLiteral("55,845 u");
    d.AtomicRadius = QStringLiteral("140 (156) pm");
    d.MeltingPoint = QString::fromUtf8("1538 °C");
    d.BoilingPoint = QString::fromUtf8("2861 °C");
    return d;
}

struct Painted {
    TCellStyle style;
    RecordingCanvas canvas;
    TStandardElementGraphics graphics{&canvas, kBackground, &style};

    std::vector<QString> paint(const TChemicalElementData& d, TRect rect)
    {
        canvas.clear();
        graphics.SetData(d);
        graphics.Paint(d, rect);
        std::vector<QString> texts;
        for (const auto& call : canvas.texts())
            texts.push_back(call.text);
        return texts;
    }
};

std::uint16_t bits(std::initializer_list<TCellDetail> details)
{
    std::uint16_t set = 0;
    for (const TCellDetail d : details)
        set |= detailBit(d);
    return set;
}

}  // namespace

TEST(CellStyle, EveryTickedDetailIsShownInTheListsOrderBelowTheTopRow)
{
    Painted p;
    p.style.Details = kAllCellDetails;
    const auto texts = p.paint(iron(), kLargeCell);
    const std::vector<QString> expected = {
        "Fe", "26", "Eisen", "7439-89-6", QString::fromUtf8("Übergangsmetalle"), "55,845 u", "140 (156) pm",
        "fest", QString::fromUtf8("1538 °C"), QString::fromUtf8("2861 °C"), QString::fromUtf8("metallisch glänzend"),
        "[Ar] 3d6 4s2", "Gruppe 8, Periode 4, Block d"};
    EXPECT_EQ(texts, expected);

    const auto calls = p.canvas.texts();
    ASSERT_EQ(calls.size(), expected.size());
    // Symbol and number share the top row; every further detail has a row of its own.
    EXPECT_EQ(calls[0].rect.Top, calls[1].rect.Top);
    EXPECT_EQ(calls[1].rect.Right, kLargeCell.Right - 6);
    for (std::size_t i = 2; i < calls.size(); ++i) {
        EXPECT_EQ(calls[i].rect.Top, 4 + 13 * int(i - 1)) << i;
        EXPECT_EQ(calls[i].rect.Left, 6) << i;
        EXPECT_EQ(calls[i].fontSize, 8) << i;
    }
}

TEST(CellStyle, OnlyTheTickedDetailsAreShown)
{
    Painted p;
    p.style.Details = bits({TCellDetail::Symbol, TCellDetail::CASNumber, TCellDetail::BoilingPoint});
    EXPECT_EQ(p.paint(iron(), kLargeCell),
              (std::vector<QString>{"Fe", "7439-89-6", QString::fromUtf8("2861 °C")}));

    // Without symbol and number there is no top row; the number alone stands right.
    p.style.Details = bits({TCellDetail::Phase});
    const auto phaseOnly = p.paint(iron(), kLargeCell);
    ASSERT_EQ(phaseOnly, std::vector<QString>{"fest"});
    EXPECT_EQ(p.canvas.texts()[0].rect.Top, 4);
    p.style.Details = bits({TCellDetail::AtomicNumber, TCellDetail::Name});
    EXPECT_EQ(p.paint(iron(), kLargeCell), (std::vector<QString>{"26", "Eisen"}));
    EXPECT_EQ(p.canvas.texts()[0].rect.Right, kLargeCell.Right - 6);
}

TEST(CellStyle, TheToolbarSwitchesHideNamesAndMassesInEveryCell)
{
    Painted p;
    p.style.ShowNames = false;
    EXPECT_EQ(p.paint(iron(), kLargeCell), (std::vector<QString>{"Fe", "26", "55,845 u"}));
    // The mass moves up into the name's line, as it does where a name does not fit.
    EXPECT_EQ(p.canvas.texts()[2].rect.Top, 13 + 4);
    p.style.ShowMasses = false;
    EXPECT_EQ(p.paint(iron(), kLargeCell), (std::vector<QString>{"Fe", "26"}));
    p.style.ShowNames = true;
    p.style.Details = kAllCellDetails;
    const auto texts = p.paint(iron(), kLargeCell);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("Eisen")), 1);
    EXPECT_EQ(std::count(texts.begin(), texts.end(), QStringLiteral("55,845 u")), 0);
}

TEST(CellStyle, AChosenFaceAndSizeApplyToTheCellTextsOnly)
{
    Painted p;
    p.style.FontName = QStringLiteral("DejaVu Serif");
    p.style.FontSize = 16;
    p.canvas.setFontName(QStringLiteral("Window face"));
    p.paint(iron(), kLargeCell);
    for (const auto& call : p.canvas.texts()) {
        EXPECT_EQ(call.fontName, "DejaVu Serif") << call.text.toStdString();
        EXPECT_EQ(call.fontSize, 16) << call.text.toStdString();
    }
    EXPECT_EQ(p.canvas.fontName(), "Window face");

    // The smaller sizes keep their proportion: the mass falls back to 14 where 7 would be standard.
    constexpr TRect kNarrow{0, 0, 129, 200};  // 120 pixels of text width: "55,845 u" needs 120 at 16 points
    p.paint(iron(), kNarrow);
    const RecordingCanvas::Call* mass = p.canvas.findText(QStringLiteral("55,845 u"));
    ASSERT_NE(mass, nullptr);
    EXPECT_EQ(mass->fontSize, 14);
}

namespace {
struct FitCase {
    const char* name;
    TFontFit fit;
    std::vector<QString> texts;
    int nameSize;  // 0 where the name is not drawn
    Op nameOp;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }
class FontFit : public ::testing::TestWithParam<FitCase> {};
}  // namespace

// 60 x 55 pixels leave 51 pixels of text width and room for the top row and
// two more whole rows; "Eisenmetall" is 77 pixels wide at 8 points, the CAS
// number 63.
TEST_P(FontFit, TextsThatDoNotFitAreShrunkClippedOrLeftOut)
{
    const FitCase& c = GetParam();
    Painted p;
    p.style.FontFit = c.fit;
    p.style.Details = bits({TCellDetail::Symbol, TCellDetail::AtomicNumber, TCellDetail::Name, TCellDetail::Phase,
                            TCellDetail::CASNumber});
    TChemicalElementData d = iron();
    d.Name = QStringLiteral("Eisenmetall");
    EXPECT_EQ(p.paint(d, TRect{0, 0, 60, 55}), c.texts);
    const RecordingCanvas::Call* name = p.canvas.findText(d.Name);
    if (c.nameSize == 0) {
        EXPECT_EQ(name, nullptr);
        return;
    }
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->fontSize, c.nameSize);
    EXPECT_EQ(name->op, c.nameOp);
    if (c.nameOp == Op::TextClipped) {
        EXPECT_EQ(name->clip, (TRect{3, 3, 57, 52}));  // inside the frame line
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FontFit, ::testing::Values(
    // Shrunk to 5 points (4 pixels a character), then the last detail, the phase, no longer fits in height.
    FitCase{"ShrinkThenDropTheLast", TFontFit::ShrinkThenHide, {"Fe", "26", "Eisenmetall", "7439-89-6"}, 5, Op::TextOut},
    FitCase{"ClipAtTheInnerEdge", TFontFit::Clip, {"Fe", "26", "Eisenmetall", "7439-89-6", "fest"}, 8, Op::TextClipped},
    // The name and the CAS number are too wide at 8 points and go; the phase takes their line.
    FitCase{"DropWhatDoesNotFitWhole", TFontFit::Hide, {"Fe", "26", "fest"}, 0, Op::TextOut}),
    [](const ::testing::TestParamInfo<FitCase>& info) { return std::string(info.param.name); });

TEST(CellStyle, CellsTakeTheirColoursFromTheStyle)
{
    Painted p;
    p.style.Colors[std::size_t(TElementCategory::TransitionMetals)] = 0x123456;
    p.paint(iron(), kLargeCell);
    ASSERT_FALSE(p.canvas.calls.empty());
    EXPECT_EQ(p.canvas.calls[0].op, Op::RoundRect);
    EXPECT_EQ(p.canvas.calls[0].brush, 0x123456u);
    EXPECT_EQ(p.graphics.Color, 0x123456u);
}

TEST(CellStyle, TheStandardStyleDrawsTheSameCellAsNoStyle)
{
    Painted styled;
    RecordingCanvas plainCanvas;
    TStandardElementGraphics plain(&plainCanvas, kBackground);
    for (const TRect rect : {TRect{49, 27, 98, 81}, TRect{0, 0, 20, 30}, kLargeCell}) {
        styled.paint(iron(), rect);
        plainCanvas.clear();
        plain.SetData(iron());
        plain.Paint(iron(), rect);
        ASSERT_EQ(styled.canvas.calls.size(), plainCanvas.calls.size());
        for (std::size_t i = 0; i < plainCanvas.calls.size(); ++i) {
            EXPECT_EQ(styled.canvas.calls[i].text, plainCanvas.calls[i].text);
            EXPECT_EQ(styled.canvas.calls[i].rect, plainCanvas.calls[i].rect);
            EXPECT_EQ(styled.canvas.calls[i].fontSize, plainCanvas.calls[i].fontSize);
        }
    }
}

// Pixels: a chosen face changes what the cell shows, and clipping keeps every
// text pixel inside the frame.
TEST(CellStylePixels, FaceAndClippingShowOnTheImage)
{
    registerApplicationFonts();
    const auto render = [](const TCellStyle& style, TRect rect) {
        ImageCanvas canvas;
        canvas.reset(rect.Right + 10, rect.Bottom + 10, clWhite);
        TStandardElementGraphics graphics(&canvas, clWhite, &style);
        graphics.SetData(iron());
        graphics.Paint(iron(), rect);
        return canvas.image().copy();
    };
    TCellStyle standard;
    TCellStyle serif;
    serif.FontName = QStringLiteral("DejaVu Serif");
    const TRect cell{0, 0, 120, 80};
    EXPECT_NE(render(standard, cell), render(serif, cell));

    TCellStyle clipped;
    clipped.FontFit = TFontFit::Clip;
    clipped.FontSize = 20;
    clipped.Colors.fill(clWhite);  // text pixels are then the only dark ones
    const TRect small{0, 0, 50, 40};
    const QImage image = render(clipped, small);
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) > 100)
                continue;
            const bool inFrame = x >= 2 && x < 48 && y >= 2 && y < 38;
            EXPECT_TRUE(inFrame) << x << "," << y;
            const bool onFrameLine = x == 2 || x == 47 || y == 2 || y == 37;
            dark += !onFrameLine;
            if (::testing::Test::HasFailure())
                return;
        }
    EXPECT_GT(dark, 20) << "the clipped texts are drawn";
}

namespace {
struct LargerSizeCase {
    const char* name;
    const char* symbol;
    const char* number;
    const char* elementName;
    std::vector<QString> texts;
    int topRowSize;   // of the symbol, and of the number where it is drawn
    int nameSize;
};
void PrintTo(const LargerSizeCase& c, std::ostream* os) { *os << c.name; }
class LargerChosenSize : public ::testing::TestWithParam<LargerSizeCase> {};
}  // namespace

// A chosen size of 12 points in a standard 49 x 54 cell (40 pixels of text
// width): texts shrink to fit before they are left out, as far as at the
// standard size; symbol and number shrink together until they share the row.
TEST_P(LargerChosenSize, ShrinksBeforeLeavingOut)
{
    const LargerSizeCase& c = GetParam();
    Painted p;
    p.style.FontSize = 12;
    p.style.Details = bits({TCellDetail::Symbol, TCellDetail::AtomicNumber, TCellDetail::Name});
    TChemicalElementData d = iron();
    d.Symbol = QString::fromLatin1(c.symbol);
    d.AtomicNumber = QString::fromLatin1(c.number);
    d.Name = QString::fromLatin1(c.elementName);
    EXPECT_EQ(p.paint(d, TRect{0, 0, 49, 54}), c.texts);
    const RecordingCanvas::Call* symbol = p.canvas.findText(d.Symbol);
    ASSERT_NE(symbol, nullptr);
    EXPECT_EQ(symbol->fontSize, c.topRowSize);
    if (const RecordingCanvas::Call* number = p.canvas.findText(d.AtomicNumber)) {
        EXPECT_EQ(number->fontSize, c.topRowSize);
    }
    const RecordingCanvas::Call* name = p.canvas.findText(d.Name);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->fontSize, c.nameSize);
}

INSTANTIATE_TEST_SUITE_P(Cases, LargerChosenSize, ::testing::Values(
    // "Mg" and "12" take 44 pixels at 12 points and 32 at 9.
    LargerSizeCase{"TwoDigitNumberKeepsTheTopRow", "Mg", "12", "Magnesium", {"Mg", "12", "Magnesium"}, 9, 5},
    // 35 pixels at 8 points are not narrower than 35, 30 at 7 are; 13 characters fit at 4 points.
    LargerSizeCase{"LongNameShrinksAsAtTheStandardSize", "Rf", "104", "Rutherfordium", {"Rf", "104", "Rutherfordium"}, 7, 4}),
    [](const ::testing::TestParamInfo<LargerSizeCase>& info) { return std::string(info.param.name); });

// Texts on a colour of the user's own read at the contrast that ordinary text
// needs; on the standard colours they keep their look.
TEST(CellStyle, TextsOnAChosenColourReadWell)
{
    struct Case {
        const char* phase;
        TColor chosen;
    };
    const Case cases[] = {
        {"fest", rgbColor(0, 0, 139)},       {"gasförmig", rgbColor(0, 0, 139)}, {"flüssig", rgbColor(200, 200, 200)},
        {"gasförmig", rgbColor(60, 60, 60)}, {"flüssig", rgbColor(20, 120, 20)}, {"gasförmig", rgbColor(255, 255, 255)},
    };
    for (const TFontFit fit : {TFontFit::ShrinkThenHide, TFontFit::Clip, TFontFit::Hide}) {
        for (const Case& c : cases) {
            Painted p;
            p.style.FontFit = fit;
            p.style.Colors[std::size_t(TElementCategory::TransitionMetals)] = c.chosen;
            TChemicalElementData d = iron();
            d.Phase = QString::fromUtf8(c.phase);
            p.paint(d, kLargeCell);
            const auto texts = p.canvas.texts();
            ASSERT_GE(texts.size(), 4u);
            for (const auto& text : texts)
                EXPECT_GE(ContrastRatio(text.fontColor, c.chosen), kReadableContrast)
                    << text.text.toStdString() << " " << c.phase << " on " << std::hex << c.chosen;
            EXPECT_EQ(p.canvas.fontColor(), clBlack) << "the canvas is left as the captions need it";
        }
    }

    // The standard colours keep black texts and the phase colours, even where
    // those read less well.
    Painted standard;
    TChemicalElementData hydrogen = iron();
    hydrogen.Category = QStringLiteral("Nichtmetall");
    hydrogen.Phase = QString::fromUtf8("gasförmig");
    hydrogen.Symbol = QStringLiteral("H");
    hydrogen.AtomicNumber = QStringLiteral("1");
    standard.paint(hydrogen, kLargeCell);
    const auto texts = standard.canvas.texts();
    ASSERT_GE(texts.size(), 4u);
    for (const auto& text : texts)
        EXPECT_EQ(text.fontColor, text.text == "1" ? PhaseColor(u"gasförmig", clBlack) : clBlack)
            << text.text.toStdString();
}

namespace {

// Draws on an image with the real fonts and keeps every text drawn.
class TextKeepingCanvas final : public Canvas {
public:
    explicit TextKeepingCanvas(ImageCanvas& image) : m(image) { }
    void setPenColor(TColor color) override { m.setPenColor(color); }
    TColor penColor() const override { return m.penColor(); }
    void setBrushColor(TColor color) override { m.setBrushColor(color); }
    TColor brushColor() const override { return m.brushColor(); }
    void setFontSize(int points) override { m.setFontSize(points); }
    int fontSize() const override { return m.fontSize(); }
    void setFontColor(TColor color) override { m.setFontColor(color); }
    TColor fontColor() const override { return m.fontColor(); }
    void setFontName(const QString& name) override { m.setFontName(name); }
    QString fontName() const override { return m.fontName(); }
    void rectangle(const TRect& rect) override { m.rectangle(rect); }
    void roundRect(const TRect& rect, int w, int h) override { m.roundRect(rect, w, h); }
    void frameRoundRect(const TRect& rect, int w, int h) override { m.frameRoundRect(rect, w, h); }
    void hatchRoundRect(const TRect& rect, int w, int h) override { m.hatchRoundRect(rect, w, h); }
    void veilRect(const TRect& rect, TColor color, int percent) override { m.veilRect(rect, color, percent); }
    void textOut(int x, int y, const QString& text) override
    {
        texts.push_back(text);
        m.textOut(x, y, text);
    }
    void textRect(const TRect& rect, const QString& text, TextAlign align) override
    {
        texts.push_back(text);
        m.textRect(rect, text, align);
    }
    void textOutClipped(int x, int y, const QString& text, const TRect& clip) override
    {
        texts.push_back(text);
        m.textOutClipped(x, y, text, clip);
    }
    int textWidth(const QString& text) override { return m.textWidth(text); }
    int textHeight(const QString& text) override { return m.textHeight(text); }

    std::vector<QString> texts;

private:
    ImageCanvas& m;
};

}  // namespace

// The built-in masses as the cells of the table at its first size show them:
// shortened to two decimals, rounded rather than cut.
TEST(CellStylePixels, MassesOfTheBuiltInDataAsTheFirstTableShowsThem)
{
    registerApplicationFonts();
    ImageCanvas image;
    image.reset(926, 544, clBtnFace);
    TextKeepingCanvas canvas(image);
    TPerodicTable table(&canvas, clBtnFace, loBuiltIn);
    table.SetSize(926, 544);
    const std::pair<int, const char*> cases[] = {
        {1, "1,01"},
        {19, "39,10"},
        {25, "54,94"},
        {55, "132,91"},
        {79, "196,97"},
        // A mass that fits whole stays as stored.
        {3, "6,941 u"},
    };
    for (const auto& [n, mass] : cases) {
        canvas.texts.clear();
        table.GetElement(n)->Paint(table.GetElementRect(n));
        ASSERT_FALSE(canvas.texts.empty()) << n;
        EXPECT_EQ(canvas.texts.back(), QString::fromUtf8(mass))
            << n << " " << table.GetElement(n)->Data().AtomicMass.toStdString();
    }
}
