#include "ui/screen_reader/accessible_interfaces.h"

#include "ui/screen_reader/preview_accessible.h"
#include "ui/screen_reader/text_box_accessible.h"
#include "ui/widgets/palette_box.h"
#include "ui/widgets/preview_box.h"
#include "ui/widgets/text_box_widget.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>

namespace tintora::ui {

namespace {

QAccessibleInterface* controlInterface(const QString&, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (auto* preview = qobject_cast<PreviewBox*>(widget)) {
        return new PreviewAccessible(preview);
    }
    if (qobject_cast<PaletteBox*>(widget)) {
        return new QAccessibleWidget(widget, QAccessible::Graphic);
    }
    auto* edit = qobject_cast<QLineEdit*>(widget);
    if (edit && qobject_cast<TextBoxWidget*>(edit->parentWidget())) {
        return new TextBoxAccessible(edit);
    }
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(controlInterface);
        return true;
    }();
    static_cast<void>(installed);
}

} // namespace tintora::ui
