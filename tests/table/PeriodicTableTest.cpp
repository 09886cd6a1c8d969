/*
 * Checks the periodic table's geometry, hit test, painting, search and data loading, mostly by
 * examining the calls that a recording canvas collects. The Table fixture builds a sized table on
 * such a canvas. Its tests change a state, let the table paint and then look for texts and
 * rectangles in the call list, clearing that list first when only the newest calls count. The
 * DataFile tests need no canvas: they construct tables with different load options inside a
 * temporary folder that stands in for the program's folder. Expected coordinates are written out
 * for 926 x 544, so they hold for that size alone.
 */
#include "core/data/ChemicalElement.h"
#include "core/data/Errors.h"
#include "core/platform/AppPaths.h"
#include "core/platform/Resources.h"
#include "core/table/PeriodicTable.h"
#include "support/RecordingCanvas.h"
#include "support/ScopedSeam.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using Op = RecordingCanvas::Op;

class Table : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The constructor gives the table no size, and until SetSize has run the rectangles are
        // empty and the hit test finds nothing. The expected numbers agree with 19 columns of 926
        // / 19 = 48.74 pixels, one for the period captions and 18 for the groups: group 3 starts
        // at 146.2, so 146, and group 18 at 877.3, so 877.
        table = std::make_unique<TPerodicTable>(&canvas, clBtnFace, loBuiltIn);
        table->SetSize(926, 544);
    }
    // Declared before the table, which keeps a raw pointer to it: members are destroyed in reverse
    // order, so the canvas outlives its user.
    RecordingCanvas canvas;
    std::unique_ptr<TPerodicTable> table;

    // Captions are rectangle texts; cells draw theirs at a point.
    const RecordingCanvas::Call* textCall(const QString& text) const
    {
        for (const auto& call : canvas.calls)
            if (call.op == Op::TextRect && call.text == text)
                return &call;
        return nullptr;
    }
    // Counts exact matches of operation and rectangle; a call that merely overlaps the rectangle
    // adds nothing. The comparison yields 0 or 1, which is what gets summed.
    int countOf(Op op, const TRect& rect) const
    {
        int n = 0;
        for (const auto& call : canvas.calls)
            n += call.op == op && call.rect == rect;
        return n;
    }
};

}  // namespace

TEST_F(Table, CellRectanglesAt926x544)
{
    // Every cell listed is 49 wide and 54 high, although the grid step is fractional, so
    // neighbours may share a pixel column: element 1 ends at 98 while the second group starts at
    // 97.5. Elements 57 and 89 open the two separate rows at the bottom, and 72 returns to the
    // main grid in group 4.
    const std::pair<int, TRect> elements[] = {
        {1, {49, 27, 98, 81}},       {2, {877, 27, 926, 81}},     {57, {146, 426, 195, 480}},
        {89, {146, 480, 195, 534}},  {118, {877, 354, 926, 408}}, {26, {390, 190, 439, 244}},
        {71, {829, 426, 878, 480}},  {72, {195, 299, 244, 353}},
    };
    for (const auto& [n, rect] : elements)
        EXPECT_EQ(table->GetElementRect(n), rect) << n;
    // Row 0 is the caption row above period 1. Its cell begins half a row above the table, hence
    // the negative top.
    EXPECT_EQ(table->GetCellRect(0, 0, 0), (TRect{0, -27, 49, 27}));
    EXPECT_EQ(table->GetElementRect(0), TRect{});
    EXPECT_EQ(table->GetElementRect(119), TRect{});
}

TEST_F(Table, HitTestAt926x544)
{
    struct Case {
        int x, y, expected;
    };
    // A hit needs a distance of two pixels from the cell's edge. Element 1 spans 49 to 98 and 27
    // to 81: y = 28 misses and 29 hits, x = 96 hits and 97 misses. The other misses are points in
    // the caption column and caption band, in the gap between the main grid and the lower rows (y
    // = 410), and outside the table.
    const Case cases[] = {
        {60, 40, 1},   {51, 28, 0},   {51, 29, 1},   {150, 427, 0}, {150, 428, 57}, {150, 410, 0},
        {20, 100, 0},  {60, 10, 0},   {0, 40, 0},    {60, 0, 0},    {-5, 40, 0},    {60, -5, 0},
        {930, 40, 0},  {60, 600, 0},  {880, 360, 118}, {150, 482, 89}, {96, 79, 1},  {97, 79, 0},
        {150, 370, 0},  // the empty group-3 cell of period 6 holds the marker
    };
    for (const Case& c : cases)
        EXPECT_EQ(table->ElementAt(c.x, c.y), c.expected) << c.x << "," << c.y;
}

