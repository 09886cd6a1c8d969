#pragma once

#include "gui/settings/pages/ColorsPage.h"
#include "gui/settings/pages/SettingsPage.h"

#include <QLabel>
#include <QObject>

#include <stdexcept>
#include <string>

#include "gui/widgets/ColorBox.h"

// @return the control of that objectName below root. Throws when there is
// none, so that a missing control fails the one test that asks for it.
template <typename T = QWidget>
T* control(const QObject* root, const char* name)
{
    T* found = root ? root->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    if (!found)
        throw std::runtime_error(std::string("no control named ") + name);
    return found;
}

// @return the colour page's swatch of that colour slot.
inline QLabel* swatch(const QObject* root, int slot)
{
    for (QLabel* label : control(root, "pnlColors")->findChildren<QLabel*>())
        if (label->objectName().startsWith(QLatin1String("stt")) && TSettingsPage::Tag(label) == slot)
            return label;
    throw std::runtime_error("no swatch for slot " + std::to_string(slot));
}

// @return the colour box in the row of that colour slot.
inline TColorBox* colorBox(const QObject* root, int slot)
{
    const QByteArray name = ReplaceNamePrefix(swatch(root, slot)->objectName(), QStringLiteral("cob")).toLatin1();
    return control<TColorBox>(root, name.constData());
}
