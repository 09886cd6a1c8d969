#include "gui/views/ImageBrowser.h"

#include "core/data/Errors.h"
#include "core/data/JpegImage.h"
#include "core/platform/AppPaths.h"
#include "core/table/PeriodicTable.h"
#include "support/ScopedSeam.h"
#include "support/TestPaths.h"
#include "ViewTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace viewtest;

namespace {

class ImageBrowserTest : public ViewTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ViewTest::SetUp());
        resources.add(QStringLiteral("LicenseInfo"),
                      licenseResource({
                          {"3", "3", "Lithium in Öl", "Eigene Aufnahme", "Autor Drei", "2006-03-02", "GFDL"},
                          {"4", "4", "Beryllium", "", "Autor Vier", "03 März 2006", "PD"},
                          {"4_2", "", "Beryllium, Stück", "Sammlung", "Autor Vier Zwei", "24.04.2006", "cc-by-sa 2.0"},
                          {"5", "5", "Bor", "", "Autor Fünf", "", "PD-SELF"},
                          {"7", "7", "<i>Stickstoff</i>", "", "<b>Autor</b> &amp; Co", "", "&lt;PD&gt;"},
                      }));
        // Distinct sizes tell the photographs apart on screen.
        ASSERT_NO_FATAL_FAILURE(writeArchive(pictureArchive({
            {3, jpegBytes(200, 100)},
            {4, jpegBytes(300, 150, Qt::red)},
            {4, jpegBytes(120, 240, Qt::blue)},
            {6, jpegBytes(1000, 1000)},
        })));
        browser.show();
    }
    void TearDown() override
    {
        browser.hide();
        ViewTest::TearDown();
    }

    template <typename T = QLabel>
    T* control(const char* name)
    {
        T* found = browser.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    QPushButton* button(const char* name) { return control<QPushButton>(name); }
    QSize shownSize() { return control("imgImage")->pixmap().size(); }
    QString author() { return control("lblAuthor")->text(); }
    bool canGoBack() { return button("btnPrevious")->isEnabled(); }
    bool canGoOn() { return button("btnNext")->isEnabled(); }

    static QString licenseText(const QString& description, const QString& source, const QString& author,
                               const QString& date, const QString& license)
    {
        return "Lizenzinformationen zum momentan angezeigten Bild:\r\n\r\nBeschreibung:\r\n" + description
            + "\r\n\r\nQuelle:\r\n" + source + "\r\n\r\nAutor / Fotograf:\r\n" + author + "\r\n\r\nDatum:\r\n" + date
            + "\r\n\r\nLizenz:\r\n" + license;
    }

    TfrmImageBrowser browser;
};

