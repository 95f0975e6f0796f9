/*
 * Registers a factory that presents the preview and the palette to assistive technology as
 * graphics.
 */
#include "ui/accessibility.h"

#include "ui/palette_box.h"
#include "ui/preview_box.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace tintora::ui {

namespace {

QAccessibleInterface* pictureBoxInterface(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (dynamic_cast<PreviewBox*>(widget) || dynamic_cast<PaletteBox*>(widget)) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    // Null declines the object, so Qt goes on to its own interface for it.
    return nullptr;
}

} // namespace

void installAccessibleRoles()
{
    // The static initialiser runs once, so repeated calls install one factory.
    static const bool installed = [] {
        QAccessible::installFactory(pictureBoxInterface);
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace tintora::ui
