#include "gui/settings/pages/PopupWindowPage.h"

#include "core/settings/TabulonSettings.h"
#include "gui/views/HintForm.h"
#include "gui/widgets/ChooserDialogs.h"
#include "gui/widgets/ColorBox.h"
#include "gui/widgets/WindowFader.h"

#include <QLabel>
#include <QScrollArea>
#include <QSlider>

#include <functional>

TPopupWindowPage::TPopupWindowPage(QWidget* parent, TfrmHintForm* hintForm)
    : TSettingsPage("pnlPopupWindow", parent), m_hintForm(hintForm)
{
    CreateLabel("lblHintFormWidth", QStringLiteral("Breite des Fensters"), 6, 5);
    trbHintFormWidth = CreateSlider("trbHintFormWidth", QRect(6, 24, 192, 28), 160, 300, 5, 220);
    CreateLabel("lblHintFormHeight", QStringLiteral("Höhe des Fensters"), 6, 63);
    trbHintFormHeight = CreateSlider("trbHintFormHeight", QRect(6, 82, 192, 28), 335, 400, 5, 335);
    CreateLabel("lblHintFormColorCaption", QStringLiteral("Farbe des Popupfensters"), 6, 121);
    cobHintFormColor = new TColorBox(true, this);
    cobHintFormColor->setObjectName(QStringLiteral("cobHintFormColor"));
    Anchor(cobHintFormColor, QRect(13, 140, 182, 22), kTopLeft);
    cobHintFormColor->SetColorOwner(QStringLiteral("Farbe des Popupfensters"));
    TLinkLabel* colorLink = CreateLink("lblHintFormColor", QStringLiteral("Benutzerdefinierte Farbe"), 13, 168,
                                       [this](QObject*) { lblHintFormColorClick(); });
    colorLink->setAccessibleName(QStringLiteral("Benutzerdefinierte Farbe des Popupfensters"));
    CreateLabel("lblHintFormDelay", QStringLiteral("Verzögerung bis zum Einblenden"), 6, 192);
    trbHintFormDelay = CreateSlider("trbHintFormDelay", QRect(6, 211, 192, 28), 50, 300, 10, 150);
    lblHintFormDelayValue = CreateLabel("lblHintFormDelayValue", QStringLiteral("300 Millisekunden"), 13, 251);

    scbHintForm = new QScrollArea(this);
    scbHintForm->setObjectName(QStringLiteral("scbHintForm"));
    scbHintForm->setAccessibleName(QStringLiteral("Vorschau des Popupfensters"));
    scbHintForm->setWidgetResizable(false);
    scbHintForm->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setBackground(scbHintForm, kPageColor);
    setBackground(scbHintForm->viewport(), kPageColor);
    Anchor(scbHintForm, QRect(204, 5, 215, 307), Qt::LeftEdge | Qt::TopEdge | Qt::RightEdge | Qt::BottomEdge);

    // A screen reader names each slider by its label and reads its value as
    // the page would say it.
    const auto describe = [](QSlider* slider, const QString& name, std::function<QString(int)> valueText) {
        slider->setAccessibleName(name);
        slider->setAccessibleDescription(valueText(slider->value()));
        connect(slider, &QSlider::valueChanged, slider, [slider, valueText](int value) {
            slider->setAccessibleDescription(valueText(value));
        });
    };
    const auto pixels = [](int value) { return QStringLiteral("%1 Pixel").arg(value); };
    describe(trbHintFormWidth, QStringLiteral("Breite des Fensters"), pixels);
    describe(trbHintFormHeight, QStringLiteral("Höhe des Fensters"), pixels);
    describe(trbHintFormDelay, QStringLiteral("Verzögerung bis zum Einblenden"),
             [](int value) { return QStringLiteral("%1 Millisekunden").arg(2 * value); });

    connect(trbHintFormWidth, &QSlider::valueChanged, this, &TPopupWindowPage::trbHintFormWidthChange);
    connect(trbHintFormHeight, &QSlider::valueChanged, this, &TPopupWindowPage::trbHintFormHeightChange);
    connect(trbHintFormDelay, &QSlider::valueChanged, this, &TPopupWindowPage::trbHintFormDelayChange);
    connect(cobHintFormColor, &TColorBox::Change, this, &TPopupWindowPage::cobHintFormColorChange);
}

