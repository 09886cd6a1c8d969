/*
 * Shows an element's two photographs one at a time and keeps the image area, the author label, the
 * licence record and the accessible name in step. LoadElement empties the window, fetches the
 * compressed bytes, has a worker thread decode them and then shows photograph 0; the previous and
 * next buttons switch between the two slots. What is drawn goes through ShowPicture, which keeps
 * an unscaled copy, and FitPicture, which puts that copy into the label at its own size or
 * stretched. The element itself is not kept, only its name, pictures and licence records.
 */
#include "gui/views/ImageBrowser.h"

#include "core/data/ChemicalElement.h"
#include "core/data/JpegImage.h"
#include "core/platform/Fonts.h"
#include "core/platform/Types.h"
#include "gui/widgets/AnchorLayout.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QLabel>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>

#include <algorithm>
#include <cmath>
#include <thread>

namespace {
// The rectangles below are positions in a window of this size; the anchor layout is given the same
// size as its reference.
constexpr int kDesignWidth = 736;
constexpr int kDesignHeight = 515;
// The image area is one pixel wider than the window; the window's right edge cuts it.
constexpr QRect kImageRect(0, 0, 737, 477);
constexpr QRect kStretchRect(8, 487, 57, 17);
constexpr QPoint kAuthorCaptionPos(78, 488);
constexpr QRect kAuthorRect(115, 488, 195, 13);
constexpr QRect kLicenseDetailsRect(316, 483, 90, 24);
constexpr QRect kPreviousRect(429, 483, 90, 24);
constexpr QRect kNextRect(525, 483, 90, 24);
constexpr QRect kCloseRect(638, 483, 90, 24);
// Small enough for any screen, large enough that the controls at the bottom
// never run into each other.
constexpr QSize kMinimumSize(kDesignWidth - kAuthorRect.width(), 150);

// @return the largest size with the picture's proportions that fits the area.
QSize fittedSize(QSize picture, QSize area)
{
    // Leaves early on an empty side, which would otherwise be a division by zero or a scale of
    // nothing.
    if (picture.isEmpty() || area.isEmpty())
        return {0, 0};
    // The tighter side decides: a picture of 1600 x 1200 in an area of 737 x 477 gives min(0.461,
    // 0.3975), so the result is 636 x 477.
    const double scale = std::min(double(area.width()) / picture.width(), double(area.height()) / picture.height());
    // At least one pixel stays on each side: 5000 x 2 in the same area would otherwise round to a
    // height of 0 and count as empty.
    return {std::max(1, roundHalfEven(picture.width() * scale)), std::max(1, roundHalfEven(picture.height() * scale))};
}
}

TfrmImageBrowser::TfrmImageBrowser(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmImageBrowser"));
    setWindowTitle(QStringLiteral("Elementbetrachter"));
    setModal(true);
    // Set before the child widgets exist, because the author caption's rectangle is taken from its
    // size hint, which depends on the font it inherits.
    setFont(windowFont());
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, resolveColor(clBtnFace));
    setPalette(palette);
    setAutoFillBackground(true);
    setMinimumSize(kMinimumSize);
    resize(kDesignWidth, kDesignHeight);
    auto* layout = new TAnchorLayout(this, QSize(kDesignWidth, kDesignHeight));
    constexpr Qt::Edges kBottomRight = Qt::RightEdge | Qt::BottomEdge;

    imgImage = new QLabel(this);
    imgImage->setObjectName(QStringLiteral("imgImage"));
    imgImage->setAlignment(Qt::AlignCenter);
    // Anchored to all four edges, so the image area takes up whatever the window gains or loses.
    layout->addAnchored(imgImage, kImageRect, Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

    chbStretch = new QCheckBox(QStringLiteral("Stretch"), this);
    chbStretch->setObjectName(QStringLiteral("chbStretch"));
    layout->addAnchored(chbStretch, kStretchRect, Qt::LeftEdge | Qt::BottomEdge);

    lblAuthorCaption = new QLabel(QStringLiteral("Autor:"), this);
    lblAuthorCaption->setObjectName(QStringLiteral("lblAuthorCaption"));
    layout->addAnchored(lblAuthorCaption, QRect(kAuthorCaptionPos, lblAuthorCaption->sizeHint()),
                        Qt::LeftEdge | Qt::BottomEdge, TAnchorRule::SizeToText);

    lblAuthor = new QLabel(this);
    lblAuthor->setObjectName(QStringLiteral("lblAuthor"));
    lblAuthor->setWordWrap(false);
    // Author names come from the data; as plain text, characters such as < are shown and not read
    // as markup.
    lblAuthor->setTextFormat(Qt::PlainText);
    layout->addAnchored(lblAuthor, kAuthorRect, Qt::LeftEdge | Qt::RightEdge | Qt::BottomEdge);

    auto addButton = [this, layout, kBottomRight](const char* name, const QString& text, const QRect& rect) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        layout->addAnchored(button, rect, kBottomRight);
        // Push buttons in a QDialog are auto-default, so without this Return could press one of
        // them although the user never chose it.
        button->setAutoDefault(false);
        return button;
    };
    btnLicenseDetails = addButton("btnLicenseDetails", QStringLiteral("Lizenzdetails..."), kLicenseDetailsRect);
    btnPrevious = addButton("btnPrevious", QStringLiteral("Vorheriges Bild"), kPreviousRect);
    btnNext = addButton("btnNext", QStringLiteral("Nächstes Bild"), kNextRect);
    btnClose = addButton("btnClose", QStringLiteral("Schließen"), kCloseRect);

    setTabOrder(btnPrevious, btnNext);
    setTabOrder(btnNext, chbStretch);
    setTabOrder(chbStretch, btnClose);
    setTabOrder(btnClose, btnLicenseDetails);

    // Connected to clicked, not toggled, so only the user's click refits the picture; code that
    // calls setChecked has to call chbStretchClick itself.
    connect(chbStretch, &QCheckBox::clicked, this, &TfrmImageBrowser::chbStretchClick);
    connect(btnLicenseDetails, &QPushButton::clicked, this, &TfrmImageBrowser::btnLicenseDetailsClick);
    connect(btnPrevious, &QPushButton::clicked, this, &TfrmImageBrowser::btnPreviousClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmImageBrowser::btnNextClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmImageBrowser::btnCloseClick);

    btnPrevious->setEnabled(false);
    btnNext->setEnabled(false);
}

