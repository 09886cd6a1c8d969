// Switching the table between the two editions of the built-in data.
#include "core/data/ChemicalElement.h"
#include "core/data/Errors.h"
#include "core/platform/Resources.h"
#include "core/table/ElementLinks.h"
#include "core/table/PeriodicTable.h"
#include "support/RecordingCanvas.h"
#include "support/ScopedSeam.h"

#include <gtest/gtest.h>

namespace {

class Editions : public ::testing::Test {
protected:
    void SetUp() override
    {
        table = std::make_unique<TPerodicTable>(&canvas, clBtnFace, loBuiltIn);
        table->SetSize(926, 544);
    }
    std::vector<int> visible() const
    {
        std::vector<int> numbers;
        for (int n = 1; n <= table->Count(); ++n)
            if (table->GetElement(n)->Graphics()->Visible())
                numbers.push_back(n);
        return numbers;
    }
    RecordingCanvas canvas;
    std::unique_ptr<TPerodicTable> table;
};

// The built-in resources, less the stream of the current edition.
class WithoutCurrentStream : public ResourceProvider {
public:
    std::optional<QByteArray> find(const QString& type, const QString& name) override
    {
        if (name.compare(kElementDataCurrentResource, Qt::CaseInsensitive) == 0)
            return std::nullopt;
        return builtIn.find(type, name);
    }
    QtResourceProvider builtIn;
};

}  // namespace

TEST_F(Editions, ReloadChangesTheDataAndKeepsSearchAndHighlight)
{
    EXPECT_EQ(table->Edition(), TDataEdition::Standard);
    table->ApplySearch(QStringLiteral("Ununoctium"));
    table->SetHighlighted(118, true);
    ASSERT_EQ(visible(), std::vector<int>{118});
    const TChemicalElement* iron = table->GetElement(26);

    table->ReloadElementData(TDataEdition::Current);
    EXPECT_EQ(table->Edition(), TDataEdition::Current);
    ASSERT_EQ(table->Count(), 118);
    EXPECT_EQ(table->GetElement(26), iron);
    EXPECT_NE(iron->Thumbnail(), nullptr);
    EXPECT_EQ(table->GetElement(118)->Data().Symbol, "Og");
    EXPECT_EQ(table->GetElement(118)->Graphics()->Flags(), gfVisible | gfHighlighted);
    EXPECT_EQ(visible(), std::vector<int>{118});

    table->ApplySearch(QStringLiteral("Oganesson"));
    EXPECT_EQ(visible(), std::vector<int>{118});
    table->ApplySearch(QStringLiteral("Ununoctium"));
    EXPECT_TRUE(visible().empty());

    table->ReloadElementData(TDataEdition::Standard);
    EXPECT_EQ(table->Edition(), TDataEdition::Standard);
    EXPECT_EQ(table->GetElement(118)->Data().Symbol, "Uuo");
    EXPECT_EQ(table->GetElement(112)->Data().Name, "Ununbium");
}

TEST_F(Editions, ReloadRepaintsEveryCellWithTheNewData)
{
    canvas.setPersistent(true);
    table->Draw();
    table->ReloadElementData(TDataEdition::Current);
    canvas.clear();
    table->Draw();
    bool og = false;
    for (const auto& call : canvas.calls)
        og = og || call.text == QStringLiteral("Og");
    EXPECT_TRUE(og);
}

TEST_F(Editions, AMissingStreamLeavesTheTableAsItWas)
{
    WithoutCurrentStream resources;
    const ScopedSeam<ResourceProvider> guard(setResourceProvider, &resources);
    EXPECT_THROW(table->ReloadElementData(TDataEdition::Current), EFOpenError);
    EXPECT_EQ(table->Edition(), TDataEdition::Standard);
    EXPECT_EQ(table->Count(), 118);
    EXPECT_EQ(table->GetElement(118)->Data().Symbol, "Uuo");
}

TEST_F(Editions, ArticleTitlesFollowTheNamesOfTheEdition)
{
    for (const TDataEdition edition : {TDataEdition::Standard, TDataEdition::Current}) {
        table->ReloadElementData(edition);
        for (int n = 1; n <= 118; ++n) {
            const QString name = table->GetElement(n)->Data().Name;
            EXPECT_EQ(table->GetArticleTitle(n), n == 22 ? QStringLiteral("Titan_(Element)") : name)
                << int(edition) << " " << n;
        }
    }
    EXPECT_EQ(ElementArticleUrl(118, false, TDataEdition::Current).path(), "/wiki/Oganesson");
    EXPECT_EQ(ElementArticleUrl(117, true, TDataEdition::Current).query(), "title=Tenness&printable=yes");
    EXPECT_EQ(ElementArticleUrl(118, false).path(), "/wiki/Ununoctium");
    EXPECT_EQ(ElementVideoUrl(118).path(), "/videos/118.htm");
}

TEST(EditionLoading, TheConstructorLoadsTheChosenEdition)
{
    const TPerodicTable table(nullptr, clBtnFace, loBuiltIn, {}, {}, TDataEdition::Current);
    EXPECT_EQ(table.Edition(), TDataEdition::Current);
    EXPECT_EQ(table.GetElement(113)->Data().Name, "Nihonium");
}
