#include "ui/widgets/fixed_size_keeper.h"

#include <QEvent>
#include <QObject>

namespace tintora::ui {

namespace {

class FixedSizeKeeper : public QObject {
public:
    explicit FixedSizeKeeper(QWidget& window) : QObject(&window) { window.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Resize) {
            auto* window = static_cast<QWidget*>(watched);
            const QSize fixed = window->minimumSize();
            if (fixed == window->maximumSize() && window->size() != fixed) {
                window->resize(fixed);
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

void keepFixedSize(QWidget& window)
{
    new FixedSizeKeeper(window); // the window's child, which goes with it
}

} // namespace tintora::ui
