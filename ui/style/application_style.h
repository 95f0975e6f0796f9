#pragma once

#include <QProxyStyle>
#include <QString>

namespace tintora::ui {

// The program's application style: the style Qt picks for the desktop, but
// its standard icons are read when first drawn or measured, not when asked
// for. Qt's QMenuBar (6.4, and still in 6.8.2) asks for its overflow
// button's icon while it is built, though that button never shows in the fixed window, and reading
// the icon decodes three pictures and loads every image-format plugin before
// the first frame. Draws nothing differently from the style it stands on.
class ApplicationStyle : public QProxyStyle {
    Q_OBJECT

public:
    // On `base`, or, without one, on the style Qt would pick itself (the
    // desktop's, or the one QT_STYLE_OVERRIDE names).
    explicit ApplicationStyle(QStyle* base = nullptr);

    QIcon standardIcon(StandardPixmap icon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;
};

// Makes an ApplicationStyle the application's style. Call once, after the
// QApplication is made and before any widget.
void installApplicationStyle();

// The name of the style that draws, looking through proxy styles such as
// the application style ("fusion", "adwaita").
QString drawingStyleName(const QStyle& style);

} // namespace tintora::ui