TEST(TableWithoutSize, EverythingIsEmpty)
{
    // Without SetSize the data is loaded and can be queried, but there is no geometry. A null
    // canvas is accepted as long as nothing has to be painted, and numbers outside 1 to 118 yield
    // a null element.
    TPerodicTable table(nullptr, clBtnFace, loBuiltIn);
    EXPECT_EQ(table.Count(), 118);
    EXPECT_EQ(table.GetElementRect(1), TRect{});
    EXPECT_EQ(table.GetElementRect(57), TRect{});
    EXPECT_EQ(table.ElementAt(60, 40), 0);
    EXPECT_EQ(table.GetElement(0), nullptr);
    EXPECT_EQ(table.GetElement(119), nullptr);
    EXPECT_EQ(table.GetElement(118)->Data().Symbol, "Uuo");
}

TEST_F(Table, HiddenElementIsNeverHit)
{
    // The search hides hydrogen, so the point that normally hits element 1 finds nothing, while
    // helium at (900, 50) stays reachable. An empty search shows all again.
    table->ApplySearch(QStringLiteral("Helium"));
    EXPECT_EQ(table->ElementAt(60, 40), 0);
    EXPECT_EQ(table->ElementAt(900, 50), 2);
    table->ApplySearch(QString());
    EXPECT_EQ(table->ElementAt(60, 40), 1);
}

TEST_F(Table, CaptionsAt926x544)
{
    table->Draw();
    // The caption fills the lower part of the period's row, from 47 to 81 in a row that starts at
    // 27.
    const auto* period1 = textCall(QStringLiteral("1 / K"));
    ASSERT_NE(period1, nullptr);
    EXPECT_EQ(period1->rect, (TRect{0, 47, 49, 81}));
    EXPECT_EQ(period1->align, Canvas::TextAlign::Center);
    EXPECT_NE(textCall(QStringLiteral("7 / Q")), nullptr);

    const auto* marker = textCall(QStringLiteral("(*)"));
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->rect, (TRect{146, 317, 195, 353}));
    const auto* legend = textCall(QStringLiteral("(*) Lanthanoide"));
    ASSERT_NE(legend, nullptr);
    // The label spans the two columns left of the series row and ends at 147, one pixel past the
    // left edge of element 57 at 146.
    EXPECT_EQ(legend->rect, (TRect{49, 444, 147, 480}));
    EXPECT_EQ(legend->align, Canvas::TextAlign::Left);
    ASSERT_NE(textCall(QStringLiteral("(**) Actinoide")), nullptr);

    // Group captions: style 3 draws the numbers, both digits from 10 on, from y = 7.
    for (int g = 1; g <= 18; ++g) {
        const auto* caption = textCall(QString::number(g));
        ASSERT_NE(caption, nullptr) << g;
        EXPECT_EQ(caption->op, Op::TextRect);
        EXPECT_EQ(caption->rect.Top, 7);
        EXPECT_EQ(caption->rect.Bottom, 27);
        EXPECT_EQ(caption->brush, clBtnFace);
    }
    EXPECT_EQ(textCall(QStringLiteral("18"))->rect, (TRect{877, 7, 926, 27}));
    // The font size and colours the canvas is left with after Draw, whatever the last painted part
    // used.
    EXPECT_EQ(canvas.fontSize(), 8);
    EXPECT_EQ(canvas.penColor(), clBlack);
    EXPECT_EQ(canvas.brushColor(), clBtnFace);
}

TEST_F(Table, GroupCaptionStyles)
{
    struct Case {
        std::uint8_t style;
        const char* group3;
        const char* group13;
    };
    const Case cases[] = {{1, "III B", "III A"}, {2, "III A", "III B"}, {3, "3", "13"}};
    for (const Case& c : cases) {
        canvas.clear();
        table->GroupCaptionStyle = c.style;
        table->Draw();
        std::vector<QString> band;
        // Only the group captions start at y = 7, so this filter isolates their band. They arrive
        // in group order, which makes index 2 group 3 and index 12 group 13.
        for (const auto& call : canvas.texts())
            if (call.rect.Top == 7)
                band.push_back(call.text);
        ASSERT_EQ(band.size(), 18u);
        EXPECT_EQ(band[2], QLatin1String(c.group3));
        EXPECT_EQ(band[12], QLatin1String(c.group13));
    }
    // Styles outside 1 to 3 are tolerated: any text in the band must then be empty. The field is
    // public and takes effect with the next Draw.
    for (const std::uint8_t style : {std::uint8_t(0), std::uint8_t(4), std::uint8_t(200)}) {
        canvas.clear();
        table->GroupCaptionStyle = style;
        table->Draw();
        for (const auto& call : canvas.texts()) {
            if (call.rect.Top == 7) {
                EXPECT_TRUE(call.text.isEmpty()) << int(style);
            }
        }
    }
}

