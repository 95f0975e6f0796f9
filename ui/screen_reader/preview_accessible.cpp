#include "ui/screen_reader/preview_accessible.h"

#include "palette/packed_colour.h"
#include "ui/screen_reader/colour_words.h"
#include "ui/widgets/preview_box.h"

namespace tintora::ui {

PreviewAccessible::PreviewAccessible(PreviewBox* preview) : QAccessibleWidget(preview, QAccessible::Graphic) {}

QString PreviewAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Description) {
        const QColor shown = static_cast<const PreviewBox*>(widget())->colour();
        return colourWords(packColour(shown.red(), shown.green(), shown.blue()));
    }
    return QAccessibleWidget::text(kind);
}

} // namespace tintora::ui
