#pragma once

#include "ui/widgets/sunken_box.h"

#include <QColor>

namespace tintora::ui {

// Shows one colour over its whole inner area, and tells assistive
// technology of each colour it is given (the preview's description is its
// colour). Which colour is the binding's business.
class PreviewBox : public SelfPaintedBox {
    Q_OBJECT

public:
    explicit PreviewBox(QWidget* parent);

    void showColour(const QColor& colour);
    const QColor& colour() const { return m_colour; }

protected:
    void paintInnerArea(QPainter& painter, const BoxDevicePixels& pixels, const QRect& inner) override;

private:
    QColor m_colour{Qt::black};
};

} // namespace tintora::ui