TEST_F(Table, SeriesMarkersFollowTheirSeries)
{
    // Thorium is an actinide; no lanthanide is called that.
    table->ApplySearch(QStringLiteral("Thorium"));
    // ApplySearch paints by itself, so the calls can be inspected without a Draw.
    EXPECT_EQ(textCall(QStringLiteral("(*)")), nullptr);
    EXPECT_EQ(textCall(QStringLiteral("(*) Lanthanoide")), nullptr);
    EXPECT_NE(textCall(QStringLiteral("(**)")), nullptr);
    EXPECT_NE(textCall(QStringLiteral("(**) Actinoide")), nullptr);
    EXPECT_EQ(countOf(Op::Rectangle, TRect{146, 299, 195, 353}), 1);  // marker cell erased
    EXPECT_EQ(countOf(Op::Rectangle, TRect{49, 426, 147, 480}), 1);   // legend erased

    canvas.clear();
    table->ApplySearch(QStringLiteral("kein Element heißt so"));
    EXPECT_NE(textCall(QStringLiteral("1 / K")), nullptr);
    EXPECT_NE(textCall(QStringLiteral("18")), nullptr);
    EXPECT_EQ(textCall(QStringLiteral("(**)")), nullptr);
    // With no match, each cell is erased by exactly one rectangle, while the captions stay: 7
    // periods plus 18 groups make the 25 texts below. The no-match note is not switched on here,
    // otherwise it would add another.
    for (int n = 1; n <= 118; ++n)
        EXPECT_EQ(countOf(Op::Rectangle, table->GetElementRect(n)), 1) << n;
    EXPECT_EQ(canvas.texts().size(), 7u + 18u);

    canvas.clear();
    table->ApplySearch(QString());
    EXPECT_NE(textCall(QStringLiteral("(*) Lanthanoide")), nullptr);
    EXPECT_NE(textCall(QStringLiteral("(**) Actinoide")), nullptr);
}

TEST_F(Table, HighlightSwitchPaintsTheCellAtOnce)
{
    const TRect iron = table->GetElementRect(26);
    // Switching off erases the cell before repainting it, because a plain repaint would leave
    // traces of a highlight frame. Switching on needs no erasing and starts with the frame itself,
    // so the first call tells the two paths apart.
    table->SetHighlighted(26, false);  // never highlighted: still erased and repainted
    ASSERT_GE(canvas.calls.size(), 2u);
    EXPECT_EQ(canvas.calls[0].op, Op::Rectangle);
    EXPECT_EQ(canvas.calls[0].rect, iron);
    EXPECT_EQ(canvas.calls[1].op, Op::RoundRect);

    canvas.clear();
    table->SetHighlighted(26, true);
    ASSERT_FALSE(canvas.calls.empty());
    EXPECT_EQ(canvas.calls[0].op, Op::RoundRect);
    EXPECT_EQ(canvas.calls[0].rect, iron);
    EXPECT_EQ(canvas.calls[0].pen, clLime);
    EXPECT_TRUE(table->GetElement(26)->Graphics()->Flags() & gfHighlighted);

    canvas.clear();
    table->SetHighlighted(26, false);
    EXPECT_EQ(canvas.calls[0].op, Op::Rectangle);
    // Compares the whole flag set, not a single bit, so a highlight bit or any other flag left
    // behind would fail here.
    EXPECT_EQ(table->GetElement(26)->Graphics()->Flags(), gfVisible);
}

