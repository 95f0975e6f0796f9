#pragma once

#include "ui/widgets/sunken_box.h"

#include <QColor>

namespace tintora::ui {

// Shows one colour over its whole inner area, inside the sunken edge, both
// in whole device pixels. Which colour is the binding's business.
class PreviewBox : public SunkenBox {
    Q_OBJECT

public:
    explicit PreviewBox(QWidget* parent);

    void showColour(const QColor& colour);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_colour{Qt::black};
};

} // namespace tintora::ui
