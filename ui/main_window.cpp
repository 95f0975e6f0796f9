#include "ui/main_window.h"

#include "profiling/startup_marks.h"
#include "ui/accessibility/accessible_interfaces.h"
#include "ui/accessibility/announcer.h"
#include "ui/style/application_style.h"
#include "ui/style/colours.h"
#include "ui/binding/control_bindings.h"
#include "ui/platform/frame_extents.h"
#include "ui/layout.h"
#include "ui/widgets/palette_box.h"
#include "ui/widgets/preview_box.h"
#include "ui/binding/qt_text.h"
#include "ui/widgets/text_box_widget.h"
#include "ui/icon/program_icon.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QStyleFactory>
#include <QWindow>

#include <functional>
#include <utility>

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

QString latin1(std::string_view text)
{
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// Runs a step once the window's first exposed frame has been painted and
// sent, then goes: Qt paints an exposed window within the expose event, so a
// call queued there runs after the frame.
class AfterFirstFrame : public QObject {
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

// Given to the constructor: set afterwards, the flags would have Qt take the
// new window through a second parenting.
constexpr Qt::WindowFlags kWindowFlags = Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                         Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                                         Qt::MSWindowsFixedSizeDialogHint;

} // namespace

MainWindow::MainWindow(Form1& form) : QMainWindow(nullptr, kWindowFlags), m_form(form), m_client(new QWidget(this))
{
    setWindowTitle(toQString(m_form.caption()));
    TINTORA_MARK("window shell");
    setWindowIcon(programIcon());
    TINTORA_MARK("icon");

    m_client->setFixedSize(toPixels(kClientArea).size());
    QPalette background = m_client->palette();
    background.setColor(QPalette::Window, colourOf(kWindowBackground, background));
    background = withVisibleBevel(background);
    m_client->setPalette(background);
    m_client->setAutoFillBackground(true);
    setCentralWidget(m_client);

    TINTORA_MARK("client area");

    installAccessibleRoles();
    TINTORA_MARK("accessibility");
    buildControls();
    TINTORA_MARK("widgets");
    drawInLayoutStyle();
    TINTORA_MARK("layout style");
    buildMenus();
    TINTORA_MARK("menus");
    setTabOrder();
    new Announcer(*this); // a child of the window, which deletes it
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_frameQuery.askWindowManager();
    TINTORA_MARK("tab order");
}

void MainWindow::buildControls()
{
    const QFont windowFont = makeFont(kWindowFont);
    const QFont smallFont = makeFont(kSmallFont);
    m_client->setFont(windowFont);

    const auto place = [&, this](const ControlLayout& layout, QWidget* widget) {
        widget->setObjectName(latin1(layout.name));
        widget->setGeometry(toPixels(layout.place));
        widget->setFont(layout.font == FontKind::Small ? smallFont : windowFont);
        if (!layout.accessibleName.empty()) {
            QWidget* reader = widget->focusProxy() ? widget->focusProxy() : widget;
            reader->setAccessibleName(latin1(layout.accessibleName));
        }
        m_controls[layout.name] = widget;
    };
    const auto addLabel = [&](Label& model, const ControlLayout& layout) {
        auto* label = new QLabel(m_client);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(qtAlignment(layout.alignment));
        place(layout, label);
        bindLabel(model, *label);
    };
    const auto addTextBox = [&](TextBox& model, const ControlLayout& layout) {
        auto* box = new TextBoxWidget(model, colourOf(layout.background.value(), m_client->palette()),
                                      qtAlignment(layout.alignment), m_client);
        place(layout, box);
    };
    const auto addScrollBar = [&](ScrollBar& model, const ControlLayout& layout) {
        auto* bar = new QScrollBar(Qt::Vertical, m_client);
        bar->setFocusPolicy(Qt::StrongFocus);
        place(layout, bar);
        bindScrollBar(model, *bar);
    };

    // Created back to front, so that each control lies above those before it.
    addLabel(m_form.Label1, layoutOf("Label1"));
    addLabel(m_form.Label2, layoutOf("Label2"));
    addLabel(m_form.Label3, layoutOf("Label3"));
    addLabel(m_form.Label4, layoutOf("Label4"));

    auto* preview = new PreviewBox(m_form.Picture1, m_client);
    place(layoutOf("Picture1"), preview);

    addTextBox(m_form.Text1, layoutOf("Text1"));
    addTextBox(m_form.Text2, layoutOf("Text2"));
    addTextBox(m_form.Text3, layoutOf("Text3"));
    addTextBox(m_form.Text4, layoutOf("Text4"));
    addTextBox(m_form.Text5, layoutOf("Text5"));
    addTextBox(m_form.Text6, layoutOf("Text6"));

    addScrollBar(m_form.VScroll1, layoutOf("VScroll1"));
    addScrollBar(m_form.VScroll2, layoutOf("VScroll2"));
    addScrollBar(m_form.VScroll3, layoutOf("VScroll3"));

    place(layoutOf("Picture2"), new PaletteBox(m_form.Picture2, m_client));

    auto* button = new QPushButton(m_client);
    button->setAutoDefault(false);
    place(layoutOf("Command1"), button);
    bindButton(m_form.Command1, *button);

    addScrollBar(m_form.VScroll4, layoutOf("VScroll4"));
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
    const auto addMenu = [this](const Menu& menu, std::string_view itemName, const MenuItem& item) {
        QMenu* qtMenu = menuBar()->addMenu(toQString(menu.caption));
        QAction* qtAction = qtMenu->addAction(toQString(item.caption()));
        if (!item.shortcut().empty()) {
            qtAction->setShortcut(QKeySequence(latin1(item.shortcut())));
            qtAction->setShortcutContext(Qt::WindowShortcut);
        }
        connect(qtAction, &QAction::triggered, this, [&item] { item.userClick(); });
        m_actions[itemName] = qtAction;
    };
    addMenu(m_form.onFile, "onExit", m_form.onExit);
    addMenu(m_form.onEdit, "onCopyHex", m_form.onCopyHex);
    addMenu(m_form.onHelp, "onAbout", m_form.onAbout);
}

void MainWindow::setTabOrder()
{
    const auto focusTaker = [this](std::string_view name) {
        QWidget* widget = control(name);
        return widget->focusProxy() ? widget->focusProxy() : widget;
    };
    for (std::size_t i = 0; i + 1 < kTabOrder.size(); ++i) {
        QWidget::setTabOrder(focusTaker(kTabOrder[i]), focusTaker(kTabOrder[i + 1]));
    }
}

void MainWindow::showCentred()
{
    adjustSize(); // the fixed size is known only once the layout has run
    TINTORA_MARK("layout");
    // Placed once before the native window is made, so that it is made in
    // its place, and again once it exists (still unmapped) with the window
    // manager's frame, which can only be asked for then. Without a frame the
    // second placing is where the window stands already and asks the server
    // for nothing.
    centreOnScreen(QMargins());
    static_cast<void>(winId());
    TINTORA_MARK("native window");
    centreOnScreen(m_frameQuery.beforeMapping(*windowHandle()).value_or(QMargins()));
    TINTORA_MARK("frame extents and centring");
    show();
    // Raised and activated once the first frame is painted: asked for
    // before, the activation's requests to the server stand between the
    // window's mapping and its first frame (about 0.35 ms on a bare X
    // server). The first frame is drawn inactive either way.
    new AfterFirstFrame(*windowHandle(), [this] {
        raise();
        activateWindow();
    });
    control("Picture1")->setFocus(Qt::OtherFocusReason);
    TINTORA_MARK("show");
}

void MainWindow::centreOnScreen(const QMargins& frame)
{
    // Worked out in the screen's device pixels, where the window manager's
    // frame is measured; the frame is asked for before the window is mapped,
    // so that the window appears in its place and never jumps.
    const qreal scale = devicePixelRatioF();
    const QSize client = size() * scale;
    const QRect area(screen()->geometry().topLeft() * scale, screen()->geometry().size() * scale);
    const QPoint framePlace(area.x() + (area.width() - client.width() - frame.left() - frame.right()) / 2,
                            area.y() + (area.height() - client.height() - frame.top() - frame.bottom()) / 2);
    const QPoint clientPlace = framePlace + QPoint(frame.left(), frame.top());
    // A window that exists natively is placed by its client area; one not
    // made yet has no frame, so that its place is its client area's too.
    move(QPoint(qRound(clientPlace.x() / scale), qRound(clientPlace.y() / scale)));
}

QWidget* MainWindow::control(std::string_view name) const
{
    const auto found = m_controls.find(name);
    return found == m_controls.end() ? nullptr : found->second;
}

QAction* MainWindow::action(std::string_view itemName) const
{
    const auto found = m_actions.find(itemName);
    return found == m_actions.end() ? nullptr : found->second;
}

} // namespace tintora::ui