TEST_F(Table, PersistentCanvasRepaintsOnlyWhatChanged)
{
    // On a persistent canvas the table may rely on what it painted before and skip unchanged
    // parts. The canvas must be cleared before each Draw so that the list shows that Draw's work
    // alone.
    canvas.setPersistent(true);
    table->Draw();
    const std::size_t full = canvas.calls.size();
    EXPECT_GT(full, 118u * 4);

    canvas.clear();
    table->Draw();
    EXPECT_TRUE(canvas.calls.empty());

    table->SetHighlighted(26, true);
    canvas.clear();
    table->Draw();
    EXPECT_TRUE(canvas.calls.empty()) << "the highlight was painted when it was switched";

    // Changes the graphics object directly, without the table being told. Draw must notice the
    // difference itself and erase just this cell.
    table->GetElement(8)->Graphics()->SetVisible(false);
    canvas.clear();
    table->Draw();
    ASSERT_EQ(canvas.calls.size(), 1u);
    EXPECT_EQ(canvas.calls[0].rect, table->GetElementRect(8));

    table->GroupCaptionStyle = 1;
    canvas.clear();
    table->Draw();
    EXPECT_NE(textCall(QStringLiteral("III B")), nullptr);
    // A new caption style repaints the captions but leaves the cells alone; element 1 serves as
    // the sample.
    EXPECT_EQ(countOf(Op::RoundRect, table->GetElementRect(1)), 0);

    canvas.bump();  // the surface lost its contents
    canvas.clear();
    table->Draw();
    // A visible cell takes five calls, one frame and four texts, and the hidden one takes one,
    // which gives the difference of 4. Iron's highlight and the other caption style do not change
    // the count.
    EXPECT_EQ(canvas.calls.size(), full - 4);  // oxygen is hidden: one rectangle instead of frame and texts

    table->SetSize(500, 300);
    canvas.clear();
    table->Draw();
    EXPECT_GT(canvas.calls.size(), 118u * 2);
}

namespace {

class CaptionRecorder final : public LoadProgressSink {
public:
    // The table gets the sink as a unique_ptr, so the recorder writes into a list owned by the
    // test, which can still be read when the sink is gone.
    explicit CaptionRecorder(std::vector<QString>* captions) : m_captions(captions) {}
    void start(int maximum) override { m_captions->push_back(QString::number(maximum)); }
    void step(const QString& caption, int position) override
    {
        m_captions->push_back(QString::number(position) + QLatin1Char(' ') + caption);
    }

private:
    std::vector<QString>* m_captions;
};

class DataFile : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString dataFile() const { return dir.filePath(QStringLiteral("ElementData.data")); }
    QByteArray builtIn() const
    {
        // This QByteArray constructor copies the bytes, so tests may alter the result without
        // touching the resource.
        const auto bytes = findResource(kResourceTypeRcData, kElementDataResource);
        return QByteArray(bytes->constData(), bytes->size());
    }
    void writeDataFile(const QByteArray& bytes) const
    {
        QFile file(dataFile());
        // A failed ASSERT leaves only this helper, not the calling test. Callers therefore wrap
        // the call in ASSERT_NO_FATAL_FAILURE. The file is closed, and so flushed, when the
        // function returns.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // Must stand before exeDir, which is initialised from its path; in reverse order exeDir is
    // also destroyed while the folder still exists.
    QTemporaryDir dir;
    const ScopedExecutableDir exeDir{dir.path()};
};

}  // namespace

TEST_F(DataFile, ProgressShowsArticleTitles)
{
    std::vector<QString> captions;
    TPerodicTable table(nullptr, clBtnFace, loBuiltIn,
                        [&] { return std::make_unique<CaptionRecorder>(&captions); });
    // One entry from start() with the maximum, then one step per element: 1 + 118 = 119. Index n
    // thus belongs to element n.
    ASSERT_EQ(captions.size(), 119u);
    EXPECT_EQ(captions[0], "118");
    EXPECT_EQ(captions[22], "22 Titan_(Element)");
    EXPECT_EQ(captions[118], "118 Ununoctium");
}

TEST_F(DataFile, SaveOptionWritesTheBuiltInBytesAndTheFileOptionReadsThem)
{
    TPerodicTable saved(nullptr, clBtnFace, loBuiltIn | loSaveDataFile);
    QFile file(dataFile());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), builtIn());
    file.close();

    // Change one name in the file; option 4 must show it.
    QByteArray bytes = builtIn();
    const qsizetype at = bytes.indexOf("Wasserstoff");
    // Both names have 11 letters, so the replacement keeps the file's length and moves no later
    // byte.
    bytes.replace(at, 11, "Hydrogenium");
    ASSERT_NO_FATAL_FAILURE(writeDataFile(bytes));
    TPerodicTable fromFile(nullptr, clBtnFace, loDataFile);
    EXPECT_EQ(fromFile.GetElement(1)->Data().Name, "Hydrogenium");
}

