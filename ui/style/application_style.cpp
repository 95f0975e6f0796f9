#include "ui/style/application_style.h"

#include "ui/qt_faults/qt_fault_index.h"

#include <optional>

#include <QApplication>
#include <QIconEngine>
#include <QPointer>
#include <QWidget>

namespace tintora::ui {

namespace {

// A standard icon that asks its style for the pictures on first use, since
// QMenuBar reads its overflow button's icon while it is built, before
// anything is shown (menu_bar_icon in ui/qt_faults/qt_faults.json). It
// keeps what the style gives and answers every question from that.
class DeferredIconEngine : public QIconEngine {
public:
    DeferredIconEngine(const QStyle& style, QStyle::StandardPixmap icon, const QWidget* widget)
        // QPointer holds no pointer to const; both are only read.
        : m_style(const_cast<QStyle*>(&style)), m_icon(icon), m_widget(const_cast<QWidget*>(widget))
    {
    }

    // The engine is asked in device pixels; the icon it forwards to is
    // asked with an explicit ratio of 1, so that the toolkit scales nothing
    // twice.
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        return loaded().pixmap(size, 1.0, mode, state);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override
    {
        // icon_engine_size (ui/qt_faults/qt_faults.json): before 6.8,
        // QIcon::pixmap(size, ratio) passes the size in device pixels; 6.8
        // passes the size it was asked for. Asked of the Qt the program runs
        // on, which may be newer than the one it was built against.
        if (runningQtHas(qt_faults::kIconEngineSize)) {
            return loaded().pixmap((QSizeF(size) / scale).toSize(), scale, mode, state);
        }
        return loaded().pixmap(size, scale, mode, state);
    }
    QSize actualSize(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        // The size of the picture it would draw, which is what an icon
        // engine means by its actual size.
        return loaded().isNull() ? QSize() : loaded().pixmap(size, 1.0, mode, state).size();
    }
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return loaded().availableSizes(mode, state);
    }
    void addPixmap(const QPixmap& pixmap, QIcon::Mode mode, QIcon::State state) override
    {
        loaded();
        m_loaded->addPixmap(pixmap, mode, state);
    }
    void addFile(const QString& fileName, const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        loaded();
        m_loaded->addFile(fileName, size, mode, state);
    }
    bool isNull() override { return loaded().isNull(); }
    QString iconName() override { return loaded().name(); }
    QString key() const override { return QStringLiteral("tintora-deferred-standard-icon"); }
    QIconEngine* clone() const override { return new DeferredIconEngine(*this); }

private:
    const QIcon& loaded()
    {
        if (!m_loaded) {
            m_loaded = m_style ? m_style->standardIcon(m_icon, nullptr, m_widget) : QIcon();
        }
        return *m_loaded;
    }

    QPointer<QStyle> m_style;
    QStyle::StandardPixmap m_icon;
    QPointer<QWidget> m_widget;
    std::optional<QIcon> m_loaded;
};

} // namespace

ApplicationStyle::ApplicationStyle(QStyle* base) : QProxyStyle(base) {}

QIcon ApplicationStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const
{
    // An option is the caller's and lives no longer than this call.
    if (option) {
        return QProxyStyle::standardIcon(icon, option, widget);
    }
    return QIcon(new DeferredIconEngine(*baseStyle(), icon, widget));
}

void installApplicationStyle()
{
    QApplication::setStyle(new ApplicationStyle);
}

QString drawingStyleName(const QStyle& style)
{
    const QStyle* drawing = &style;
    while (const auto* proxy = qobject_cast<const QProxyStyle*>(drawing)) {
        drawing = proxy->baseStyle();
    }
    return drawing->name();
}

} // namespace tintora::ui
