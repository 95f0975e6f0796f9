#include "ui/live_status.h"

#include <utility>

#include <QPointer>
#include <QWidget>
#include <QWindow>

namespace tintora::ui {

// One object of the status line, with no widget behind it: the bar, whose
// parent is the window, or the notice inside it.
class StatusPiece : public QAccessibleInterface {
public:
    StatusPiece(QAccessible::Role role, QWidget& window, StatusPiece* container)
        : kind(role), host(&window), container(container)
    {
    }

    void setContent(StatusPiece* piece) { content = piece; }
    void setName(const QString& text) { name = text; }

    bool isValid() const override { return !host.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return host ? host->windowHandle() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        if (container) {
            return container;
        }
        return host ? QAccessible::queryAccessibleInterface(host.data()) : nullptr;
    }
    QAccessibleInterface* child(int index) const override { return index == 0 ? content : nullptr; }
    int childCount() const override { return content ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child == content ? 0 : -1;
    }
    QString text(QAccessible::Text type) const override { return type == QAccessible::Name ? name : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return kind; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

private:
    QAccessible::Role kind;
    QPointer<QWidget> host;
    StatusPiece* container;
    StatusPiece* content = nullptr;
    QString name;
};

LiveStatus::LiveStatus(QWidget& window, EventSink sink)
    : send(sink ? std::move(sink) : [](QAccessibleEvent& event) { QAccessible::updateAccessibility(&event); }),
      bar(new StatusPiece(QAccessible::StatusBar, window, nullptr)),
      message(new StatusPiece(QAccessible::Notification, window, bar))
{
    bar->setContent(message);
    // Registered, the pieces belong to Qt's accessibility registry until
    // they are deleted through it.
    barId = QAccessible::registerAccessibleInterface(bar);
    noticeId = QAccessible::registerAccessibleInterface(message);
}

LiveStatus::~LiveStatus()
{
    QAccessible::deleteAccessibleInterface(noticeId);
    QAccessible::deleteAccessibleInterface(barId);
}

void LiveStatus::announce(const QString& text)
{
    message->setName(text);
    // The name change makes a reader drop the name it may hold; showing the
    // notice is what it speaks. A reader presents a notification shown in a
    // status bar by its name alone, without calling it a notification.
    QAccessibleEvent renamed(message, QAccessible::NameChanged);
    send(renamed);
    QAccessibleEvent shown(message, QAccessible::ObjectShow);
    send(shown);
}

QAccessibleInterface* LiveStatus::statusBar() const
{
    return bar;
}

QAccessibleInterface* LiveStatus::notice() const
{
    return message;
}

} // namespace tintora::ui
