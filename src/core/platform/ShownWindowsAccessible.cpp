/*
 * Replaces the application's accessible root with one whose children are worked out from the
 * top-level windows at each query. Count, index and child share one filter, so they agree as long
 * as no window is shown or hidden in between.
 */
#include "core/platform/ShownWindowsAccessible.h"

#include <QAccessibleObject>
#include <QGuiApplication>
#include <QWindow>

namespace {

class TShownWindowsAccessible final : public QAccessibleApplication {
public:
    int childCount() const override { return int(ShownWindows().size()); }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (!child)
            return -1;
        // Gives -1 for an object that is not listed, such as a hidden window's.
        return int(ShownWindows().indexOf(child->object()));
    }

    QAccessibleInterface* child(int index) const override
    {
        const QObjectList windows = ShownWindows();
        if (index < 0 || index >= windows.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(windows.at(index));
    }

private:
    static QObjectList ShownWindows()
    {
        QObjectList list;
        for (QWindow* window : QGuiApplication::topLevelWindows()) {
            if (!window->isVisible() || window->type() == Qt::Popup || window->type() == Qt::Desktop)
                continue;
            // Lists the object behind the window's accessible root, not the QWindow, since
            // indexOfChild compares against that object; windows without one are skipped.
            if (QAccessibleInterface* root = window->accessibleRoot(); root && root->object())
                list.append(root->object());
        }
        return list;
    }
};

QAccessibleInterface* applicationAccessible(const QString&, QObject* object)
{
    // For other objects nullptr lets Qt go on to its other factories.
    if (!object || object != QCoreApplication::instance())
        return nullptr;
    return new TShownWindowsAccessible;
}

}

void installShownWindowsAccessible()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    QAccessible::installFactory(applicationAccessible);
    // A root made before this one was installed would stay in Qt's cache.
    QAccessibleInterface* root = QAccessible::queryAccessibleInterface(QCoreApplication::instance());
    // Dropping the cached root makes the next query build ours.
    if (root && !dynamic_cast<TShownWindowsAccessible*>(root))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(root));
}
