#include "ui/widgets/ratio_follower.h"

#include "ui/widgets/backing_store_ratio.h"

#include <utility>

#include <QEvent>
#include <QObject>
#include <QScreen>
#include <QWindow>

namespace tintora::ui {

namespace {

class RatioFollower : public QObject {
public:
    RatioFollower(QWidget& window, std::function<void()> resizeNative)
        : QObject(&window),
          m_window(window),
          m_handle(*window.windowHandle()),
          m_resizeNative(std::move(resizeNative)),
          m_ratio(m_handle.devicePixelRatio())
    {
        m_window.installEventFilter(this);
        m_handle.installEventFilter(this);
        connect(&m_handle, &QWindow::screenChanged, this, [this](QScreen* screen) {
            watchScreen(screen);
            follow();
        });
        watchScreen(m_handle.screen());
    }

protected:
    // QEvent::DevicePixelRatioChange, which Qt sends from 6.6: named by its
    // number, so that a build against an older Qt follows it too where the
    // Qt it runs on sends it (Debian 12's package on Debian 13).
    static constexpr auto kDevicePixelRatioChange = static_cast<QEvent::Type>(222);

    bool eventFilter(QObject* /*watched*/, QEvent* event) override
    {
        if (event->type() == kDevicePixelRatioChange) {
            follow();
            return false;
        }
        switch (event->type()) {
        case QEvent::ScreenChangeInternal:
        case QEvent::Resize:
        case QEvent::Show:
            follow();
            break;
        case QEvent::Expose:
            follow();
            if (m_resizing) {
                // The native window has its new size: whatever it shows of
                // a paint flushed before is drawn again.
                m_resizing = false;
                updateAll();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    void watchScreen(QScreen* screen)
    {
        disconnect(m_screenChanges);
        disconnect(m_geometryChanges);
        if (screen) {
            m_screenChanges = connect(screen, &QScreen::logicalDotsPerInchChanged, this, &RatioFollower::follow);
            m_geometryChanges = connect(screen, &QScreen::geometryChanged, this, &RatioFollower::follow);
        }
    }

    void follow()
    {
        const qreal ratio = m_handle.devicePixelRatio();
        if (ratio == m_ratio) {
            return;
        }
        m_ratio = ratio;
        m_resizeNative();
        resizeBackingStoreToRatio(m_window);
        m_resizing = true;
        updateAll();
    }

    void updateAll()
    {
        // An update of a widget leaves out its opaque children (the boxes
        // that paint their whole place): each is asked for its own.
        m_window.update();
        for (QWidget* widget : m_window.findChildren<QWidget*>()) {
            widget->update();
        }
    }

    QWidget& m_window;
    QWindow& m_handle;
    std::function<void()> m_resizeNative;
    qreal m_ratio;
    bool m_resizing = false;
    QMetaObject::Connection m_screenChanges;
    QMetaObject::Connection m_geometryChanges;
};

} // namespace

void followDevicePixelRatio(QWidget& window, std::function<void()> resizeNative)
{
    new RatioFollower(window, std::move(resizeNative)); // the window's child, which goes with it
}

} // namespace tintora::ui
