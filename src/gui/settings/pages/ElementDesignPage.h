#pragma once

#include "core/platform/ImageCanvas.h"
#include "core/table/ElementGraphics.h"
#include "gui/settings/pages/SettingsPage.h"

#include <functional>
#include <memory>

class QListWidget;
class QToolButton;
class TChemicalElement;

// The page "Elemente": the details a cell shows, the cell font and how it is
// fitted, and a preview cell of one element.
class TElementDesignPage final : public TSettingsPage {
public:
    explicit TElementDesignPage(QWidget* parent);
    ~TElementDesignPage() override;

    // Makes the page's own copy of the element for the preview cell; with
    // nullptr the copy stays empty. beforeSwap gets the new copy while the old
    // one still lives, so whoever shows the old one can let go of it first.
    void SetPreviewElement(const TChemicalElement* element,
                           const std::function<void(TChemicalElement* preview)>& beforeSwap);
    TChemicalElement* PreviewElement() const { return FPreviewElement.get(); }
    // @return the image the preview cell is painted into.
    const QImage& PreviewImage() { return m_previewCanvas.image(); }
    // @return the font the font chooser holds, which confirming stores.
    QString SelectedFontName() const { return m_dlgSelectFontName; }
    int SelectedFontSize() const { return m_dlgSelectFontSize; }

    void Load(const TTabulonSettings& settings) override;
    void Store(TTabulonSettings& settings) const override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lblCheckAllDetailsClick();
    void lblUncheckAllDetailsClick();
    void btnSelectFontClick();
    void pbPreviewPaint();
    void pbPreviewMouseEnter();
    void pbPreviewMouseLeave();
    void PaintPreview();
    // Draws the preview cell with the details, font and fitting chosen on the page.
    void UpdatePreview();
    // Shows the font in the label and moves the "..." button beside it.
    void ShowFont(const QString& name, int points);

    QListWidget* clbDetails;
    QWidget* pbPreview;
    QLabel* lblFont;
    QToolButton* btnSelectFont;
    QRadioButton* rbResizeFont;
    QRadioButton* rbNoFontResizeCut;
    QRadioButton* rbNoFontResizeHide;
    QRadioButton* rbGrowFont;

    std::unique_ptr<TChemicalElement> FPreviewElement;
    // The record as loaded, which the preview shows with the page's choices.
    std::unique_ptr<TTabulonSettings> m_loaded;
    bool m_loading = false;
    // Whether the font chooser was opened, after which its font is the one stored.
    bool m_fontChosen = false;
    bool m_previewShown = false;
    ImageCanvas m_previewCanvas;
    // The preview cell is drawn as the table draws its cells when the dialog opens.
    TCellStyle m_previewStyle;
    // The font that the label names, which the font chooser starts on.
    QString m_shownFontName;
    int m_shownFontSize = 8;
    // The font chooser's font: its size may be 0, which a QFont cannot hold.
    QString m_dlgSelectFontName;
    int m_dlgSelectFontSize = 8;
};
