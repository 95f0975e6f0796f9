#pragma once

#include <QAccessibleWidget>

namespace tintora::ui {

class PreviewBox;

// What a screen reader sees of the preview: a graphic whose description is
// the colour it shows, in the words the announcer speaks ("Red 255, green
// 26, blue 0"). The box tells of each colour it is given.
class PreviewAccessible : public QAccessibleWidget {
public:
    explicit PreviewAccessible(PreviewBox* preview);

    QString text(QAccessible::Text kind) const override;
};

} // namespace tintora::ui
