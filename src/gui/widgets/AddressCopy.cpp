/*
 * Puts an address on the clipboard as percent-encoded text, then confirms it with a tooltip at the
 * pointer for 1.5 seconds.
 */
#include "gui/widgets/AddressCopy.h"

#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QToolTip>
#include <QUrl>

namespace {
constexpr int kNoticeMs = 1500;
}

void CopyAddressWithNotice(const QUrl& address, QWidget* widget)
{
    QGuiApplication::clipboard()->setText(address.toString(QUrl::FullyEncoded));
    QToolTip::showText(QCursor::pos(), QStringLiteral("Adresse kopiert"), widget, {}, kNoticeMs);
}
