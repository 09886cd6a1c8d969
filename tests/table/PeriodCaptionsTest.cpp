#include "core/data/ChemicalElement.h"
#include "core/table/PeriodicTable.h"
#include "support/RecordingCanvas.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

using Op = RecordingCanvas::Op;

class PeriodTable : public ::testing::Test {
protected:
    void SetUp() override
    {
        table = std::make_unique<TPerodicTable>(&canvas, clBtnFace, loBuiltIn);
        table->SetSize(926, 544);
    }
    const RecordingCanvas::Call* caption(const QString& text) const
    {
        for (const auto& call : canvas.calls)
            if (call.op == Op::TextRect && call.text == text)
                return &call;
        return nullptr;
    }
    // The texts of the caption rectangles of one grid column, rows 1 to 7.
    std::vector<QString> columnCaptions(int column) const
    {
        std::vector<QString> texts;
        for (int p = 1; p <= 7; ++p) {
            const TRect cell = table->GetCellRect(column, p, 0);
            for (const auto& call : canvas.calls)
                if (call.op == Op::TextRect && call.rect.Left == cell.Left && call.rect.Bottom == cell.Bottom)
                    texts.push_back(call.text);
        }
        return texts;
    }
    RecordingCanvas canvas;
    std::unique_ptr<TPerodicTable> table;
};

struct PlacementCase {
    const char* name;
    TPeriodCaptions placement;
    int column;
    const char* period1;
    const char* period7;
};
void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
class Placement : public PeriodTable, public ::testing::WithParamInterface<PlacementCase> {};

}  // namespace

TEST_P(Placement, CaptionsShowWhatThePlacementSays)
{
    const PlacementCase& c = GetParam();
    table->SetPeriodCaptions(c.placement);
    table->Draw();
    const std::vector<QString> texts = columnCaptions(c.column);
    ASSERT_EQ(texts.size(), 7u);
    EXPECT_EQ(texts[0], QString::fromUtf8(c.period1));
    EXPECT_EQ(texts[6], QString::fromUtf8(c.period7));
    const std::vector<QString> other = columnCaptions(c.column == 0 ? 18 : 0);
    for (const QString& text : other)
        EXPECT_TRUE(text.isEmpty()) << text.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Cases, Placement, ::testing::Values(
    PlacementCase{"None", TPeriodCaptions::None, 0, "", ""},
    PlacementCase{"BothLeft", TPeriodCaptions::BothLeft, 0, "1 / K", "7 / Q"},
    PlacementCase{"PeriodLeft", TPeriodCaptions::PeriodLeft, 0, "1", "7"},
    PlacementCase{"ShellLeft", TPeriodCaptions::ShellLeft, 0, "K", "Q"},
    PlacementCase{"BothRight", TPeriodCaptions::BothRight, 18, "1 / K", "7 / Q"},
    PlacementCase{"PeriodRight", TPeriodCaptions::PeriodRight, 18, "1", "7"},
    PlacementCase{"ShellRight", TPeriodCaptions::ShellRight, 18, "K", "Q"}),
    [](const ::testing::TestParamInfo<PlacementCase>& info) { return std::string(info.param.name); });

TEST_F(PeriodTable, LeftPlacementsKeepTheReferenceGeometry)
{
    for (const TPeriodCaptions placement : {TPeriodCaptions::None, TPeriodCaptions::PeriodLeft, TPeriodCaptions::ShellLeft}) {
        table->SetPeriodCaptions(placement);
        EXPECT_EQ(table->GetElementRect(1), (TRect{49, 27, 98, 81}));
        EXPECT_EQ(table->GetElementRect(57), (TRect{146, 426, 195, 480}));
        EXPECT_EQ(table->ElementAt(60, 40), 1);
        EXPECT_EQ(table->ElementAt(20, 100), 0);
        EXPECT_EQ(table->ElementAt(150, 428), 57);
    }
}