TEST_F(ImageBrowserTest, WindowAndControlsAsLaidOut)
{
    EXPECT_EQ(browser.windowTitle(), "Elementbetrachter");
    EXPECT_EQ(browser.size(), QSize(736, 515));
    EXPECT_TRUE(browser.isModal());
    struct Case {
        const char* name;
        QRect rect;
        const char* text;
    };
    const Case cases[] = {
        {"imgImage", {0, 0, 737, 477}, nullptr},
        {"chbStretch", {8, 487, 57, 17}, "Stretch"},
        {"lblAuthor", {115, 488, 195, 13}, ""},
        {"btnLicenseDetails", {316, 483, 90, 24}, "Lizenzdetails..."},
        {"btnPrevious", {429, 483, 90, 24}, "Vorheriges Bild"},
        {"btnNext", {525, 483, 90, 24}, "Nächstes Bild"},
        {"btnClose", {638, 483, 90, 24}, "Schließen"},
    };
    for (const Case& c : cases) {
        auto* widget = control<QWidget>(c.name);
        EXPECT_EQ(widget->geometry(), c.rect) << c.name;
        if (!c.text)
            continue;
        QString text;
        if (auto* b = qobject_cast<QAbstractButton*>(widget))
            text = b->text();
        else if (auto* l = qobject_cast<QLabel*>(widget))
            text = l->text();
        EXPECT_EQ(text, QString::fromUtf8(c.text)) << c.name;
    }
    EXPECT_EQ(control("lblAuthorCaption")->text(), "Autor:");
    EXPECT_EQ(control("lblAuthorCaption")->pos(), QPoint(78, 488));
    EXPECT_FALSE(control<QCheckBox>("chbStretch")->isChecked());

    // The keyboard walks Previous, Next, Stretch, Close, Licence details.
    const char* order[] = {"btnPrevious", "btnNext", "chbStretch", "btnClose", "btnLicenseDetails"};
    for (std::size_t i = 0; i + 1 < std::size(order); ++i) {
        QWidget* next = control<QWidget>(order[i])->nextInFocusChain();
        while (!(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        EXPECT_EQ(next, control<QWidget>(order[i + 1])) << order[i];
    }
}

TEST_F(ImageBrowserTest, AnchorsFollowTheWindowSize)
{
    browser.resize(836, 615);
    QApplication::processEvents();
    EXPECT_EQ(control<QWidget>("imgImage")->geometry(), QRect(0, 0, 837, 577));
    EXPECT_EQ(control<QWidget>("chbStretch")->geometry(), QRect(8, 587, 57, 17));
    EXPECT_EQ(control<QWidget>("lblAuthorCaption")->pos(), QPoint(78, 588));
    EXPECT_EQ(control<QWidget>("lblAuthor")->geometry(), QRect(115, 588, 295, 13));
    EXPECT_EQ(control<QWidget>("btnLicenseDetails")->geometry(), QRect(416, 583, 90, 24));
    EXPECT_EQ(control<QWidget>("btnClose")->geometry(), QRect(738, 583, 90, 24));
}

TEST_F(ImageBrowserTest, OnePhotographCannotBePaged)
{
    auto lithium = makeElement("3", "Lithium");
    browser.LoadElement(lithium.get());
    ASSERT_NE(browser.Picture(0), nullptr);
    EXPECT_EQ(browser.Picture(1), nullptr);
    EXPECT_EQ(shownSize(), QSize(200, 100));
    EXPECT_FALSE(canGoBack());
    EXPECT_FALSE(canGoOn());
    EXPECT_EQ(author(), "Autor Drei");
    EXPECT_EQ(browser.LicenseDetailsText(),
              licenseText("Lithium in Öl", "Eigene Aufnahme", "Autor Drei", "2006-03-02", "GFDL"));
}

TEST_F(ImageBrowserTest, TwoPhotographsPageWithoutWrappingAround)
{
    auto beryllium = makeElement("4", "Beryllium");
    browser.LoadElement(beryllium.get());
    EXPECT_EQ(shownSize(), QSize(300, 150));
    EXPECT_EQ(author(), "Autor Vier");
    EXPECT_FALSE(canGoBack());
    EXPECT_TRUE(canGoOn());

    QTest::mouseClick(button("btnNext"), Qt::LeftButton);
    EXPECT_EQ(shownSize(), QSize(120, 240));
    EXPECT_GT(control("imgImage")->pixmap().toImage().pixelColor(60, 120).blue(), 200);
    EXPECT_EQ(author(), "Autor Vier Zwei");
    EXPECT_EQ(browser.LicenseDetailsText(),
              licenseText("Beryllium, Stück", "Sammlung", "Autor Vier Zwei", "24.04.2006", "cc-by-sa 2.0"));
    EXPECT_TRUE(canGoBack());
    EXPECT_FALSE(canGoOn());

    QTest::mouseClick(button("btnPrevious"), Qt::LeftButton);
    EXPECT_EQ(shownSize(), QSize(300, 150));
    EXPECT_EQ(author(), "Autor Vier");
    EXPECT_FALSE(canGoBack());
    EXPECT_TRUE(canGoOn());

    // Loading again always starts with the first photograph.
    QTest::mouseClick(button("btnNext"), Qt::LeftButton);
    browser.LoadElement(beryllium.get());
    EXPECT_EQ(shownSize(), QSize(300, 150));
    EXPECT_FALSE(canGoBack());
}

TEST_F(ImageBrowserTest, MissingArchiveEntryShowsNothingButTheLicence)
{
    auto boron = makeElement("5", "Bor");
    browser.LoadElement(boron.get());
    EXPECT_EQ(browser.Picture(0), nullptr);
    EXPECT_TRUE(control("imgImage")->pixmap().isNull());
    EXPECT_FALSE(canGoOn());
    EXPECT_EQ(author(), QString::fromUtf8("Autor Fünf"));
    EXPECT_EQ(browser.LicenseDetailsText(), licenseText("Bor", "", QString::fromUtf8("Autor Fünf"), "", "PD-SELF"));

    auto carbon = makeElement("6", "Kohlenstoff");
    browser.LoadElement(carbon.get());
    EXPECT_NE(browser.Picture(0), nullptr);
    EXPECT_EQ(author(), "");
    EXPECT_EQ(browser.LicenseDetailsText(), licenseText("", "", "", "", ""));

    removeArchive();
    browser.LoadElement(carbon.get());
    EXPECT_EQ(browser.Picture(0), nullptr);
    EXPECT_TRUE(control("imgImage")->pixmap().isNull());
}

TEST_F(ImageBrowserTest, StretchFitsThePictureAndStaysForTheNextElement)
{
    auto* stretch = control<QCheckBox>("chbStretch");
    auto lithium = makeElement("3", "Lithium");
    auto carbon = makeElement("6", "Kohlenstoff");
    browser.LoadElement(lithium.get());
    EXPECT_EQ(shownSize(), QSize(200, 100));
    EXPECT_EQ(control("imgImage")->alignment(), Qt::AlignCenter);

    QTest::mouseClick(stretch, Qt::LeftButton);
    ASSERT_TRUE(stretch->isChecked());
    // 737 / 2 = 368.5 rounds to the even neighbour.
    EXPECT_EQ(shownSize(), QSize(737, 368));

    browser.LoadElement(carbon.get());
    EXPECT_TRUE(stretch->isChecked());
    EXPECT_EQ(shownSize(), QSize(477, 477));

    browser.resize(736, 415);
    QApplication::processEvents();
    EXPECT_EQ(shownSize(), QSize(377, 377));

    QTest::mouseClick(stretch, Qt::LeftButton);
    ASSERT_FALSE(stretch->isChecked());
    // At its own size and cut off by the area.
    EXPECT_EQ(shownSize(), QSize(1000, 1000));
    stretch->setChecked(false);
}

TEST_F(ImageBrowserTest, NextElementFreesTheFirstElementsPictures)
{
    auto beryllium = makeElement("4", "Beryllium");
    auto fluorine = makeElement("9", "Fluor");
    browser.LoadElement(beryllium.get());
    QTest::mouseClick(button("btnNext"), Qt::LeftButton);
    ASSERT_NE(browser.Picture(1), nullptr);

    browser.LoadElement(fluorine.get());
    EXPECT_EQ(browser.Picture(0), nullptr);
    EXPECT_EQ(browser.Picture(1), nullptr);
    EXPECT_TRUE(control("imgImage")->pixmap().isNull());
    EXPECT_EQ(author(), "");
    EXPECT_FALSE(canGoBack());
    EXPECT_FALSE(canGoOn());
}

TEST_F(ImageBrowserTest, DamagedArchiveRaisesAReadErrorAndLeavesNoPicture)
{
    auto beryllium = makeElement("4", "Beryllium");
    browser.LoadElement(beryllium.get());
    ASSERT_NE(browser.Picture(0), nullptr);

    QByteArray archive = pictureArchive({{4, jpegBytes(300, 150)}});
    archive.chop(archive.size() - 4 - 12 - 10);  // the photograph ends early
    ASSERT_NO_FATAL_FAILURE(writeArchive(archive));
    EXPECT_THROW(browser.LoadElement(beryllium.get()), ETabulonError);
    EXPECT_EQ(browser.Picture(0), nullptr);
    EXPECT_TRUE(control("imgImage")->pixmap().isNull());
    EXPECT_FALSE(canGoOn());
}

TEST_F(ImageBrowserTest, LicenceBoxShowsTheRecordOfThePhotographShown)
{
    auto beryllium = makeElement("4", "Beryllium");
    browser.LoadElement(beryllium.get());
    QTest::mouseClick(button("btnNext"), Qt::LeftButton);
    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    int buttons = 0;
    whenModalShows([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            buttons = int(box->buttons().size());
        }
        modal->close();
    });
    QTest::mouseClick(button("btnLicenseDetails"), Qt::LeftButton);
    EXPECT_EQ(title, "Informationen und Lizenzdetails");
    EXPECT_EQ(icon, QMessageBox::Information);
    EXPECT_EQ(buttons, 1);
    EXPECT_EQ(text, licenseText("Beryllium, Stück", "Sammlung", "Autor Vier Zwei", "24.04.2006", "cc-by-sa 2.0"));
    EXPECT_TRUE(browser.isVisible());
}

TEST_F(ImageBrowserTest, AuthorAndLicenceBoxShowTheRecordAsStored)
{
    auto nitrogen = makeElement("7", "Stickstoff");
    browser.LoadElement(nitrogen.get());
    QLabel* label = control("lblAuthor");
    const QString stored = QStringLiteral("<b>Autor</b> &amp; Co");
    EXPECT_EQ(label->text(), stored);
    // Rendered as markup, the text would take less room than its source.
    EXPECT_GE(label->sizeHint().width(), QFontMetrics(label->font()).horizontalAdvance(stored));

    QString text;
    Qt::TextFormat format = Qt::AutoText;
    whenModalShows([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            text = box->text();
            format = box->textFormat();
        }
        modal->close();
    });
    QTest::mouseClick(button("btnLicenseDetails"), Qt::LeftButton);
    EXPECT_EQ(text, licenseText("<i>Stickstoff</i>", "", stored, "", "&lt;PD&gt;"));
    EXPECT_EQ(format, Qt::PlainText);
}