// Defined here and not in the header, where TJPEGImage is only declared: the unique_ptr members
// need the complete type to delete it.
TfrmImageBrowser::~TfrmImageBrowser() = default;

void TfrmImageBrowser::ClearPictures()
{
    for (auto& picture : FPictures)
        picture.reset();
    // The records go before SelectLicense runs, since that copies the author's name into the
    // label.
    FLicenses = {};
    SelectLicense(0);
    ShowPicture(nullptr);
}

void TfrmImageBrowser::LoadElement(TChemicalElement* element)
{
    // Emptying comes first, so if fetching the bytes throws, nothing of the previous element is
    // left on show.
    ClearPictures();
    btnPrevious->setEnabled(false);
    btnNext->setEnabled(false);
    m_elementName = element ? element->Data().Name : QString();
    // No photograph is loaded at this point, so this call clears the accessible name; the early
    // return below depends on that.
    NamePicture(0);
    if (!element)
        return;
    std::array<std::optional<QByteArray>, kPictureCount> bytes;
    for (int i = 0; i < kPictureCount; ++i)
        bytes[std::size_t(i)] = element->GetPictureBytes(i);
    // Returns only when both slots are done, but window events other than user input are handled
    // meanwhile.
    const std::array<QImage, kPictureCount> decoded = DecodeAside(bytes);
    // A slot stays null when the element has no bytes for it or LoadDecoded refuses them; the
    // buttons and Picture() go by that null.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (auto picture = std::make_unique<TJPEGImage>(); bytes[i] && picture->LoadDecoded(*bytes[i], decoded[i]))
            FPictures[i] = std::move(picture);
    ShowPicture(FPictures[0].get());
    for (int i = 0; i < kPictureCount; ++i) {
        // A fresh record in each round, so nothing of photograph 0 can carry over into photograph
        // 1.
        TPictureLicenseInfo info;
        element->GetLicenseInfo(i, info);
        FLicenses[std::size_t(i)] = info;
    }
    // ClearPictures already selected record 0, but the label holds a copy of the text and must be
    // set again from the records just read.
    SelectLicense(0);
    NamePicture(0);
    btnPrevious->setEnabled(false);
    btnNext->setEnabled(FPictures[1] != nullptr);
}

std::array<QImage, TfrmImageBrowser::kPictureCount> TfrmImageBrowser::DecodeAside(
    const std::array<std::optional<QByteArray>, kPictureCount>& bytes)
{
    std::array<QImage, kPictureCount> decoded;
    // Without bytes to decode, neither a thread nor an event loop is started and the images stay
    // null.
    if (std::none_of(bytes.begin(), bytes.end(), [](const auto& b) { return b && !b->isEmpty(); }))
        return decoded;
    // The window goes on painting and its timers tick while a photograph is
    // decoded; what the user does waits until the pictures are there, so no
    // second element can come in between.
    QEventLoop waiting;
    // The worker writes only to QImage objects, which may be used outside the GUI thread, unlike
    // QPixmap. This thread does not touch decoded until the join.
    std::thread decoder([&bytes, &decoded, &waiting] {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            if (bytes[i])
                decoded[i] = TJPEGImage::decode(*bytes[i]);
        // Queued, so the quit is delivered inside exec even when decoding ends before the loop has
        // started; a direct call could come too early and leave the loop waiting.
        QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
    });
    waiting.exec(QEventLoop::ExcludeUserInputEvents);
    // The thread refers to local variables of this function, so it must have ended before they are
    // returned or destroyed.
    decoder.join();
    return decoded;
}

