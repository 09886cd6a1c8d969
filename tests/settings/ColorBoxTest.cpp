#include "FakeChoosers.h"
#include "gui/settings/pages/ColorsPage.h"
#include "gui/widgets/ColorBox.h"
#include "gui/widgets/RadioGroup.h"
#include "support/ScopedSeam.h"

#include <QRadioButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

TEST(ReplaceNamePrefix, ReplacesTheLowerCasePrefix)
{
    const struct {
        const char* name;
        const char* expected;
    } cases[] = {
        {"cobHalogensColors", "sttHalogensColors"},
        {"lblHalogensColors", "sttHalogensColors"},
        {"sttHalogensColors", "sttHalogensColors"},
        {"HalogensColors", "sttHalogensColors"},
        // The last character is never taken for the prefix.
        {"abc", "sttc"},
        {"a", "stta"},
        {"", "stt"},
        // Characters above "z" count as prefix characters as well.
        {"cob\u00FCX", "sttX"},
        {"cob{X", "sttX"},
        {"cob1X", "stt1X"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceNamePrefix(QString::fromUtf8(c.name), QStringLiteral("stt")), QString::fromUtf8(c.expected))
            << c.name;
}

class ColorBox : public ::testing::Test {
protected:
    FakeChoosers choosers;
    const ScopedSeam<ChooserDialogs> chooserGuard{setChooserDialogs, &choosers};
};

TEST_F(ColorBox, ListsStandardExtendedAndSystemColours)
{
    TColorBox plain(false);
    TColorBox custom(true);
    EXPECT_EQ(plain.count(), 50);
    EXPECT_EQ(custom.count(), 51);
    EXPECT_EQ(custom.itemText(0), QStringLiteral("Benutzerdefiniert..."));
    EXPECT_EQ(plain.itemText(0), QStringLiteral("Schwarz"));
    EXPECT_EQ(plain.itemData(15).toUInt(), clWhite);
    EXPECT_EQ(plain.itemData(16).toUInt(), 0xC0DCC0u);
    EXPECT_EQ(plain.itemData(20).toUInt(), kSystemColorFlag | 0);
    EXPECT_EQ(plain.itemText(35), QStringLiteral("Schaltflächenfläche"));
    EXPECT_EQ(plain.itemData(35).toUInt(), clBtnFace);
    for (int i = 0; i < custom.count(); ++i)
        EXPECT_EQ(custom.itemData(i, Qt::SizeHintRole).toSize().height(), 16) << i;
    // Both start on black.
    EXPECT_EQ(plain.currentIndex(), 0);
    EXPECT_EQ(custom.currentIndex(), 1);
    EXPECT_EQ(custom.Selected(), clBlack);
}

TEST_F(ColorBox, SystemColoursResolveToTheDesktopScheme)
{
    EXPECT_EQ(resolveColor(clBtnFace), QColor(240, 240, 240));
    EXPECT_EQ(resolveColor(kSystemColorFlag | 24), QColor(255, 255, 225));
    EXPECT_EQ(resolveColor(kSystemColorFlag | 13), QColor(0, 120, 215));
    EXPECT_EQ(resolveColor(kSystemColorFlag | 200), QColor(240, 240, 240));
}

TEST_F(ColorBox, SelectingByValue)
{
    TColorBox plain(false);
    plain.SetSelected(0x00FFFF);
    EXPECT_EQ(plain.currentText(), QStringLiteral("Gelb"));
    plain.SetSelected(rgbColor(1, 2, 3));
    EXPECT_EQ(plain.Selected(), rgbColor(1, 2, 3));
    EXPECT_EQ(plain.currentText(), QStringLiteral("#010203"));
    EXPECT_EQ(plain.count(), 51);

    TColorBox custom(true);
    custom.SetSelected(rgbColor(1, 2, 3));
    EXPECT_EQ(custom.currentIndex(), 0);
    EXPECT_EQ(custom.Selected(), rgbColor(1, 2, 3));
    EXPECT_EQ(custom.count(), 51);
}

TEST_F(ColorBox, UserChoiceSignalsChangeButCodeDoesNot)
{
    TColorBox box(false);
    QSignalSpy changes(&box, &TColorBox::Change);
    box.SetSelected(0x0000FF);
    EXPECT_EQ(changes.count(), 0);
    box.setCurrentIndex(10);
    emit box.activated(10);
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(box.Selected(), TColor(0x00FF00));
}

TEST_F(ColorBox, CustomEntryOpensTheChooser)
{
    TColorBox box(true);
    QSignalSpy changes(&box, &TColorBox::Change);
    box.SetSelected(0xFF0000);
    const int blue = box.currentIndex();

    choosers.colors.push_back(std::nullopt);
    box.setCurrentIndex(0);
    emit box.activated(0);
    EXPECT_EQ(box.currentIndex(), blue) << "a cancelled chooser keeps the earlier choice";
    EXPECT_EQ(changes.count(), 0);

    choosers.colors.push_back(QColor(12, 34, 56));
    box.setCurrentIndex(0);
    emit box.activated(0);
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(box.Selected(), rgbColor(12, 34, 56));
    EXPECT_EQ(changes.count(), 1);
    // The chooser opens on the custom entry's colour.
    choosers.colors.push_back(std::nullopt);
    emit box.activated(0);
    EXPECT_EQ(choosers.colorInitials.back(), QColor(12, 34, 56));
    EXPECT_EQ(box.Selected(), rgbColor(12, 34, 56));
}

TEST(RadioGroup, ItemIndexChoosesOneOrNone)
{
    TRadioGroup group(QStringLiteral("Gruppe"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    EXPECT_EQ(group.ItemIndex(), -1);
    group.SetItemIndex(1);
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_TRUE(group.Button(1)->isChecked());
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
    for (int i = 0; i < group.Count(); ++i)
        EXPECT_FALSE(group.Button(i)->isChecked());
    group.SetItemIndex(9);
    EXPECT_EQ(group.ItemIndex(), 2);
    group.Button(0)->click();
    EXPECT_EQ(group.ItemIndex(), 0);
    EXPECT_FALSE(group.Button(2)->isChecked());
}

TEST(RadioGroup, ButtonsShareTheHeightBelowTheCaption)
{
    TRadioGroup group(QStringLiteral("Gruppe"), {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"),
                                                 QStringLiteral("d"), QStringLiteral("e")});
    group.setGeometry(6, 5, 413, 140);
    group.show();
    int previousBottom = 0;
    for (int i = 0; i < group.Count(); ++i) {
        const QRect r = group.Button(i)->geometry();
        EXPECT_GE(r.top(), previousBottom) << i;
        EXPECT_LE(r.bottom(), 140) << i;
        EXPECT_GE(r.height(), 17) << i;
        previousBottom = r.bottom() + 1;
    }
}

}  // namespace