TEST_F(ImageBrowserTest, CloseEndsTheModalShowingAndOnlyHides)
{
    browser.hide();
    auto lithium = makeElement("3", "Lithium");
    browser.LoadElement(lithium.get());
    whenModalShows([&](QWidget* modal) {
        EXPECT_EQ(modal, &browser);
        QTest::mouseClick(button("btnClose"), Qt::LeftButton);
    });
    EXPECT_EQ(browser.exec(), QDialog::Rejected);
    EXPECT_FALSE(browser.isVisible());
    // The photographs stay until the next element is loaded.
    EXPECT_NE(browser.Picture(0), nullptr);
}

// The photographs of the archive that the build writes beside the executables.
TEST(ImageBrowserBuiltIn, PhotographsOfTheBuiltArchive)
{
    const QString archive = QDir(binDir()).filePath(QStringLiteral("ElementPictures.data"));
    if (!QFile::exists(archive))
        GTEST_SKIP() << "the build wrote no picture archive";
    const ScopedExecutableDir besideExecutable(binDir());
    TPerodicTable table(nullptr, 0, loBuiltIn);
    TfrmImageBrowser browser;
    auto* next = browser.findChild<QPushButton*>("btnNext");

    browser.LoadElement(table.GetElement(4));
    ASSERT_NE(browser.Picture(0), nullptr);
    ASSERT_NE(browser.Picture(1), nullptr);
    EXPECT_TRUE(next->isEnabled());
    browser.btnNextClick();
    EXPECT_TRUE(browser.LicenseDetailsText().contains(QString::fromUtf8("Beryllium: vier raue Bruchstücke")));

    browser.LoadElement(table.GetElement(3));
    EXPECT_NE(browser.Picture(0), nullptr);
    EXPECT_EQ(browser.Picture(1), nullptr);
    EXPECT_FALSE(next->isEnabled());
    EXPECT_EQ(browser.findChild<QLabel*>("lblAuthor")->text(), "Tabulon-Projekt");

    browser.LoadElement(table.GetElement(1));
    EXPECT_EQ(browser.Picture(0), nullptr);
    EXPECT_EQ(browser.findChild<QLabel*>("lblAuthor")->text(), "");
}

}  // namespace

TEST_F(ImageBrowserTest, WhileAPhotographIsDecodedTheWindowGoesOn)
{
    ASSERT_NO_FATAL_FAILURE(writeArchive(pictureArchive({{3, jpegBytes(4096, 4096)}})));
    auto lithium = makeElement("3", "Lithium");
    int ticks = 0;
    QTimer timer;
    timer.setInterval(0);
    QObject::connect(&timer, &QTimer::timeout, [&ticks] { ++ticks; });
    timer.start();
    browser.LoadElement(lithium.get());
    timer.stop();
    EXPECT_GT(ticks, 0) << "the interface waited for the decoding";
    ASSERT_NE(browser.Picture(0), nullptr);
    EXPECT_EQ(browser.Picture(0)->width(), 4096);
}
