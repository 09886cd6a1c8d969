#include "gui/views/HintForm.h"

#include "core/data/ChemicalElement.h"
#include "core/data/ElementProperties.h"
#include "core/platform/AppPaths.h"
#include "core/platform/ShellOpen.h"
#include "core/table/PeriodicTable.h"
#include "gui/views/ImageBrowser.h"
#include "support/ScopedSeam.h"
#include "ViewTestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>
#include <map>
#include <utility>

using namespace viewtest;

namespace {

// The shell's "open", recording what it was given and whether the popup was
// still on screen at that moment.
class RecordingShell final : public ShellOpener {
public:
    explicit RecordingShell(const QWidget& popup) : m_popup(popup) { setShellOpener(this); }
    ~RecordingShell() override { setShellOpener(nullptr); }
    bool open(const QUrl& address) override
    {
        opened.push_back({address, m_popup.isVisible()});
        return true;
    }
    struct Opened {
        QUrl address;
        bool popupVisible;
    };
    std::vector<Opened> opened;

private:
    const QWidget& m_popup;
};

const QString kLithiumAuthor = QStringLiteral("Dennis S.K");
const QString kLithiumLicense = QStringLiteral("cc-by-sa 2.0");
// Stored text that Qt's automatic format would take for markup.
const QString kMarkupAuthor = QStringLiteral("<b>Autor</b> &amp; Co");

// @return whether the label shows its text literally: markup or a character
// reference rendered as rich text takes less room than its source.
bool showsLiterally(const QLabel* label, const QString& text)
{
    return label->sizeHint().width() >= QFontMetrics(label->font()).horizontalAdvance(text);
}

class HintFormTest : public ViewTest {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ViewTest::SetUp());
        const QByteArray thumbnail = jpegBytes(150, 100);
        resources.add(QStringLiteral("LITHIUM"), thumbnail);
        resources.add(QStringLiteral("PHOSPHOR"), thumbnail);
        resources.add(QStringLiteral("PLUTONIUM"), thumbnail);
        resources.add(QStringLiteral("LicenseInfo"),
                      licenseResource({
                          {"3", "3", "Lithium in Öl", "", kLithiumAuthor, "2006-03-02", kLithiumLicense},
                          {"15", "", "Phosphor", "eigene Aufnahme", "P. Autor", "24.04.2006", "PD"},
                          {"94", "", "Plutonium", "", "Erster", "", "PD"},
                          {"94_2", "94", "Plutonium, zweites", "", "Zweiter", "", "GFDL"},
                          {"7", "7", "Stickstoff", "", kMarkupAuthor, "", "&lt;PD&gt;"},
                      }));
        resources.add(QStringLiteral("STICKSTOFF"), thumbnail);
        hydrogen = makeElement("1", "Wasserstoff", QString::fromUtf8("gasförmig"));
        lithium = makeElement("3", "Lithium");
        ASSERT_NE(lithium->Thumbnail(), nullptr);
        ASSERT_EQ(hydrogen->Thumbnail(), nullptr);
    }

    template <typename T = QLabel>
    T* control(const char* name)
    {
        T* found = popup.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The geometry of every control, to compare layouts.
    std::map<QString, QRect> layout()
    {
        std::map<QString, QRect> rects;
        for (QWidget* child : popup.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            rects[child->objectName()] = child->geometry();
        return rects;
    }

    TfrmHintForm popup;
    // Stands for the default browser in every test, so that none reaches the network.
    RecordingShell shell{popup};
    std::unique_ptr<TChemicalElement> hydrogen;
    std::unique_ptr<TChemicalElement> lithium;
};

TEST_F(HintFormTest, IsABorderlessTopmostWindowThatNeverTakesTheFocus)
{
    EXPECT_TRUE(popup.isWindow());
    EXPECT_TRUE(popup.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(popup.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(popup.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_TRUE(popup.testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_EQ(popup.size(), QSize(220, 335));
    EXPECT_EQ(popup.palette().color(QPalette::Window), QColor(234, 255, 255));

    QWidget main;
    auto* edit = new QLineEdit(&main);
    main.show();
    edit->setFocus();
    QApplication::processEvents();
    popup.LoadElement(lithium.get());
    popup.show();
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), edit);
    popup.hide();
}

TEST_F(HintFormTest, ControlsSitWhereTheLayoutPutsThem)
{
    popup.show();
    struct Case {
        const char* name;
        QRect rect;
    };
    const Case cases[] = {
        {"shpBackground", {0, 0, 220, 498}},  {"lblSymbol", {8, 8, 204, 23}},
        {"imgElement", {35, 37, 150, 100}},   {"lblName", {69, 143, 143, 13}},
        {"lblCAS", {69, 162, 143, 13}},       {"lblCategory", {69, 181, 143, 13}},
        {"lblAtomicMass", {69, 200, 143, 13}}, {"lblPhase", {69, 219, 143, 13}},
        {"lblMeltingPoint", {69, 238, 143, 13}}, {"lblBoilingPoint", {69, 257, 143, 13}},
        {"lblAppearance", {69, 276, 143, 13}}, {"lblElectronConfig", {69, 295, 143, 13}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(control<QWidget>(c.name)->geometry(), c.rect) << c.name;
    const char* captions[][2] = {{"lblNameCaption", "Name:"},       {"lblCASCaption", "CAS:"},
                                 {"lblCategoryCaption", "Typ:"},    {"lblAtomicMassCaption", "Masse:"},
                                 {"lblPhaseCaption", "Zustand:"},   {"lblMeltingPointCaption", "Schmelzp:"},
                                 {"lblBoilingPointCaption", "Siedep.:"}, {"lblAppearanceCaption", "Aussehen:"},
                                 {"lblElectronConfigCaption", "Elektronen:"}};
    int top = 143;
    for (const auto& [name, text] : captions) {
        QLabel* caption = control(name);
        EXPECT_EQ(caption->text(), QString::fromUtf8(text));
        EXPECT_EQ(caption->pos(), QPoint(8, top)) << name;
        top += 19;
    }
    QLabel* details = control("lblDetailsWikipedia");
    QLabel* video = control("lblVideo");
    EXPECT_EQ(details->text(), "Details (online)");
    EXPECT_EQ(video->text(), "Video (online)");
    // Below the block of properties.
    EXPECT_EQ(details->pos(), QPoint(26, 477));
    EXPECT_EQ(video->pos(), QPoint(128, 477));
    for (QLabel* link : {details, video}) {
        EXPECT_TRUE(link->font().underline());
        EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
        EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    }
    EXPECT_EQ(control("lblSymbol")->font().pixelSize(), 19);
    EXPECT_EQ(control("lblNumber")->font().pixelSize(), 13);
}

TEST_F(HintFormTest, FillsEveryLabelFromTheElementAsStored)
{
    TChemicalElementData& d = lithium->Data();
    d.Symbol = "Li";
    d.CASNumber = "7439-93-2";
    d.Category = "Alkalimetalle";
    d.AtomicMass = "6,941";
    d.MeltingPoint = QString::fromUtf8("453,69 K (180,54 °C)");
    d.BoilingPoint = QString::fromUtf8("1603 K (1330 °C)");
    d.Appearance = "silbrig weiß, sehr lange Beschreibung, die nicht in die Zeile passt";
    d.ElectronConfiguration = "[He] 2s1";
    popup.LoadElement(lithium.get());
    popup.show();
    EXPECT_EQ(popup.Element(), lithium.get());
    const std::pair<const char*, QString> expected[] = {
        {"lblSymbol", "Li"},       {"lblNumber", "3"},           {"lblName", "Lithium"},
        {"lblCAS", "7439-93-2"},   {"lblCategory", "Alkalimetalle"}, {"lblAtomicMass", "6,941"},
        {"lblPhase", "fest"},      {"lblMeltingPoint", d.MeltingPoint}, {"lblBoilingPoint", d.BoilingPoint},
        {"lblAppearance", d.Appearance}, {"lblElectronConfig", u"[He]\u20092s¹"_qs},
    };
    for (const auto& [name, text] : expected)
        EXPECT_EQ(control(name)->text(), text) << name;
    // A value too long for its row wraps within the value column, see
    // EveryValueShowsWhole; a line break at the end adds no line.
    d.Appearance = "schwarz (Graphit)\r\nfarblos (Diamant)";
    d.ElectronConfiguration = "[He] 2s2 2p2\n";
    popup.LoadElement(lithium.get());
    EXPECT_EQ(control("lblAppearance")->text(), d.Appearance);
    // Configurations show their occupations as superscripts, the subshells thinly apart.
    EXPECT_EQ(control("lblElectronConfig")->text(), u"[He]\u20092s²\u20092p²"_qs);

    QLabel* number = control("lblNumber");
    EXPECT_EQ(number->x() + number->width(), 212);
    EXPECT_EQ(number->y(), 8);
    lithium->Data().AtomicNumber = "103";
    popup.LoadElement(lithium.get());
    EXPECT_EQ(number->x() + number->width(), 212);
}

TEST_F(HintFormTest, MarkupAndCharacterReferencesInTheDataShowAsStored)
{
    TChemicalElementData& d = lithium->Data();
    const std::pair<const char*, QString TChemicalElementData::*> fields[] = {
        {"lblSymbol", &TChemicalElementData::Symbol},
        {"lblName", &TChemicalElementData::Name},
        {"lblCAS", &TChemicalElementData::CASNumber},
        {"lblCategory", &TChemicalElementData::Category},
        {"lblAtomicMass", &TChemicalElementData::AtomicMass},
        {"lblPhase", &TChemicalElementData::Phase},
        {"lblMeltingPoint", &TChemicalElementData::MeltingPoint},
        {"lblBoilingPoint", &TChemicalElementData::BoilingPoint},
        {"lblAppearance", &TChemicalElementData::Appearance},
        {"lblElectronConfig", &TChemicalElementData::ElectronConfiguration},
    };
    const QString values[] = {QStringLiteral("<b>x</b>"), QStringLiteral("&lt;1 K")};
    for (const QString& value : values) {
        for (const auto& [name, field] : fields)
            d.*field = value;
        popup.LoadElement(lithium.get());
        for (const auto& [name, field] : fields) {
            QLabel* label = control(name);
            EXPECT_EQ(label->text(), value) << name;
            EXPECT_TRUE(showsLiterally(label, value)) << name << " " << value.toStdString();
        }
    }
}

TEST_F(HintFormTest, ThumbnailTooltipShowsTheLicenceRecordAsStored)
{
    QWidget main;
    main.show();
    main.activateWindow();
    auto nitrogen = makeElement("7", "Stickstoff");
    popup.LoadElement(nitrogen.get());
    popup.move(main.geometry().topRight() + QPoint(50, 0));
    popup.show();
    QApplication::processEvents();
    QLabel* image = control("imgElement");
    const QString firstLine = "Autor / Fotograf des Bildes: " + kMarkupAuthor;
    EXPECT_EQ(image->toolTip(), firstLine + "\r\nLizenz: &lt;PD&gt;");
    QTest::mouseMove(image, QPoint(20, 20));
    QTest::mouseMove(image, QPoint(21, 21));
    QDeadlineTimer deadline(3000);
    while (!QToolTip::isVisible() && !deadline.hasExpired())
        QTest::qWait(20);
    ASSERT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), image->toolTip());
    QLabel* tip = nullptr;
    for (QWidget* top : QApplication::topLevelWidgets())
        if (top->isVisible() && top->objectName() == QLatin1String("qtooltip_label"))
            tip = qobject_cast<QLabel*>(top);
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(showsLiterally(tip, firstLine));
    QToolTip::hideText();
}

TEST_F(HintFormTest, NumberColourFollowsThePhaseExactly)
{
    const std::pair<const char*, QColor> cases[] = {
        {"gasförmig", QColor(178, 34, 78)}, {"flüssig", QColor(0, 128, 128)}, {"fest", QColor(0, 0, 0)},
        {"Gasförmig", QColor(0, 0, 0)},     {"gasförmig ", QColor(0, 0, 0)},  {"", QColor(0, 0, 0)},
    };
    for (const auto& [phase, colour] : cases) {
        lithium->Data().Phase = QString::fromUtf8(phase);
        popup.LoadElement(lithium.get());
        EXPECT_EQ(control("lblNumber")->palette().color(QPalette::WindowText), colour) << phase;
    }
}

TEST_F(HintFormTest, ControlsCloseUpWithoutAThumbnailAndReturnWithIt)
{
    popup.show();
    const auto withThumbnail = layout();
    popup.LoadElement(lithium.get());
    EXPECT_EQ(layout(), withThumbnail);
    EXPECT_EQ(popup.height(), 498);

    popup.LoadElement(hydrogen.get());
    EXPECT_TRUE(control("imgElement")->isHidden());
    EXPECT_EQ(popup.height(), 398);
    const auto without = layout();
    for (const auto& [name, rect] : withThumbnail) {
        const bool fixed = name == "shpBackground" || name == "lblSymbol" || name == "lblNumber"
            || name == "imgElement";
        EXPECT_EQ(without.at(name).top(), fixed ? rect.top() : rect.top() - 100) << name.toStdString();
    }
    EXPECT_EQ(control<QWidget>("shpBackground")->geometry(), QRect(0, 0, 220, 398));

    popup.LoadElement(hydrogen.get());
    EXPECT_EQ(layout(), without);
    EXPECT_EQ(popup.height(), 398);

    popup.LoadElement(lithium.get());
    EXPECT_FALSE(control("imgElement")->isHidden());
    EXPECT_EQ(layout(), withThumbnail);
    EXPECT_EQ(popup.height(), 498);
}

TEST_F(HintFormTest, ShiftControlsMovesEverythingFromTheGivenTop)
{
    popup.show();
    popup.ShiftControls(200, 50);
    EXPECT_EQ(control("lblCategory")->y(), 181);
    EXPECT_EQ(control("lblAtomicMass")->y(), 250);
    EXPECT_EQ(control("lblAtomicMassCaption")->y(), 250);
    EXPECT_EQ(control("imgElement")->y(), 200);
    EXPECT_EQ(popup.height(), 548);
}

TEST_F(HintFormTest, ThumbnailTooltipNamesAuthorAndLicence)
{
    struct Case {
        const char* number;
        const char* name;
        QString tooltip;
    };
    const Case cases[] = {
        {"3", "Lithium", "Autor / Fotograf des Bildes: " + kLithiumAuthor + "\r\nLizenz: " + kLithiumLicense},
        // Phosphor's photograph 0 record is not the thumbnail's, so the captions stand alone.
        {"15", "Phosphor", "Autor / Fotograf des Bildes: \r\nLizenz: "},
        // Plutonium's thumbnail was made from its second photograph.
        {"94", "Plutonium", "Autor / Fotograf des Bildes: Zweiter\r\nLizenz: GFDL"},
    };
    for (const Case& c : cases) {
        auto element = makeElement(c.number, c.name);
        popup.LoadElement(element.get());
        QLabel* image = control("imgElement");
        EXPECT_EQ(image->toolTip(), c.tooltip) << c.name;
        EXPECT_EQ(image->pixmap().size(), QSize(150, 100)) << c.name;
    }
}

TEST_F(HintFormTest, TooltipShowsAlthoughThePopupIsNeverActive)
{
    QWidget main;
    main.show();
    main.activateWindow();
    popup.LoadElement(lithium.get());
    popup.move(main.geometry().topRight() + QPoint(50, 0));
    popup.show();
    QApplication::processEvents();
    ASSERT_FALSE(popup.isActiveWindow());
    QLabel* image = control("imgElement");
    QTest::mouseMove(image, QPoint(20, 20));
    QTest::mouseMove(image, QPoint(21, 21));
    QDeadlineTimer deadline(3000);
    while (!QToolTip::isVisible() && !deadline.hasExpired())
        QTest::qWait(20);
    EXPECT_TRUE(QToolTip::isVisible());
    EXPECT_EQ(QToolTip::text(), image->toolTip());
    QToolTip::hideText();
}

TEST_F(HintFormTest, ThumbnailIsClickableOnlyWhenTheArchiveExists)
{
    TfrmImageBrowser browser;
    popup.SetImageBrowser(&browser);
    popup.LoadElement(lithium.get());
    popup.show();
    QLabel* image = control("imgElement");
    EXPECT_FALSE(popup.ThumbnailClickable());
    EXPECT_EQ(image->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(image->toolTip().isEmpty());
    QTest::mouseClick(image, Qt::LeftButton);
    EXPECT_TRUE(popup.isVisible());

    ASSERT_NO_FATAL_FAILURE(writeArchive(pictureArchive({{3, jpegBytes(320, 240)}})));
    popup.LoadElement(lithium.get());
    EXPECT_TRUE(popup.ThumbnailClickable());
    EXPECT_EQ(image->cursor().shape(), Qt::PointingHandCursor);

    bool browserShown = false;
    bool popupHiddenMeanwhile = false;
    whenModalShows([&](QWidget* modal) {
        browserShown = modal == &browser;
        popupHiddenMeanwhile = !popup.isVisible();
        browser.reject();
    });
    QTest::mouseClick(image, Qt::LeftButton);
    EXPECT_TRUE(browserShown);
    EXPECT_TRUE(popupHiddenMeanwhile);
    EXPECT_FALSE(popup.isVisible());
    EXPECT_FALSE(browser.isVisible());
    ASSERT_NE(browser.Picture(0), nullptr);
    EXPECT_EQ(browser.Picture(0)->width(), 320);

    // An element without a thumbnail has nothing to click, archive or not.
    popup.LoadElement(hydrogen.get());
    EXPECT_FALSE(popup.ThumbnailClickable());
}

TEST_F(HintFormTest, DamagedArchiveEndsTheClickWithAnErrorMessage)
{
    TfrmImageBrowser browser;
    popup.SetImageBrowser(&browser);
    // The index claims three entries, but the file ends after the first one's number.
    QByteArray damaged = int32(40) + int32(3);
    ASSERT_NO_FATAL_FAILURE(writeArchive(damaged));
    popup.LoadElement(lithium.get());
    popup.show();
    ASSERT_TRUE(popup.ThumbnailClickable());

    QString title, text;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    whenModalShows([&](QWidget* modal) {
        if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            icon = box->icon();
            text = box->text();
        }
        modal->close();
    });
    popup.imgElementClick();
    EXPECT_EQ(icon, QMessageBox::Critical);
    EXPECT_FALSE(text.isEmpty());
    EXPECT_FALSE(browser.isVisible());
    EXPECT_FALSE(popup.isVisible());
}

TEST_F(HintFormTest, LinksHideThePopupFirstAndHandTheirAddressToTheShell)
{
    popup.LoadElement(lithium.get());
    popup.show();
    QTest::mouseClick(control("lblDetailsWikipedia"), Qt::LeftButton);
    EXPECT_FALSE(popup.isVisible());
    popup.show();
    QTest::mouseClick(control("lblVideo"), Qt::LeftButton);
    EXPECT_FALSE(popup.isVisible());
    ASSERT_EQ(shell.opened.size(), 2u);
    EXPECT_EQ(shell.opened[0].address, QUrl("https://de.wikipedia.org/wiki/Lithium"));
    EXPECT_EQ(shell.opened[1].address, QUrl("https://www.periodicvideos.com/videos/003.htm"));
    for (const auto& o : shell.opened)
        EXPECT_FALSE(o.popupVisible);
}

TEST_F(HintFormTest, SwitchedOffLinksAreDrawnDisabledAndDoNothing)
{
    popup.LoadElement(lithium.get());
    popup.show();
    popup.SetLinksEnabled(false);
    for (const char* name : {"lblDetailsWikipedia", "lblVideo"}) {
        QLabel* link = qobject_cast<QLabel*>(control(name));
        ASSERT_NE(link, nullptr);
        EXPECT_FALSE(link->isEnabled()) << name;
        EXPECT_EQ(link->palette().color(QPalette::Disabled, QPalette::WindowText), resolveColor(clGray)) << name;
        EXPECT_EQ(link->cursor().shape(), Qt::ArrowCursor) << name;
        QTest::mouseClick(link, Qt::LeftButton);
    }
    EXPECT_TRUE(shell.opened.empty());
    EXPECT_TRUE(popup.isVisible());

    popup.SetLinksEnabled(true);
    QTest::mouseClick(control("lblVideo"), Qt::LeftButton);
    EXPECT_EQ(shell.opened.size(), 1u);
}

TEST_F(HintFormTest, ReroutedLinksGetTheLinkAndTheElement)
{
    std::vector<std::pair<TElementLink, TChemicalElement*>> opened;
    popup.SetLinkOpener([&](TElementLink link, TChemicalElement& element) {
        EXPECT_FALSE(popup.isVisible());
        opened.emplace_back(link, &element);
    });
    popup.LoadElement(lithium.get());
    popup.show();
    popup.lblDetailsWikipediaClick();
    popup.lblVideoClick();
    const std::vector<std::pair<TElementLink, TChemicalElement*>> expected = {
        {TElementLink::Article, lithium.get()}, {TElementLink::Video, lithium.get()}};
    EXPECT_EQ(opened, expected);
    EXPECT_TRUE(shell.opened.empty());

    // An empty opener restores the default one.
    popup.SetLinkOpener({});
    popup.lblVideoClick();
    EXPECT_EQ(shell.opened.size(), 1u);
}

TEST_F(HintFormTest, DefaultAddressesOfTheLinks)
{
    struct Case {
        const char* number;
        const char* name;
        TElementLink link;
        const char* address;
    };
    const Case cases[] = {
        {"1", "Wasserstoff", TElementLink::Article, "https://de.wikipedia.org/wiki/Wasserstoff"},
        {"22", "Titan", TElementLink::Article, "https://de.wikipedia.org/wiki/Titan_(Element)"},
        {"1", "Wasserstoff", TElementLink::Video, "https://www.periodicvideos.com/videos/001.htm"},
        {"26", "Eisen", TElementLink::Video, "https://www.periodicvideos.com/videos/026.htm"},
        {"118", "Ununoctium", TElementLink::Video, "https://www.periodicvideos.com/videos/118.htm"},
    };
    for (const Case& c : cases) {
        auto element = makeElement(c.number, c.name);
        EXPECT_EQ(TfrmHintForm::DefaultLinkAddress(c.link, *element), c.address) << c.address;
    }
    // The article follows the edition of the data; the video page stays numbered.
    auto oganesson = makeElement("118", "Oganesson");
    EXPECT_EQ(TfrmHintForm::DefaultLinkAddress(TElementLink::Article, *oganesson, false, TDataEdition::Current),
              "https://de.wikipedia.org/wiki/Oganesson");
    EXPECT_EQ(TfrmHintForm::DefaultLinkAddress(TElementLink::Video, *oganesson, false, TDataEdition::Current),
              "https://www.periodicvideos.com/videos/118.htm");
}

TEST_F(HintFormTest, AtomicNumberThatIsNoIntegerOpensNothingAndShowsTheError)
{
    // The message quotes the stored number, markup and all, as plain text.
    for (const char* number : {"3a", "<b>3</b>"}) {
        auto odd = makeElement(number, "Lithium");
        popup.LoadElement(odd.get());
        popup.show();
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        Qt::TextFormat format = Qt::AutoText;
        whenModalShows([&](QWidget* modal) {
            if (auto* box = qobject_cast<QMessageBox*>(modal)) {
                icon = box->icon();
                text = box->text();
                format = box->textFormat();
            }
            modal->close();
        });
        popup.lblVideoClick();
        EXPECT_TRUE(shell.opened.empty());
        EXPECT_FALSE(popup.isVisible());
        EXPECT_EQ(icon, QMessageBox::Critical);
        EXPECT_TRUE(text.contains(QString::fromLatin1(number))) << number;
        EXPECT_EQ(format, Qt::PlainText) << number;
    }
}

TEST_F(HintFormTest, WidthChangesKeepAnchorsAndCentres)
{
    popup.LoadElement(lithium.get());
    popup.show();
    QLabel* details = control("lblDetailsWikipedia");
    QLabel* video = control("lblVideo");
    const double detailsCentre = (details->x() + details->width() / 2.0) / 220;
    const double videoCentre = (video->x() + video->width() / 2.0) / 220;
    popup.resize(300, 400);
    QApplication::processEvents();
    // The properties keep the popup taller than that.
    EXPECT_EQ(control<QWidget>("shpBackground")->geometry(), QRect(0, 0, 300, 498));
    EXPECT_EQ(control("lblSymbol")->geometry(), QRect(8, 8, 284, 23));
    EXPECT_EQ(control("lblName")->geometry(), QRect(69, 143, 223, 13));
    EXPECT_EQ(control("lblElectronConfig")->geometry(), QRect(69, 295, 223, 13));
    QLabel* number = control("lblNumber");
    EXPECT_EQ(number->x() + number->width(), 292);
    EXPECT_EQ(control("imgElement")->geometry(), QRect(75, 37, 150, 100));
    EXPECT_NEAR(details->x() + details->width() / 2.0, detailsCentre * 300, 1.0);
    EXPECT_NEAR(video->x() + video->width() / 2.0, videoCentre * 300, 1.0);
    EXPECT_EQ(details->y(), 477);
}

TEST_F(HintFormTest, ColourAndHostCanBeChangedByTheSettingsPreview)
{
    popup.SetColor(0x0000FF);
    EXPECT_EQ(popup.Color(), 0x0000FFu);
    EXPECT_EQ(popup.palette().color(QPalette::Window), QColor(255, 0, 0));

    QWidget host;
    popup.SetHost(&host);
    EXPECT_FALSE(popup.isWindow());
    EXPECT_EQ(popup.parentWidget(), &host);
    popup.SetHost(nullptr);
    EXPECT_TRUE(popup.isWindow());
    EXPECT_TRUE(popup.windowFlags().testFlag(Qt::FramelessWindowHint));
    EXPECT_TRUE(popup.windowFlags().testFlag(Qt::WindowDoesNotAcceptFocus));
    EXPECT_EQ(popup.parentWidget(), nullptr);
}

// The program's own data: its thumbnails and licence records as built in.
TEST(HintFormBuiltIn, ThumbnailsAndTooltipsOfTheBuiltInData)
{
    QTemporaryDir noArchive;
    const ScopedExecutableDir besideExecutable(noArchive.path());
    TPerodicTable table(nullptr, 0, loBuiltIn);
    TfrmHintForm popup;
    RecordingShell shell{popup};
    popup.show();
    auto* image = popup.findChild<QLabel*>("imgElement");
    auto* name = popup.findChild<QLabel*>("lblName");

    popup.LoadElement(table.GetElement(3));
    EXPECT_FALSE(image->isHidden());
    EXPECT_EQ(image->pixmap().size(), QSize(150, 100));
    EXPECT_EQ(popup.height(), 498);
    EXPECT_EQ(image->toolTip(), "Autor / Fotograf des Bildes: Tabulon-Projekt\r\nLizenz: CC0 1.0");
    EXPECT_FALSE(popup.ThumbnailClickable());

    popup.LoadElement(table.GetElement(1));
    EXPECT_TRUE(image->isHidden());
    // Hydrogen's density is that of the gas, said in two more lines.
    EXPECT_EQ(popup.height(), 437);
    EXPECT_EQ(name->y(), 43);

    // Phosphor's thumbnail has no licence record of its own. Its appearance
    // has a line for each of its forms, so the popup grows below its design size.
    popup.LoadElement(table.GetElement(15));
    EXPECT_GT(popup.height(), 335);
    EXPECT_EQ(name->y(), 143);
    EXPECT_EQ(image->toolTip(), "Autor / Fotograf des Bildes: \r\nLizenz: ");

    // Only the archive's presence counts, not its contents.
    QFile archive(QDir(noArchive.path()).filePath(QStringLiteral("ElementPictures.data")));
    ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
    archive.close();
    popup.LoadElement(table.GetElement(26));
    EXPECT_TRUE(popup.ThumbnailClickable());
}

}  // namespace

namespace {

// @return the rows (in device pixels) that the label's ink covers left of x.
std::pair<int, int> inkRows(QLabel& label, int x)
{
    QImage image(label.size(), QImage::Format_ARGB32);
    const QRgb background = qRgb(255, 0, 255);
    image.fill(background);
    label.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int column = 0; column < std::min(x, image.width()); ++column)
            if (image.pixel(column, y) != background) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
    return {top, bottom};
}

}

// Superscript digits come from another face than the rest; the brackets and
// letters beside them stay where they are in a plain row, whole.
TEST(HintFormRows, SuperscriptsLeaveTheRestOfTheRowInPlace)
{
    TfrmHintForm popup;
    auto* row = popup.findChild<QLabel*>(QStringLiteral("lblElectronConfig"));
    ASSERT_NE(row, nullptr);
    const int prefix = QFontMetrics(row->font()).horizontalAdvance(QStringLiteral("[Ar]"));
    row->setText(QStringLiteral("[Ar] 3d6 4s2"));
    const std::pair<int, int> plain = inkRows(*row, prefix);
    for (const QString& text : {QStringLiteral("[Ar] 3d⁶ 4s²"), QStringLiteral("[Ar] 4f¹⁴ 5d¹⁰")}) {
        row->setText(text);
        EXPECT_EQ(inkRows(*row, prefix), plain) << text.toStdString();
    }
}

namespace {

// @return the columns and rows (in device pixels) that the widget's ink covers.
QRect inkRect(QWidget& widget)
{
    QImage image(widget.size(), QImage::Format_ARGB32);
    const QRgb background = qRgb(255, 0, 255);
    image.fill(background);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    QRect ink;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) != background)
                ink |= QRect(x, y, 1, 1);
    return ink;
}

}

