#include "ui/main_window.h"

#include "profiling/startup_marks.h"
#include "ui/binding/box_bindings.h"
#include "ui/binding/control_bindings.h"
#include "ui/binding/qt_text.h"
#include "ui/icon/program_icon.h"
#include "ui/screen_reader/accessible_interfaces.h"
#include "ui/screen_reader/announcer.h"
#include "ui/style/application_style.h"
#include "ui/style/colours.h"
#include "ui/widgets/fixed_size_keeper.h"
#include "ui/widgets/palette_box.h"
#include "ui/widgets/preview_box.h"
#include "ui/widgets/ratio_follower.h"
#include "ui/widgets/text_box_widget.h"
#include "ui/x11/late_frame_centring.h"
#include "ui/x11/window_centring.h"

#include <functional>
#include <optional>
#include <utility>

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QWindow>

namespace tintora::ui {

namespace {

QFont makeFont(FontLook look)
{
    QFont font(QStringLiteral("Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(look.pointSize);
    font.setWeight(look.bold ? QFont::Bold : QFont::Normal);
    return font;
}

// The widget that takes a control's focus, and so the one a reader reads: a
// text box's line edit, or the control itself.
QWidget* focusTaker(QWidget* widget)
{
    return widget->focusProxy() ? widget->focusProxy() : widget;
}

Qt::Alignment qtAlignment(TextAlignment alignment)
{
    switch (alignment) {
    case TextAlignment::Left:
        return Qt::AlignLeft | Qt::AlignTop;
    case TextAlignment::Right:
        return Qt::AlignRight | Qt::AlignTop;
    case TextAlignment::Centre:
    case TextAlignment::None:
        break;
    }
    return Qt::AlignHCenter | Qt::AlignTop;
}

// Runs a step once the window's first exposed frame has been painted and
// sent, then goes: Qt paints an exposed window within the expose event, so a
// call queued there runs after the frame.
class AfterFirstFrame : public QObject {
    Q_OBJECT

public:
    AfterFirstFrame(QWindow& window, std::function<void()> step) : QObject(&window), m_step(std::move(step))
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed()) {
            watched->removeEventFilter(this);
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_step();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_step;
};

// Given to the constructor: set afterwards, the flags would have Qt take the
// new window through a second parenting.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                                         Qt::MSWindowsFixedSizeDialogHint;

// One widget for each kind of model control, made and bound.
QWidget* boundWidget(ScrollBar& model, const ControlLayout& /*layout*/, QWidget& parent)
{
    auto* bar = new QScrollBar(Qt::Vertical, &parent);
    bar->setFocusPolicy(Qt::StrongFocus);
    bindScrollBar(model, *bar);
    return bar;
}

QWidget* boundWidget(TextBox& model, const ControlLayout& layout, QWidget& parent)
{
    auto* box = new TextBoxWidget(colourOf(layout.background.value(), parent.palette()), qtAlignment(layout.alignment),
                                  &parent);
    bindTextBox(model, *box);
    return box;
}

QWidget* boundWidget(Label& model, const ControlLayout& layout, QWidget& parent)
{
    auto* label = new QLabel(&parent);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(qtAlignment(layout.alignment));
    bindLabel(model, *label);
    return label;
}

QWidget* boundWidget(PictureBox& model, const ControlLayout& /*layout*/, QWidget& parent)
{
    if (model.picture()) {
        auto* palette = new PaletteBox(&parent);
        bindPalette(model, *palette);
        return palette;
    }
    auto* preview = new PreviewBox(&parent);
    bindPreview(model, *preview);
    return preview;
}

QWidget* boundWidget(CommandButton& model, const ControlLayout& /*layout*/, QWidget& parent)
{
    auto* button = new QPushButton(&parent);
    button->setAutoDefault(false);
    bindButton(model, *button);
    return button;
}

} // namespace

MainWindow::MainWindow(Form1& form) : QMainWindow(nullptr, kWindowFlags), m_form(form), m_client(new QWidget(this))
{
    setWindowTitle(toQString(m_form.caption()));
    TINTORA_MARK("window shell");
    setWindowIcon(programIcon());
    TINTORA_MARK("icon");
    buildClientArea();
    TINTORA_MARK("client area");
    installAccessibleInterfaces();
    TINTORA_MARK("accessibility");
    buildControls();
    TINTORA_MARK("widgets");
    drawInLayoutStyle();
    TINTORA_MARK("layout style");
    buildMenus();
    TINTORA_MARK("menus");
    setTabOrder();
    new Announcer(*this, m_form,
                  {control(&Form1::VScroll1), control(&Form1::VScroll2), control(&Form1::VScroll3)},
                  *control(&Form1::Command1));
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    keepFixedSize(*this);
    m_windowManager.askWindowManager();
    TINTORA_MARK("tab order");
}

void MainWindow::buildClientArea()
{
    m_client->setFixedSize(toPixels(kClientArea).size());
    QPalette background = m_client->palette();
    background.setColor(QPalette::Window, colourOf(kWindowBackground, background));
    m_client->setPalette(withVisibleBevel(background));
    m_client->setAutoFillBackground(true);
    setCentralWidget(m_client);
}

void MainWindow::buildControls()
{
    m_client->setFont(makeFont(kWindowFont));
    // Made back to front, so that each control lies above those before it.
    for (auto layout = kControlLayouts.rbegin(); layout != kControlLayouts.rend(); ++layout) {
        m_controls[indexOf(layout->control)] = buildControl(*layout);
    }
}

QWidget* MainWindow::buildControl(const ControlLayout& layout)
{
    QWidget* widget =
        std::visit([this, &layout](auto member) { return boundWidget(m_form.*member, layout, *m_client); }, layout.control);
    widget->setObjectName(latin1ToQString(layout.name));
    widget->setGeometry(toPixels(layout.place));
    widget->setFont(makeFont(layout.font == FontKind::Small ? kSmallFont : kWindowFont));
    if (!layout.accessibleName.empty()) {
        focusTaker(widget)->setAccessibleName(latin1ToQString(layout.accessibleName));
    }
    return widget;
}

void MainWindow::drawInLayoutStyle()
{
    // Qt's own Fusion style draws the client area whatever style the desktop
    // sets: another may draw thin flat edges, bars without arrows or text
    // margins wider than the fixed boxes. The desktop's colours stay. Where
    // the desktop's style is Fusion already, the widgets keep it: a second
    // instance would draw the same and only cost start-up time.
    if (drawingStyleName(*QApplication::style()) == QLatin1String("fusion")) {
        return;
    }
    m_layoutStyle = QStyleFactory::create(QStringLiteral("Fusion"));
    m_layoutStyle->setParent(this);
    m_client->setStyle(m_layoutStyle);
    for (QWidget* widget : m_client->findChildren<QWidget*>()) {
        widget->setStyle(m_layoutStyle);
    }
}

void MainWindow::buildMenus()
{
    for (std::size_t i = 0; i < kMenus.size(); ++i) {
        QMenu* menu = menuBar()->addMenu(toQString((m_form.*kMenus[i].menu).caption));
        m_actions[i] = menu->addAction(QString());
        bindMenuItem(m_form.*kMenus[i].item, *m_actions[i]);
    }
}

void MainWindow::setTabOrder()
{
    for (std::size_t i = 0; i + 1 < kTabOrder.size(); ++i) {
        QWidget::setTabOrder(focusTaker(control(kTabOrder[i])), focusTaker(control(kTabOrder[i + 1])));
    }
}

QAction* MainWindow::action(MenuItem Form1::*item) const
{
    for (std::size_t i = 0; i < kMenus.size(); ++i) {
        if (kMenus[i].item == item) {
            return m_actions[i];
        }
    }
    return nullptr;
}

void MainWindow::showCentred()
{
    layOut();
    TINTORA_MARK("layout");
    placeCentred();
    showActive();
    TINTORA_MARK("show");
}

void MainWindow::layOut()
{
    adjustSize(); // the fixed size is known only once the layout has run
}

void MainWindow::placeCentred()
{
    // Centred by its client area before the native window is made, so that
    // it is made in its place; where a window manager runs, centred again
    // with its frame once the manager has framed it, by the same arithmetic.
    // The manager's answer is never waited for: it arrives as an event.
    const qreal scale = devicePixelRatioF();
    const DevicePoint place = centredClientPlace(
        {screenInDevicePixels(*this),
         qRound(width() * scale),
         qRound(height() * scale),
         std::nullopt,
         scale,
         PlacementRule::Exact});
    move(QPoint(qRound(place.x / scale), qRound(place.y / scale)));
    static_cast<void>(winId());
    followDevicePixelRatio(*this, [this] { resizeAtNewRatio(); });
    TINTORA_MARK("native window");
    m_framingManager = m_windowManager.framingManager();
    if (m_framingManager) {
        LateFrameCentring::watch(*this, *m_framingManager);
    }
    TINTORA_MARK("frame extents and centring");
}

void MainWindow::resizeAtNewRatio()
{
    // The size in the window's own pixels is what Qt holds already: asked
    // again, it reaches the native window at the new ratio. Qt asks for it
    // at the window's place in its own pixels, which at the new ratio may
    // lie beside the device pixel where it stood; on X11 the window is put
    // back there, so that it keeps its place.
    const std::optional<DevicePoint> place = clientPlaceOnServer(*this);
    windowHandle()->resize(size());
    if (place) {
        moveClientTo(*this, *place, m_framingManager);
    }
}

void MainWindow::showActive()
{
    show();
    // Raised and activated once the first frame is painted: asked for
    // before, the activation's requests to the server would stand between
    // the window's mapping and its first frame. The first frame is drawn
    // inactive either way.
    new AfterFirstFrame(*windowHandle(), [this] {
        raise();
        activateWindow();
    });
    control(&Form1::Picture1)->setFocus(Qt::OtherFocusReason);
}

} // namespace tintora::ui

#include "main_window.moc"
