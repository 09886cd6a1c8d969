#include "core/table/ElementSheet.h"
#include "core/data/ChemicalElement.h"
#include "core/table/PeriodicTable.h"

#include <QStandardItemModel>

#include <gtest/gtest.h>

#include <cmath>

namespace {

class Sheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        table = std::make_unique<TPerodicTable>(nullptr, clBtnFace, loBuiltIn);
        model = std::make_unique<TElementSheetModel>(table.get());
        filter.setSourceModel(model.get());
    }
    int column(const char* key) const
    {
        const int c = SheetColumnIndex(QString::fromLatin1(key));
        EXPECT_GE(c, 0) << key;
        return c;
    }
    // @return the atomic numbers of the rows, in the filter's order.
    std::vector<int> order() const
    {
        std::vector<int> numbers;
        for (int row = 0; row < filter.rowCount(); ++row)
            numbers.push_back(filter.index(row, column("AtomicNumber")).data().toInt());
        return numbers;
    }
    std::unique_ptr<TPerodicTable> table;
    std::unique_ptr<TElementSheetModel> model;
    TElementSheetFilter filter;
};

TEST(SheetNumbers, TheFirstNumberOfADataTextIsReadWithTheGermanComma)
{
    const struct {
        const char* text;
        std::optional<double> number;
    } cases[] = {
        {"55,845 u", 55.845},
        {"[210] u", 210.0},
        {"14,025 K (-259,125 °C)", 14.025},
        {"geschätzt (127) pm", 127.0},
        {"-38,83 °C", -38.83},
        {"26", 26.0},
        {"", std::nullopt},
        {"unbekannt", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LeadingNumber(QString::fromUtf8(c.text)), c.number) << c.text;
}

TEST(SheetColumns, EveryPropertyHasAColumnWithItsUnitAndEveryFieldOneWithAGermanHeading)
{
    for (const TElementPropertyInfo& info : allPropertyInfos()) {
        const int c = SheetColumnIndex(QString::fromLatin1(info.key));
        ASSERT_GE(c, 0) << info.key;
        EXPECT_TRUE(SheetColumns()[std::size_t(c)].numeric());
        EXPECT_TRUE(info.unit.isEmpty() || SheetColumns()[std::size_t(c)].heading.contains(info.unit)) << info.key;
    }
    EXPECT_EQ(PropertyHeading(TElementProperty::Density), QStringLiteral("Dichte (g/cm³)"));
    EXPECT_EQ(int(SheetColumns().size()), TChemicalElementData::kFieldCount + kElementPropertyCount);
}

TEST_F(Sheet, NumbersSortAsNumbersWithUnknownValuesLastInBothOrders)
{
    // Density: hydrogen's 0,00008994 is the least, osmium or iridium the most,
    // and the elements from meitnerium on have none.
    const int density = column("Density");
    filter.sort(density, Qt::AscendingOrder);
    std::vector<int> up = order();
    ASSERT_EQ(up.size(), 118u);
    EXPECT_EQ(up.front(), 1);
    const auto firstUnknown = std::find_if(up.begin(), up.end(), [](int n) {
        return !TElementProperties::builtIn().value(n, TElementProperty::Density).value;
    });
    ASSERT_NE(firstUnknown, up.end());
    for (auto it = firstUnknown; it != up.end(); ++it)
        EXPECT_FALSE(TElementProperties::builtIn().value(*it, TElementProperty::Density).value) << *it;
    // Known values ascend as numbers: 0,534 (lithium) comes before 1,848 (beryllium), never after 10.
    for (auto it = up.begin(); it + 1 < firstUnknown; ++it)
        EXPECT_LE(*TElementProperties::builtIn().value(*it, TElementProperty::Density).value,
                  *TElementProperties::builtIn().value(*(it + 1), TElementProperty::Density).value);

    filter.sort(density, Qt::DescendingOrder);
    const std::vector<int> down = order();
    const std::size_t known = std::size_t(firstUnknown - up.begin());
    EXPECT_EQ(down[known - 1], 1) << "hydrogen is the last of the known values";
    for (std::size_t i = known; i < down.size(); ++i)
        EXPECT_FALSE(TElementProperties::builtIn().value(down[i], TElementProperty::Density).value) << down[i];

    // A text column that starts with a number sorts by it: 9 before 10.
    filter.sort(column("Group"), Qt::AscendingOrder);
    EXPECT_EQ(filter.index(0, column("Group")).data().toString(), QStringLiteral("1"));
    filter.sort(column("AtomicNumber"), Qt::DescendingOrder);
    EXPECT_EQ(order().front(), 118);
}

TEST_F(Sheet, AntiquitySortsBeforeEveryYear)
{
    filter.sort(column("DiscoveryYear"), Qt::AscendingOrder);
    EXPECT_EQ(filter.index(0, column("DiscoveryYear")).data().toString(), QStringLiteral("Altertum"));
    EXPECT_EQ(model->index(25, column("DiscoveryYear")).data().toString(), QStringLiteral("Altertum")) << "iron";
    EXPECT_EQ(model->index(0, column("DiscoveryYear")).data().toString(), QStringLiteral("1766")) << "hydrogen";
}

TEST_F(Sheet, TheFilterShowsWhatTheSearchBoxShows)
{
    for (const char* text :
         {"eisen", "Fe", "26", "1", "7439-89-6", "7439", "\"Fe", "metall", "über", "   ", "\"", " eisen"}) {
        filter.SetSearchText(QString::fromUtf8(text));
        std::vector<int> expected;
        for (int n = 1; n <= 118; ++n)
            if (table->GetElement(n)->MatchesSearch(QString::fromUtf8(text)))
                expected.push_back(n);
        EXPECT_EQ(order(), expected) << text;
    }
}

TEST_F(Sheet, RowsBecomeTabSeparatedTextWithHeadingsAndCsvWithQuotes)
{
    const QList<int> columns = {column("AtomicNumber"), column("Symbol"), column("Appearance"), column("Density")};
    // Rows 0 and 5: hydrogen, and carbon, whose appearance has two lines.
    EXPECT_EQ(SheetText(*model, {0, 5}, columns, u'\t'),
              QStringLiteral("Ordnungszahl\tSymbol\tAussehen\tDichte (g/cm³)\n"
                             "1\tH\tfarbloses Gas\t0,00008994\n"
                             "6\tC\tschwarz (Graphit) / farblos (Diamant)\t2,2\n"));
    EXPECT_EQ(SheetText(*model, {0, 5}, columns, u','),
              QStringLiteral("Ordnungszahl,Symbol,Aussehen,Dichte (g/cm³)\r\n"
                             "1,H,farbloses Gas,\"0,00008994\"\r\n"
                             "6,C,schwarz (Graphit) / farblos (Diamant),\"2,2\"\r\n"));

    // What CSV quotes, and what a tab-separated text must not hold.
    QStandardItemModel tricky(1, 3);
    tricky.setHorizontalHeaderLabels({QStringLiteral("a,b"), QStringLiteral("c\"d"), QStringLiteral("e")});
    tricky.setItem(0, 0, new QStandardItem(QStringLiteral("x\ty")));
    tricky.setItem(0, 1, new QStandardItem(QStringLiteral("Zeile 1\nZeile 2")));
    tricky.setItem(0, 2, new QStandardItem(QStringLiteral("\"zitiert\"")));
    EXPECT_EQ(SheetText(tricky, {0}, {0, 1, 2}, u','),
              QStringLiteral("\"a,b\",\"c\"\"d\",e\r\nx\ty,\"Zeile 1\nZeile 2\",\"\"\"zitiert\"\"\"\r\n"));
    EXPECT_EQ(SheetText(tricky, {0}, {0, 1, 2}, u'\t'),
              QStringLiteral("a,b\tc\"d\te\nx y\tZeile 1 Zeile 2\t\"zitiert\"\n"));
}

}  // namespace