TEST_F(DataFile, MissingOrShortDataFileIsAnErrorWithAClearMessage)
{
    try {
        TPerodicTable table(nullptr, clBtnFace, loDataFile);
        // FAIL() returns from the test instead of throwing, so the handler below cannot swallow
        // it. The folder is still empty at this point, which is the missing-file case.
        FAIL() << "no error";
    } catch (const EFOpenError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("ElementData.data")));
    }

    // The first 10000 bytes end before the data is complete, so opening works and reading fails.
    // That, like the empty file further down, is a read error and not an open error.
    ASSERT_NO_FATAL_FAILURE(writeDataFile(builtIn().left(10000)));
    try {
        TPerodicTable table(nullptr, clBtnFace, loDataFile);
        FAIL() << "no error";
    } catch (const EReadError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("Datensatz")));
    }

    ASSERT_NO_FATAL_FAILURE(writeDataFile(QByteArray()));
    EXPECT_THROW(TPerodicTable(nullptr, clBtnFace, loDataFile), EReadError);
}

TEST_F(DataFile, SavingIntoAnUnwritableFolderFailsWithoutLeavingAFile)
{
    TPerodicTable table(nullptr, clBtnFace, loBuiltIn);
    // The subfolder is never created, and saving must not create it either.
    const QString target = dir.filePath(QStringLiteral("missing-folder/ElementData.data"));
    EXPECT_THROW(table.SaveElementData(target), EFOpenError);
    EXPECT_FALSE(QFile::exists(target));
}

namespace {

TEST_F(Table, KeyboardFocusFrameIsTwoDarkBluePixelsJustInsideTheCellAndLeavesAgain)
{
    const TRect cell = table->GetElementRect(26);
    canvas.clear();
    table->SetFocused(26, true);
    std::vector<TRect> frames;
    for (const auto& call : canvas.calls)
        if (call.op == Op::FrameRoundRect) {
            frames.push_back(call.rect);
            EXPECT_EQ(call.pen, rgbColor(0, 0, 139));
        }
    // Two outlines, inset by 2 and by 3 pixels, together form a line two pixels thick that leaves
    // the cell's own border visible.
    EXPECT_EQ(frames, (std::vector<TRect>{{cell.Left + 2, cell.Top + 2, cell.Right - 2, cell.Bottom - 2},
                                          {cell.Left + 3, cell.Top + 3, cell.Right - 3, cell.Bottom - 3}}));
    ASSERT_FALSE(canvas.calls.empty());
    EXPECT_NE(canvas.calls.back().op, Op::TextOut) << "the frame is drawn over the texts";

    // The pointer's highlight and the focus are independent.
    canvas.clear();
    table->SetHighlighted(26, true);
    // Painting the highlight repaints the cell, and the focus frame has to be drawn again with it.
    // In the opposite direction, taking the focus away must keep the highlight.
    EXPECT_EQ(countOf(Op::FrameRoundRect, frames[0]), 1);

    canvas.clear();
    table->SetFocused(26, false);
    EXPECT_EQ(countOf(Op::FrameRoundRect, frames[0]), 0);
    EXPECT_GT(countOf(Op::RoundRect, cell), 0) << "still highlighted";
}

} // namespace