TEST_F(PeriodTable, OnTheRightTheTableMovesOneColumnLeft)
{
    table->SetPeriodCaptions(TPeriodCaptions::BothRight);
    EXPECT_EQ(table->GetElementRect(1), table->GetCellRect(0, 1, 1));
    EXPECT_EQ(table->GetElementRect(1), (TRect{0, 27, 49, 81}));
    EXPECT_EQ(table->GetElementRect(2), table->GetCellRect(17, 1, 2));
    EXPECT_EQ(table->GetElementRect(57), (TRect{97, 426, 146, 480}));
    EXPECT_EQ(table->GetElementRect(118), table->GetCellRect(17, 7, 118));

    // The hit test follows the cells: the caption column on the right hits nothing.
    EXPECT_EQ(table->ElementAt(20, 40), 1);
    EXPECT_EQ(table->ElementAt(60, 40), 0);
    const TRect helium = table->GetElementRect(2);
    EXPECT_EQ(table->ElementAt(helium.Left + 5, helium.Top + 5), 2);
    EXPECT_EQ(table->ElementAt(900, 40), 0);
    EXPECT_EQ(table->ElementAt(100, 428), 57);
    EXPECT_EQ(table->ElementAt(150, 428), 58);

    table->Draw();
    // Captions in column 18, group captions over their moved columns, the
    // marker in the empty place left of the moved group 3, the legend whole at the left.
    ASSERT_NE(caption(QStringLiteral("1 / K")), nullptr);
    EXPECT_EQ(caption(QStringLiteral("1 / K"))->rect.Left, table->GetCellRect(18, 1, 0).Left);
    ASSERT_NE(caption(QStringLiteral("18")), nullptr);
    EXPECT_EQ(caption(QStringLiteral("18"))->rect.Left, table->GetCellRect(17, 0, 0).Left);
    ASSERT_NE(caption(QStringLiteral("(*)")), nullptr);
    EXPECT_EQ(caption(QStringLiteral("(*)"))->rect.Left, table->GetCellRect(2, 6, 0).Left);
    const RecordingCanvas::Call* legend = caption(QStringLiteral("(*) Lanthanoide"));
    ASSERT_NE(legend, nullptr);
    EXPECT_EQ(legend->rect.Left, 0);
    // Two whole columns, reaching the series row's first cell as on the left side (rounding).
    EXPECT_EQ(legend->rect.Right, 2 * table->GetCellRect(0, 8, 57).Right);
    EXPECT_LE(legend->rect.Right, table->GetElementRect(57).Left + 1);
}

TEST_F(PeriodTable, ChangingSidesOnAKeptSurfaceErasesTheOldTable)
{
    canvas.setPersistent(true);
    table->Draw();
    canvas.clear();
    table->Draw();
    EXPECT_TRUE(canvas.calls.empty()) << "nothing changed, nothing drawn";

    table->SetPeriodCaptions(TPeriodCaptions::ShellRight);
    table->Draw();
    ASSERT_FALSE(canvas.calls.empty());
    EXPECT_EQ(canvas.calls[0].op, Op::Rectangle);
    EXPECT_EQ(canvas.calls[0].rect, (TRect{0, 0, 926, 544}));
    EXPECT_EQ(canvas.calls[0].brush, clBtnFace);
    int cells = 0;
    for (const auto& call : canvas.calls)
        cells += call.op == Op::RoundRect;
    EXPECT_EQ(cells, 118);
}

TEST_F(PeriodTable, ANewCellStyleRecoloursAndRepaintsEveryCell)
{
    canvas.setPersistent(true);
    table->Draw();
    TCellStyle style;
    style.Colors[std::size_t(TElementCategory::NobleGases)] = 0x010203;
    style.ShowNames = false;
    table->SetCellStyle(style);
    EXPECT_EQ(table->GetElement(2)->Graphics()->Color, 0x010203u);
    canvas.clear();
    table->Draw();
    int cells = 0;
    for (const auto& call : canvas.calls)
        cells += call.op == Op::RoundRect;
    EXPECT_EQ(cells, 118);
    for (const auto& call : canvas.texts())
        EXPECT_NE(call.text, QStringLiteral("Helium"));
}