TPopupWindowPage::~TPopupWindowPage()
{
    // The popup outlives the page, and the scroll area would delete it.
    ReleaseHintForm();
}

void TPopupWindowPage::HostHintForm()
{
    if (!m_hintForm || m_hintFormHosted)
        return;
    // A blend out still running would hide the popup on the page once it ends.
    windowFader().stop(m_hintForm);
    m_hintFormPosition = m_hintForm->pos();
    m_hintForm->SetHost(scbHintForm->viewport());
    scbHintForm->setWidget(m_hintForm);
    m_hintFormHosted = true;
    m_hintForm->move(0, 0);
    m_hintForm->show();
}

void TPopupWindowPage::ReleaseHintForm()
{
    if (!m_hintForm || !m_hintFormHosted)
        return;
    m_hintFormHosted = false;
    // A blend begun while the popup was on the page must not reach the
    // top-level window: it would show it again, or hide it later.
    windowFader().stop(m_hintForm);
    // The scroll area deletes a widget it still holds, so take it back first.
    if (scbHintForm->widget() == m_hintForm)
        scbHintForm->takeWidget();
    m_hintForm->hide();
    m_hintForm->SetHost(nullptr);
    m_hintForm->move(m_hintFormPosition);
}

void TPopupWindowPage::Load(const TTabulonSettings& settings)
{
    // The sliders resize the popup only when their position changes.
    trbHintFormWidth->setValue(settings.HintFormWidth);
    trbHintFormHeight->setValue(settings.HintFormHeight);
    if (m_hintForm)
        m_hintForm->SetColor(settings.HintFormColor);
    cobHintFormColor->SetSelected(settings.HintFormColor);
    trbHintFormDelay->setValue(settings.HintFormDelay);
}

void TPopupWindowPage::Store(TTabulonSettings& settings) const
{
    // The popup's size and colour are read from the window, not from the
    // controls; the size is the one it was given, not what long values add.
    if (m_hintForm) {
        const QSize size = m_hintForm->DesignSize();
        settings.HintFormWidth = size.width();
        settings.HintFormHeight = size.height();
        settings.HintFormColor = m_hintForm->Color();
    }
    settings.HintFormDelay = trbHintFormDelay->value();
}

void TPopupWindowPage::trbHintFormWidthChange()
{
    if (m_hintForm)
        m_hintForm->SetDesignSize(QSize(trbHintFormWidth->value(), m_hintForm->DesignSize().height()));
}

void TPopupWindowPage::trbHintFormHeightChange()
{
    if (m_hintForm)
        m_hintForm->SetDesignSize(QSize(m_hintForm->width(), trbHintFormHeight->value()));
}

void TPopupWindowPage::trbHintFormDelayChange()
{
    // The popup appears on the hover timer's second tick, so the label shows
    // twice the interval.
    lblHintFormDelayValue->setText(QStringLiteral("%1 Millisekunden").arg(2 * trbHintFormDelay->value()));
    fitLabel(lblHintFormDelayValue);
}

void TPopupWindowPage::cobHintFormColorChange()
{
    if (m_hintForm)
        m_hintForm->SetColor(cobHintFormColor->Selected());
}

void TPopupWindowPage::lblHintFormColorClick()
{
    if (!m_hintForm)
        return;
    const std::optional<QColor> chosen = chooserDialogs().chooseColor(resolveColor(m_hintForm->Color()), this);
    if (!chosen)
        return;
    m_hintForm->SetColor(fromQColor(*chosen));
    cobHintFormColor->SetSelected(fromQColor(*chosen));
}
