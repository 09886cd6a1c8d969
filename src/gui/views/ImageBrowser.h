#pragma once

#include "core/data/PictureLicenseInfo.h"

#include <QDialog>
#include <QImage>

#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QPushButton;
class TChemicalElement;
class TJPEGImage;

// "Elementbetrachter": the modal viewer of an element's photographs, at most
// two, shown one at a time with the photographer and the licence record.
class TfrmImageBrowser final : public QDialog {
public:
    static constexpr int kPictureCount = 2;

    explicit TfrmImageBrowser(QWidget* parent = nullptr);
    ~TfrmImageBrowser() override;

    // Frees the photographs shown before, loads the element's photographs and
    // licence records and shows the first photograph.
    // @throws ETabulonError when the picture archive exists but cannot be read;
    // the window then holds no photograph.
    void LoadElement(TChemicalElement* element);
    // Makes licence record 0 or 1 the one that the author label and the licence box show.
    void SelectLicense(int index);

    void btnNextClick();
    void btnPreviousClick();
    void chbStretchClick();
    void btnLicenseDetailsClick();
    void btnCloseClick();

    // @return photograph 0 or 1 of the element last loaded, or nullptr when it has none.
    const TJPEGImage* Picture(int index) const;
    const TPictureLicenseInfo& CurrentLicense() const { return FLicenses[std::size_t(FCurrentLicense)]; }
    // @return the text of the licence box for the photograph shown.
    QString LicenseDetailsText() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // @return the pictures decoded on a thread of their own (null where
    // there are no bytes or they do not decode).
    static std::array<QImage, kPictureCount> DecodeAside(const std::array<std::optional<QByteArray>, kPictureCount>& bytes);
    // Names the photograph for screen readers: the element and which of its photographs it is.
    void NamePicture(int index);
    void ShowPicture(const TJPEGImage* picture);
    void FitPicture();
    void ClearPictures();

    std::array<std::unique_ptr<TJPEGImage>, kPictureCount> FPictures;
    std::array<TPictureLicenseInfo, kPictureCount> FLicenses;
    int FCurrentLicense = 0;
    // The copy that the image area shows, kept unscaled so that the stretch
    // switch and resizing refit it from the original.
    QImage m_shown;
    // The element whose photographs are shown, for the photograph's name.
    QString m_elementName;
    // The image area's size that the shown copy was last fitted to.
    QSize m_fittedArea;

    QLabel* imgImage;
    QCheckBox* chbStretch;
    QLabel* lblAuthorCaption;
    QLabel* lblAuthor;
    QPushButton* btnLicenseDetails;
    QPushButton* btnPrevious;
    QPushButton* btnNext;
    QPushButton* btnClose;
};
