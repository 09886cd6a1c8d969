#include "gui/widgets/AnchorLayout.h"

#include <QApplication>
#include <QLabel>
#include <QCheckBox>
#include <QWidget>

#include <gtest/gtest.h>

#include <ostream>

namespace {
constexpr QSize kDesignClient(400, 300);
constexpr QRect kDesign(50, 60, 100, 20);
constexpr QSize kGrown(500, 350);  // 100 wider, 50 higher than designed
constexpr QSize kShrunk(100, 50);  // far smaller than the control's design

struct EdgeCase {
    Qt::Edges edges;
    QRect grown;
    QRect shrunk;
};

void PrintTo(const EdgeCase& c, std::ostream* os)
{
    *os << "anchored";
    if (!c.edges)
        *os << " nowhere";
    for (auto [edge, name] : {std::pair{Qt::LeftEdge, " left"}, std::pair{Qt::TopEdge, " top"},
                              std::pair{Qt::RightEdge, " right"}, std::pair{Qt::BottomEdge, " bottom"}})
        if (c.edges & edge)
            *os << name;
}

std::string edgeCaseName(const testing::TestParamInfo<EdgeCase>& info)
{
    std::string name;
    for (auto [edge, part] : {std::pair{Qt::LeftEdge, "Left"}, std::pair{Qt::TopEdge, "Top"},
                              std::pair{Qt::RightEdge, "Right"}, std::pair{Qt::BottomEdge, "Bottom"}})
        if (info.param.edges & edge)
            name += part;
    return name.empty() ? "Nowhere" : name;
}

constexpr Qt::Edges L = Qt::LeftEdge;
constexpr Qt::Edges T = Qt::TopEdge;
constexpr Qt::Edges R = Qt::RightEdge;
constexpr Qt::Edges B = Qt::BottomEdge;

// Horizontally: left or neither keeps x 50; right only moves by the change of
// width; both stretch, down to zero. Vertically the same with top and bottom.
const EdgeCase kEdgeCases[] = {
    {{}, {50, 60, 100, 20}, {50, 60, 100, 20}},
    {L, {50, 60, 100, 20}, {50, 60, 100, 20}},
    {T, {50, 60, 100, 20}, {50, 60, 100, 20}},
    {R, {150, 60, 100, 20}, {-250, 60, 100, 20}},
    {B, {50, 110, 100, 20}, {50, -190, 100, 20}},
    {L | T, {50, 60, 100, 20}, {50, 60, 100, 20}},
    {L | R, {50, 60, 200, 20}, {50, 60, 0, 20}},
    {L | B, {50, 110, 100, 20}, {50, -190, 100, 20}},
    {T | R, {150, 60, 100, 20}, {-250, 60, 100, 20}},
    {T | B, {50, 60, 100, 70}, {50, 60, 100, 0}},
    {R | B, {150, 110, 100, 20}, {-250, -190, 100, 20}},
    {L | T | R, {50, 60, 200, 20}, {50, 60, 0, 20}},
    {L | T | B, {50, 60, 100, 70}, {50, 60, 100, 0}},
    {L | R | B, {50, 110, 200, 20}, {50, -190, 0, 20}},
    {T | R | B, {150, 60, 100, 70}, {-250, 60, 100, 0}},
    {L | T | R | B, {50, 60, 200, 70}, {50, 60, 0, 0}},
};

class AnchorEdges : public testing::TestWithParam<EdgeCase> {};

TEST_P(AnchorEdges, FollowTheParentsSizeAndComeBackToTheDesign)
{
    const EdgeCase& c = GetParam();
    QWidget parent;
    parent.resize(kDesignClient);
    auto* control = new QWidget(&parent);
    control->setGeometry(kDesign);
    auto* layout = new TAnchorLayout(&parent, kDesignClient);
    layout->addAnchored(control, c.edges);

    parent.resize(kGrown);
    layout->arrange();
    EXPECT_EQ(control->geometry(), c.grown);
    parent.resize(kShrunk);
    layout->arrange();
    EXPECT_EQ(control->geometry(), c.shrunk);
    parent.resize(kDesignClient);
    layout->arrange();
    EXPECT_EQ(control->geometry(), kDesign);
}

INSTANTIATE_TEST_SUITE_P(EveryCombination, AnchorEdges, testing::ValuesIn(kEdgeCases), edgeCaseName);

TEST(AnchorLayout, UnanchoredAxisKeepsItsCentreRatioWhenAsked)
{
    QWidget parent;
    parent.resize(kDesignClient);
    auto* control = new QWidget(&parent);
    auto* layout = new TAnchorLayout(&parent, kDesignClient);
    // Centre at 100 of 400 across and 70 of 300 down.
    layout->addAnchored(control, kDesign, {}, TAnchorRule::KeepCentreRatio);
    EXPECT_EQ(control->geometry(), kDesign);
    parent.resize(kGrown);
    layout->arrange();
    // 0.25 * 500 - 50 = 75; 70 / 300 * 350 - 10 = 71.67, rounded to 72.
    EXPECT_EQ(control->geometry(), QRect(75, 72, 100, 20));
    // An anchored axis does not follow the ratio.
    layout->addAnchored(control, kDesign, Qt::TopEdge, TAnchorRule::KeepCentreRatio);
    EXPECT_EQ(control->geometry(), QRect(75, 60, 100, 20));
}

constexpr int kTextWidth = -1;

struct GrowCase {
    const char* name;
    Qt::Edges edges;
    bool longText;
    // The edge that must stay put, at the design size and 300 pixels wider.
    bool rightEdgeStays;
    int edge, grownEdge;
    // Expected widths; kTextWidth stands for the width the text asks for.
    int width, grownWidth;
};

void PrintTo(const GrowCase& c, std::ostream* os)
{
    *os << c.name;
}

class GrowToText : public testing::TestWithParam<GrowCase> {};

// The check box's design is 40 pixels wide at x 200 (right edge 239); its text
// needs more (long text) or less (short text).
TEST_P(GrowToText, WidensAwayFromTheAnchorOnlyWhereTheTextNeedsIt)
{
    const GrowCase& c = GetParam();
    QWidget parent;
    parent.resize(kDesignClient);
    auto* button = new QCheckBox(c.longText ? QStringLiteral("Einstellungen speichern") : QStringLiteral("X"), &parent);
    const int hint = button->sizeHint().width();
    ASSERT_EQ(c.longText, hint > 40) << "hint " << hint;
    ASSERT_LT(hint, 340) << "the stretched case must outgrow the text";
    auto* layout = new TAnchorLayout(&parent, kDesignClient);
    layout->addAnchored(button, QRect(200, 10, 40, 25), c.edges, TAnchorRule::GrowToText);

    auto check = [&](int edge, int width) {
        EXPECT_EQ(c.rightEdgeStays ? button->geometry().right() : button->x(), edge);
        EXPECT_EQ(button->width(), width == kTextWidth ? hint : width);
        EXPECT_EQ(button->height(), 25) << "only the width grows";
    };
    check(c.edge, c.width);
    parent.resize(kDesignClient.width() + 300, kDesignClient.height());
    layout->arrange();
    check(c.grownEdge, c.grownWidth);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GrowToText,
    testing::Values(GrowCase{"LongTextLeftAnchoredGrowsRightwards", L | T, true, false, 200, 200, kTextWidth, kTextWidth},
                    GrowCase{"LongTextRightAnchoredKeepsItsRightEdge", R | T, true, true, 239, 539, kTextWidth,
                             kTextWidth},
                    GrowCase{"LongTextStretchedBeyondTheTextKeepsTheStretch", L | R | T, true, false, 200, 200,
                             kTextWidth, 340},
                    GrowCase{"ShortTextKeepsTheDesignWidth", L | T, false, false, 200, 200, 40, 40},
                    GrowCase{"ShortTextRightAnchoredFollowsTheRightEdge", R | T, false, true, 239, 539, 40, 40}),
    testing::PrintToStringParamName());

TEST(AnchorLayout, SizeToTextFollowsTheTextAndKeepsTheAnchoredEdge)
{
    QWidget parent;
    parent.resize(kDesignClient);
    auto* left = new QLabel(QStringLiteral("Datenquelle:"), &parent);
    auto* right = new QLabel(QStringLiteral("Datenquelle:"), &parent);
    auto* layout = new TAnchorLayout(&parent, kDesignClient);
    layout->addAnchored(left, QRect(10, 10, 0, 0), L | T, TAnchorRule::SizeToText);
    layout->addAnchored(right, QRect(300, 10, 90, 0), R | T, TAnchorRule::SizeToText);
    EXPECT_EQ(left->geometry(), QRect(QPoint(10, 10), left->sizeHint()));
    EXPECT_EQ(right->geometry().right(), 389) << "the design's right edge";
    EXPECT_EQ(right->size(), right->sizeHint());

    left->setText(QStringLiteral("Wikipedia - Periodensystem"));
    right->setText(QStringLiteral("Wikipedia - Periodensystem"));
    layout->arrange();
    EXPECT_EQ(left->geometry(), QRect(QPoint(10, 10), left->sizeHint()));
    EXPECT_EQ(right->geometry().right(), 389);
    EXPECT_EQ(right->size(), right->sizeHint());
}

TEST(AnchorLayout, AnchoredGeometrySetAtRunTimeIsKeptRelativeToTheAnchors)
{
    QWidget parent;
    parent.resize(kGrown);
    auto* stretched = new QWidget(&parent);
    auto* bottomRight = new QWidget(&parent);
    auto* layout = new TAnchorLayout(&parent, kDesignClient);
    layout->addAnchored(stretched, kDesign, L | T | R);
    layout->addAnchored(bottomRight, kDesign, R | B);
    layout->arrange();

    layout->setAnchoredGeometry(stretched, QRect(20, 30, 300, 20));
    layout->setAnchoredGeometry(bottomRight, QRect(400, 300, 30, 10));
    EXPECT_EQ(stretched->geometry(), QRect(20, 30, 300, 20));
    EXPECT_EQ(bottomRight->geometry(), QRect(400, 300, 30, 10));
    EXPECT_EQ(layout->designRect(stretched), QRect(20, 30, 200, 20));
    EXPECT_EQ(layout->designRect(bottomRight), QRect(300, 250, 30, 10));

    parent.resize(kDesignClient);
    layout->arrange();
    EXPECT_EQ(stretched->geometry(), QRect(20, 30, 200, 20));
    EXPECT_EQ(bottomRight->geometry(), QRect(300, 250, 30, 10));

    layout->setDesignRect(bottomRight, QRect(1, 2, 3, 4));
    EXPECT_EQ(bottomRight->geometry(), QRect(1, 2, 3, 4));
}

TEST(AnchorLayout, QtsOwnResizeOfAShownWindowPlacesHiddenControlsToo)
{
    QWidget parent;
    parent.resize(kDesignClient);
    auto* hidden = new QWidget(&parent);
    hidden->hide();
    auto* layout = new TAnchorLayout(&parent, kDesignClient);
    layout->addAnchored(hidden, kDesign, R | B);
    parent.show();
    QApplication::processEvents();

    parent.resize(kGrown);
    EXPECT_EQ(hidden->geometry(), QRect(150, 110, 100, 20));
}

TEST(AnchorLayout, ADeletedControlLeavesTheLayout)
{
    QWidget parent;
    parent.resize(kDesignClient);
    auto* doomed = new QWidget(&parent);
    auto* kept = new QWidget(&parent);
    auto* layout = new TAnchorLayout(&parent, kDesignClient);
    layout->addAnchored(doomed, kDesign, L | T);
    layout->addAnchored(kept, kDesign, L | T | R);
    delete doomed;
    EXPECT_EQ(layout->count(), 1);
    EXPECT_TRUE(layout->designRect(doomed).isNull());
    parent.resize(kGrown);
    layout->arrange();
    EXPECT_EQ(kept->width(), 200);
}
}