// Every line of a value shows on a row of its own, a long one wraps within
// the value column, the rows below and the links move down, and the popup
// grows as far as that needs, never below its design size.
TEST(HintFormRows, EveryValueShowsWhole)
{
    TfrmHintForm popup;
    popup.show();
    TChemicalElement element;
    TChemicalElementData& d = element.Data();
    d.AtomicNumber = QStringLiteral("15");
    auto* appearance = popup.findChild<QLabel*>(QStringLiteral("lblAppearance"));
    auto* melting = popup.findChild<QLabel*>(QStringLiteral("lblMeltingPoint"));
    auto* boiling = popup.findChild<QLabel*>(QStringLiteral("lblBoilingPoint"));
    auto* config = popup.findChild<QLabel*>(QStringLiteral("lblElectronConfig"));
    auto* configCaption = popup.findChild<QLabel*>(QStringLiteral("lblElectronConfigCaption"));
    auto* link = popup.findChild<QLabel*>(QStringLiteral("lblDetailsWikipedia"));
    ASSERT_TRUE(appearance && melting && boiling && config && configCaption && link);
    popup.LoadElement(&element);
    // Without a thumbnail the rows start 100 pixels higher; the properties
    // below them make the popup taller than its design size.
    const int designHeight = popup.height();
    ASSERT_EQ(designHeight, 398);
    const int linkTop = link->y();
    const int boilingTop = boiling->y();
    const int configTop = config->y();

    struct Case {
        const char* name;
        const char* appearance;
        const char* melting;
        int extraLines;
    };
    const Case cases[] = {
        {"one line each", "silbrig", "-", 0},
        {"three forms", "weiß (weißer Phosphor)\r\nrot (roter Phosphor)\r\nschwarz (schwarzer Phosphor)", "-", 2},
        {"a note on its own line", "farblos", "0,95 K (-272,2 °C)\r\nbei 2,5 MPa", 1},
        {"a long value", "metallisch glänzend mit gräulichem Schimmer an frischen Bruchflächen", "-", 1},
        {"a word longer than the row", "Wasserstoffwasserstoffwasserstoffwasserstoffwasserstoffwasserstoff", "-", 1},
        {"one line again", "silbrig", "-", 0},
    };
    for (const Case& c : cases) {
        d.Appearance = QString::fromUtf8(c.appearance);
        d.MeltingPoint = QString::fromUtf8(c.melting);
        popup.LoadElement(&element);
        QApplication::processEvents();
        const int grown = appearance->height() - 13 + melting->height() - 13;
        if (c.extraLines == 0) {
            EXPECT_EQ(grown, 0) << c.name;
        } else {
            EXPECT_GE(grown, 13 * c.extraLines) << c.name;
        }
        EXPECT_EQ(appearance->text(), d.Appearance) << c.name;
        EXPECT_EQ(appearance->width(), 143) << c.name;
        EXPECT_EQ(boiling->y(), boilingTop + melting->height() - 13) << c.name;
        EXPECT_EQ(config->y(), configTop + grown) << c.name;
        EXPECT_EQ(configCaption->y(), configTop + grown) << c.name;
        EXPECT_EQ(link->y(), linkTop + grown) << c.name << ": the links stay below the last row";
        EXPECT_EQ(popup.height(), designHeight + grown) << c.name;
        EXPECT_EQ(popup.DesignSize(), QSize(220, 235)) << c.name;
        // Every line is drawn, and none reaches the column's edge, where it would be cut.
        for (QLabel* row : {appearance, melting}) {
            const QRect ink = inkRect(*row);
            EXPECT_LT(ink.right(), row->width() - 1) << c.name;
            EXPECT_GT(ink.bottom(), row->height() - 13) << c.name;
        }
    }

    // A larger design size takes longer values without growing; the popup
    // shrinks back to it, never below.
    popup.SetDesignSize(QSize(300, 480));
    d.Appearance = QString::fromUtf8(cases[1].appearance);
    popup.LoadElement(&element);
    EXPECT_EQ(popup.size(), QSize(300, 480));
    EXPECT_EQ(appearance->width(), 223);
    popup.resize(220, 235);
    EXPECT_GT(popup.height(), 235);
    EXPECT_EQ(popup.DesignSize(), QSize(220, 235));
}

