#pragma once

#include <cstdint>

#include <QPainter>
#include <QPoint>
#include <QRect>

class QWidget;

namespace tintora::ui {

// Where a box widget's own pixels lie among the device pixels of its window
// on a scaled screen, by the rule of device_grid.h. Device pixels are counted
// from the box's first device pixel; a box pixel is counted from the box's
// top-left. It decides nothing about what the box shows.
class BoxDevicePixels {
public:
    explicit BoxDevicePixels(const QWidget& box);

    // The device pixels that a rectangle of the box's pixels covers.
    QRect deviceRect(const QRect& boxPixels) const;
    // The box column or row that a device column or row shows.
    int32_t boxColumnAt(int32_t deviceColumn) const;
    int32_t boxRowAt(int32_t deviceRow) const;
    // The box pixel whose device pixel lies under a position in the window.
    QPoint boxPixelUnder(QPointF windowPosition) const { return boxPixelUnder(windowPosition, m_scale); }
    // The same for a position that the window system gave at another scale
    // than the one these pixels were laid out at: the box pixel these
    // pixels show on the device pixel under it.
    QPoint boxPixelUnder(QPointF windowPosition, double positionScale) const;

    // Whether the box still stands in its window where these pixels were
    // laid out.
    bool placedAs(const QWidget& box) const;

    // Makes the painter draw in whole device pixels counted as above, on the
    // device the box is being painted on: its window or a grab of it.
    void paintInDevicePixels(QPainter& painter) const;

private:
    QPoint m_windowOrigin;
    QPoint m_deviceOrigin;
    double m_scale;
};

} // namespace tintora::ui
