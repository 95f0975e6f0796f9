#include "ui/scaling/box_device_pixels.h"

#include "ui/scaling/device_grid.h"

#include <cmath>

#include <QWidget>

namespace tintora::ui {

BoxDevicePixels::BoxDevicePixels(const QWidget& box)
    : m_windowOrigin(box.mapTo(box.window(), QPoint(0, 0))), m_scale(box.devicePixelRatioF())
{
    m_deviceOrigin = QPoint(deviceEdge(m_windowOrigin.x(), m_scale), deviceEdge(m_windowOrigin.y(), m_scale));
}

QRect BoxDevicePixels::deviceRect(const QRect& boxPixels) const
{
    const QPoint topLeft = m_windowOrigin + boxPixels.topLeft();
    const QPoint end = topLeft + QPoint(boxPixels.width(), boxPixels.height());
    return QRect(QPoint(deviceEdge(topLeft.x(), m_scale), deviceEdge(topLeft.y(), m_scale)) - m_deviceOrigin,
                 QPoint(deviceEdge(end.x(), m_scale) - 1, deviceEdge(end.y(), m_scale) - 1) - m_deviceOrigin);
}

int32_t BoxDevicePixels::boxColumnAt(int32_t deviceColumn) const
{
    return windowPixelAt(m_deviceOrigin.x() + deviceColumn, m_scale) - m_windowOrigin.x();
}

int32_t BoxDevicePixels::boxRowAt(int32_t deviceRow) const
{
    return windowPixelAt(m_deviceOrigin.y() + deviceRow, m_scale) - m_windowOrigin.y();
}

QPoint BoxDevicePixels::boxPixelUnder(QPointF windowPosition, double positionScale) const
{
    return QPoint(boxColumnAt(devicePixelAt(windowPosition.x(), positionScale) - m_deviceOrigin.x()),
                  boxRowAt(devicePixelAt(windowPosition.y(), positionScale) - m_deviceOrigin.y()));
}

bool BoxDevicePixels::placedAs(const QWidget& box) const
{
    return box.mapTo(box.window(), QPoint(0, 0)) == m_windowOrigin;
}

void BoxDevicePixels::paintInDevicePixels(QPainter& painter) const
{
    // The painter maps the box's pixel 0 to a device position that is
    // fractional wherever the box's place times the scale is; the box's
    // first device pixel is where that rounds to, as in deviceEdge.
    const QTransform toDevice = painter.deviceTransform();
    const double deviceScale = toDevice.m11();
    const double shiftX = std::floor(toDevice.dx() + 0.5) - toDevice.dx();
    const double shiftY = std::floor(toDevice.dy() + 0.5) - toDevice.dy();
    painter.setWorldTransform(
        QTransform(1.0 / deviceScale, 0.0, 0.0, 1.0 / deviceScale, shiftX / deviceScale, shiftY / deviceScale));
}

} // namespace tintora::ui
