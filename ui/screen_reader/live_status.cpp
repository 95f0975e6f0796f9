#include "ui/screen_reader/live_status.h"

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
        : m_kind(role), m_host(&window), m_container(container)
    {
    }

    void setContent(StatusPiece* piece) { m_content = piece; }
    void setName(const QString& text) { m_name = text; }

    bool isValid() const override { return !m_host.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return m_host ? m_host->windowHandle() : nullptr; }
    QList<QPair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override
    {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override
    {
        if (m_container) {
            return m_container;
        }
        return m_host ? QAccessible::queryAccessibleInterface(m_host.data()) : nullptr;
    }
    QAccessibleInterface* child(int index) const override { return index == 0 ? m_content : nullptr; }
    int childCount() const override { return m_content ? 1 : 0; }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        return child && child == m_content ? 0 : -1;
    }
    QString text(QAccessible::Text type) const override { return type == QAccessible::Name ? m_name : QString(); }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override { return m_kind; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }

private:
    QAccessible::Role m_kind;
    QPointer<QWidget> m_host;
    StatusPiece* m_container;
    StatusPiece* m_content = nullptr;
    QString m_name;
};

LiveStatus::LiveStatus(QWidget& window, AccessibleEventSink send)
    : m_send(std::move(send)),
      m_bar(new StatusPiece(QAccessible::StatusBar, window, nullptr)),
      m_notice(new StatusPiece(QAccessible::Notification, window, m_bar))
{
    m_bar->setContent(m_notice);
    // Registered, the pieces belong to Qt's accessibility registry until
    // they are deleted through it.
    m_barId = QAccessible::registerAccessibleInterface(m_bar);
    m_noticeId = QAccessible::registerAccessibleInterface(m_notice);
}

LiveStatus::~LiveStatus()
{
    QAccessible::deleteAccessibleInterface(m_noticeId);
    QAccessible::deleteAccessibleInterface(m_barId);
}

void LiveStatus::announce(const QString& text)
{
    m_notice->setName(text);
    // The name change makes a reader drop the name it may hold; showing the
    // notice is what it speaks. A reader presents a notification shown in a
    // status bar by its name alone, without calling it a notification.
    QAccessibleEvent renamed(m_notice, QAccessible::NameChanged);
    m_send(renamed);
    QAccessibleEvent shown(m_notice, QAccessible::ObjectShow);
    m_send(shown);
}

} // namespace tintora::ui
