#pragma once

#include "ui/widgets/sunken_box.h"

#include <QColor>

namespace tintora::ui {

// Shows one colour over its whole inner area. Which colour is the
// binding's business.
class PreviewBox : public SelfPaintedBox {
    Q_OBJECT

public:
    explicit PreviewBox(QWidget* parent);

    void showColour(const QColor& colour);

protected:
    void paintInnerArea(QPainter& painter, const BoxDevicePixels& pixels, const QRect& inner) override;

private:
    QColor m_colour{Qt::black};
};

} // namespace tintora::ui