namespace {

TEST_F(Table, LegendStandsInTheEmptyAreaAboveTheTransitionMetalsInTheColoursInForce)
{
    EXPECT_FALSE(table->LegendShown());
    // The area runs from the left edge of group 3 to that of group 13 (13 x 48.74 = 633.6, so
    // 634), and from the top of period 1 to the top of period 4.
    EXPECT_EQ(table->LegendArea(), (TRect{146, 27, 634, 190}));
    TCategoryColors colors = DefaultCategoryColors();
    // Gives one category a colour of its own, so that exactly one swatch can carry it and the
    // count below proves that the passed colours are used.
    colors[6] = 0x00FFFF;
    table->SetLegend(true, colors);
    canvas.clear();
    table->Draw();
    int swatches = 0;
    for (const auto& call : canvas.calls) {
        // Swatches are recognised as narrow rectangles with a black pen; wider ones, such as
        // erased areas, are skipped.
        if (call.op != Op::Rectangle || call.pen != clBlack || call.rect.width() > 20)
            continue;
        EXPECT_GE(call.rect.Left, 146 + 3);
        EXPECT_LE(call.rect.Right, 634 - 3);
        EXPECT_GE(call.rect.Top, 27 + 3);
        EXPECT_LE(call.rect.Bottom, 190 - 3);
        swatches += call.brush == 0x00FFFF;
        for (int n = 1; n <= 118; ++n) {
            const TRect cell = table->GetElementRect(n);
            EXPECT_FALSE(call.rect.Left < cell.Right && cell.Left < call.rect.Right && call.rect.Top < cell.Bottom &&
                         cell.Top < call.rect.Bottom)
                << "swatch over element " << n;
        }
    }
    EXPECT_EQ(swatches, 1);
    ASSERT_NE(canvas.findText(u"Übergangsmetalle"_qs), nullptr);
    ASSERT_NE(canvas.findText(u"gasförmig"_qs), nullptr);
    EXPECT_EQ(table->ElementAt(300, 100), 0) << "the hit test ignores the legend";

    // Switched off, the area becomes plain background again.
    table->SetLegend(false, colors);
    canvas.clear();
    table->Draw();
    // The erased rectangle is the legend area less three pixels on each side, the same margin the
    // swatches keep.
    EXPECT_EQ(countOf(Op::Rectangle, TRect{149, 30, 631, 187}), 1);
    EXPECT_EQ(canvas.findText(u"Übergangsmetalle"_qs), nullptr);
}

// Where two columns are too narrow for a series row's label, both labels
// shrink to one size, clear of the row's first cell and its highlight frame.
TEST_F(Table, TheSeriesLabelsShrinkTogetherAndStayClearOfTheirRow)
{
    for (const QSize size : {QSize(926, 544), QSize(600, 375), QSize(492, 255)}) {
        table->SetSize(size.width(), size.height());
        canvas.clear();
        table->Draw();
        const auto* lanthanides = textCall(QStringLiteral("(*) Lanthanoide"));
        const auto* actinides = textCall(QStringLiteral("(**) Actinoide"));
        ASSERT_NE(lanthanides, nullptr) << size.width();
        ASSERT_NE(actinides, nullptr) << size.width();
        EXPECT_EQ(lanthanides->fontSize, actinides->fontSize) << size.width();
        for (const auto* label : {lanthanides, actinides}) {
            // textWidth measures in the canvas's current font, so the size the label was painted
            // with has to be set first.
            canvas.setFontSize(label->fontSize);
            EXPECT_LE(label->rect.Left + canvas.textWidth(label->text), table->GetElementRect(57).Left - 3)
                << label->text.toStdString() << " at " << size.width();
        }
    }
    // Looks at the calls of the last size, 492 x 255, since the list is cleared only at the start
    // of a round.
    EXPECT_LT(textCall(QStringLiteral("(*) Lanthanoide"))->fontSize, 8) << "shrunk in the narrow table";
}

TEST_F(Table, LegendIsLeftOutWhereTheAreaIsTooSmallToRead)
{
    table->SetLegend(true, DefaultCategoryColors());
    table->SetSize(400, 240);
    canvas.clear();
    table->Draw();
    EXPECT_EQ(canvas.findText(u"Halogene"_qs), nullptr);
}

TEST_F(Table, SearchWithoutMatchesSaysSoInTheMiddleAndTheNoteGoesWithTheNextMatch)
{
    table->SetNoMatchNote(true);
    table->ApplySearch(QStringLiteral("xyz"));
    const auto* note = textCall(u"Keine Treffer für „xyz“"_qs);
    ASSERT_NE(note, nullptr);
    // The note runs from the first group to the right edge and is 16 pixels high around the middle
    // of the table.
    EXPECT_EQ(note->rect, (TRect{49, 265, 926, 281}));
    EXPECT_EQ(note->align, Canvas::TextAlign::Center);
    EXPECT_EQ(note->fontSize, 8);
    EXPECT_EQ(table->VisibleCount(), 0);

    canvas.clear();
    table->ApplySearch(QStringLiteral("Eisen"));
    EXPECT_EQ(table->VisibleCount(), 1);
    EXPECT_EQ(countOf(Op::Rectangle, TRect{49, 265, 926, 281}), 1) << "the note is erased";
    bool erasedBeforeCells = false;
    // Period 5 lies between about 245 and 299, right under the note at 265 to 281. Erasing the
    // note after painting the cells would wipe out matches there, so the order matters even though
    // iron's own cell ends at 244.
    for (const auto& call : canvas.calls) {
        if (call.rect == TRect{49, 265, 926, 281})
            erasedBeforeCells = true;
        if (call.op == Op::RoundRect) {
            EXPECT_TRUE(erasedBeforeCells) << "iron's cell is painted after the note is erased";
            break;
        }
    }
    EXPECT_EQ(textCall(u"Keine Treffer für „xyz“"_qs), nullptr);
}

} // namespace