void TfrmImageBrowser::NamePicture(int index)
{
    // Counts the filled slots for the "von" part: with two photographs, index 0 of Gold is named
    // "Foto: Gold, 1 von 2".
    int count = 0;
    for (const auto& picture : FPictures)
        count += picture ? 1 : 0;
    if (m_elementName.isEmpty() || !Picture(index)) {
        imgImage->setAccessibleName(QString());
        return;
    }
    imgImage->setAccessibleName(QStringLiteral("Foto: %1, %2 von %3").arg(m_elementName).arg(index + 1).arg(count));
}

void TfrmImageBrowser::SelectLicense(int index)
{
    // CurrentLicense indexes the array unchecked, so the index is kept within it here: -1 becomes
    // 0 and 5 becomes 1.
    FCurrentLicense = std::clamp(index, 0, kPictureCount - 1);
    lblAuthor->setText(CurrentLicense().Author);
}

const TJPEGImage* TfrmImageBrowser::Picture(int index) const
{
    if (index < 0 || index >= kPictureCount)
        return nullptr;
    return FPictures[std::size_t(index)].get();
}

// Relies on LoadElement enabling the button only when slot 1 is filled. Picture, licence and name
// are switched together so that they describe the same photograph.
void TfrmImageBrowser::btnNextClick()
{
    btnPrevious->setEnabled(true);
    btnNext->setEnabled(false);
    ShowPicture(FPictures[1].get());
    SelectLicense(1);
    NamePicture(1);
}

void TfrmImageBrowser::btnPreviousClick()
{
    btnPrevious->setEnabled(false);
    btnNext->setEnabled(true);
    ShowPicture(FPictures[0].get());
    SelectLicense(0);
    NamePicture(0);
}

void TfrmImageBrowser::chbStretchClick()
{
    FitPicture();
}

QString TfrmImageBrowser::LicenseDetailsText() const
{
    // Follows FCurrentLicense, which the two picture buttons change along with the photograph.
    const TPictureLicenseInfo& license = CurrentLicense();
    return QStringLiteral("Lizenzinformationen zum momentan angezeigten Bild:\r\n\r\nBeschreibung:\r\n")
        + license.Description + QStringLiteral("\r\n\r\nQuelle:\r\n") + license.Source
        + QStringLiteral("\r\n\r\nAutor / Fotograf:\r\n") + license.Author + QStringLiteral("\r\n\r\nDatum:\r\n")
        + license.Date + QStringLiteral("\r\n\r\nLizenz:\r\n") + license.License;
}

void TfrmImageBrowser::btnLicenseDetailsClick()
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("Informationen und Lizenzdetails"),
                    LicenseDetailsText(), QMessageBox::Ok, this);
    box.setObjectName(QStringLiteral("dlgLicenseDetails"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void TfrmImageBrowser::btnCloseClick()
{
    // Only hides the dialog, as Escape does; the pictures stay loaded until the next LoadElement
    // or the destructor.
    reject();
}

void TfrmImageBrowser::ShowPicture(const TJPEGImage* picture)
{
    // A null picture becomes a null image, which FitPicture turns into an empty area.
    m_shown = picture ? picture->image() : QImage();
    FitPicture();
}

void TfrmImageBrowser::FitPicture()
{
    // Recorded on every path, so resizeEvent can tell whether the area has changed since the last
    // fit.
    m_fittedArea = imgImage->size();
    if (m_shown.isNull()) {
        imgImage->clear();
        return;
    }
    if (!chbStretch->isChecked()) {
        // At its own size the picture is centred by the label, so resizing needs no new pixmap.
        imgImage->setPixmap(QPixmap::fromImage(m_shown));
        return;
    }
    const QSize size = fittedSize(m_shown.size(), imgImage->size());
    if (size.isEmpty()) {
        imgImage->clear();
        return;
    }
    // The size already has the right proportions apart from rounding; keeping the aspect ratio
    // again could make the result a pixel smaller.
    imgImage->setPixmap(QPixmap::fromImage(m_shown.scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void TfrmImageBrowser::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // The layout has already given the image area its new size.
    if (chbStretch->isChecked() && imgImage->size() != m_fittedArea)
        FitPicture();
}
