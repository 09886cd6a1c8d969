#include "gui/widgets/PlainText.h"

#include <QApplication>
#include <QHelpEvent>
#include <QLabel>
#include <QMessageBox>
#include <QToolTip>

void showPlainCritical(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

void showPlainToolTip(const QHelpEvent& event, QWidget* widget)
{
    const QString text = widget->toolTip();
    if (text.isEmpty()) {
        QToolTip::hideText();
        return;
    }
    QToolTip::showText(event.globalPos(), text, widget, QRect(), widget->toolTipDuration());
    // QToolTip decides between plain and rich text by a guess and offers no
    // way to say which. Its label is a top-level QLabel of a fixed object name,
    // so the text format is set there and the tip takes the plain text's size.
    for (QWidget* top : QApplication::topLevelWidgets()) {
        auto* tip = qobject_cast<QLabel*>(top);
        if (!tip || top->objectName() != QLatin1String("qtooltip_label") || !tip->isVisible())
            continue;
        tip->setWordWrap(false);
        tip->setTextFormat(Qt::PlainText);
        tip->resize(tip->sizeHint());
    }
}