// The built-in property table below the rows: every property's name with its
// value and unit, "keine Angabe" where it is unknown, and the notes of a value.
TEST(HintFormProperties, ListEveryPropertyOfTheElementWithItsUnit)
{
    TPerodicTable table(nullptr, 0, loBuiltIn);
    TfrmHintForm popup;
    popup.show();
    struct Case {
        int number;
        std::vector<std::pair<const char*, const char*>> rows;  // object name, value shown
    };
    const Case cases[] = {
        {26,
         {{"lblPropertyElectronegativity", "1,83"},
          {"lblPropertyIonizationEnergy", "762,5 kJ/mol"},
          {"lblPropertyElectronAffinity", "14,6 kJ/mol"},
          {"lblPropertyDensity", "7,874 g/cm³"},
          {"lblPropertyCovalentRadius", "132 pm"},
          {"lblPropertyVanDerWaalsRadius", "205 pm"},
          {"lblPropertyMeltingPoint", "1811 K"},
          {"lblPropertyBoilingPoint", "3134 K"},
          {"lblPropertyAtomicMass", "55,845 u"},
          {"lblPropertyDiscoveryYear", "Altertum"}}},
        {2,
         {{"lblPropertyElectronegativity", "keine Angabe"},
          // The note's numbers keep their units on their lines.
          {"lblPropertyDensity", "0,0001786 g/cm³ (Gas bei 0\u00A0°C und 101,325\u00A0kPa)"},
          {"lblPropertyMeltingPoint", "0,95 K (unter Druck)"},
          {"lblPropertyDiscoveryYear", "1895"}}},
        {109,
         {{"lblPropertyIonizationEnergy", "keine Angabe"},
          {"lblPropertyDensity", "keine Angabe"},
          {"lblPropertyAtomicMass", "[278] u (Massenzahl des langlebigsten Isotops)"},
          {"lblPropertyDiscoveryYear", "1982"}}},
    };
    for (const Case& c : cases) {
        popup.LoadElement(table.GetElement(c.number));
        QApplication::processEvents();
        for (const auto& [name, text] : c.rows) {
            auto* row = popup.findChild<QLabel*>(QString::fromLatin1(name));
            ASSERT_NE(row, nullptr) << name;
            EXPECT_EQ(row->text(), QString::fromUtf8(text)) << c.number << " " << name;
        }
        // Each value stands beside its name, below the design's rows and above
        // the links, one below the other; every line of it is drawn inside its column.
        auto* config = popup.findChild<QLabel*>(QStringLiteral("lblElectronConfig"));
        auto* link = popup.findChild<QLabel*>(QStringLiteral("lblDetailsWikipedia"));
        int below = config->geometry().bottom();
        for (const TElementPropertyInfo& info : allPropertyInfos()) {
            const QString key = QStringLiteral("lblProperty") + QString::fromLatin1(info.key);
            auto* name = popup.findChild<QLabel*>(key + QStringLiteral("Caption"));
            auto* value = popup.findChild<QLabel*>(key);
            ASSERT_TRUE(name && value) << info.key;
            EXPECT_EQ(name->text(), info.name + u':');
            EXPECT_EQ(name->y(), value->y()) << info.key;
            EXPECT_GT(name->y(), below) << c.number << " " << info.key;
            EXPECT_LT(name->geometry().right(), value->x()) << info.key;
            EXPECT_EQ(value->geometry().right(), popup.width() - 9) << info.key;
            for (QLabel* label : {name, value}) {
                const QRect ink = inkRect(*label);
                EXPECT_LT(ink.right(), label->width() - 1) << c.number << " " << key.toStdString();
                EXPECT_LT(ink.bottom(), label->height()) << c.number << " " << key.toStdString();
            }
            below = std::max(name->geometry().bottom(), value->geometry().bottom());
        }
        EXPECT_GT(link->y(), below) << c.number;
        EXPECT_LE(link->geometry().bottom(), popup.height() - 1) << c.number;
    }
}

// A number the table has no line for shows every property as unknown.
TEST(HintFormProperties, AnElementOutsideTheTableShowsNothingKnown)
{
    TfrmHintForm popup;
    TChemicalElement element;
    for (const char* number : {"0", "", "abc", "119"}) {
        element.Data().AtomicNumber = QString::fromLatin1(number);
        popup.LoadElement(&element);
        for (const TElementPropertyInfo& info : allPropertyInfos()) {
            auto* value = popup.findChild<QLabel*>(QStringLiteral("lblProperty") + QString::fromLatin1(info.key));
            ASSERT_NE(value, nullptr);
            EXPECT_EQ(value->text(), kNoValueText) << number << " " << info.key;
        }
    }
}
