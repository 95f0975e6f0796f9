#include "ui/main_window.h"

#include "ui/accessibility.h"
#include "ui/announcer.h"
#include "ui/colours.h"
#include "ui/control_bindings.h"
#include "ui/layout.h"
#include "ui/palette_box.h"
#include "ui/preview_box.h"
#include "ui/qt_text.h"
#include "ui/text_box_widget.h"
#include "ui/program_icon.h"

#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>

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

} // namespace

MainWindow::MainWindow(Form1& form) : form(form), client(new QWidget(this))
{
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(toQString(form.caption()));
    setWindowIcon(programIcon());

    client->setFixedSize(toPixels(kClientArea).size());
    QPalette background = client->palette();
    background.setColor(QPalette::Window, colourOf(kWindowBackground, background));
    client->setPalette(background);
    client->setAutoFillBackground(true);
    setCentralWidget(client);

    installAccessibleRoles();
    buildControls();
    buildMenus();
    setTabOrder();
    new Announcer(*this); // a child of the window, which deletes it
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

MainWindow::~MainWindow()
{
    forgetObservers();
}

void MainWindow::buildControls()
{
    const QFont windowFont = makeFont(kWindowFont);
    const QFont smallFont = makeFont(kSmallFont);
    client->setFont(windowFont);

    const auto place = [&, this](const ControlLayout& layout, QWidget* widget) {
        widget->setObjectName(latin1(layout.name));
        widget->setGeometry(toPixels(layout.place));
        if (layout.font == FontKind::Small) {
            widget->setFont(smallFont);
        }
        if (!layout.accessibleName.empty()) {
            QWidget* reader = widget->focusProxy() ? widget->focusProxy() : widget;
            reader->setAccessibleName(latin1(layout.accessibleName));
        }
        controls[layout.name] = widget;
    };
    const auto addLabel = [&](Label& model, const ControlLayout& layout) {
        auto* label = new QLabel(client);
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(qtAlignment(layout.alignment));
        place(layout, label);
        bindLabel(model, *label);
    };
    const auto addTextBox = [&](TextBox& model, const ControlLayout& layout) {
        auto* box = new TextBoxWidget(model, colourOf(layout.background.value(), client->palette()), client);
        box->lineEdit()->installEventFilter(this);
        place(layout, box);
    };
    const auto addScrollBar = [&](ScrollBar& model, const ControlLayout& layout) {
        auto* bar = new QScrollBar(Qt::Vertical, client);
        bar->setFocusPolicy(Qt::StrongFocus);
        place(layout, bar);
        bindScrollBar(model, *bar);
    };

    // Created back to front, so that each control lies above those before it.
    addLabel(form.Label1, layoutOf("Label1"));
    addLabel(form.Label2, layoutOf("Label2"));
    addLabel(form.Label3, layoutOf("Label3"));
    addLabel(form.Label4, layoutOf("Label4"));

    auto* preview = new PreviewBox(form.Picture1, client);
    place(layoutOf("Picture1"), preview);

    addTextBox(form.Text1, layoutOf("Text1"));
    addTextBox(form.Text2, layoutOf("Text2"));
    addTextBox(form.Text3, layoutOf("Text3"));
    addTextBox(form.Text4, layoutOf("Text4"));
    addTextBox(form.Text5, layoutOf("Text5"));
    addTextBox(form.Text6, layoutOf("Text6"));

    addScrollBar(form.VScroll1, layoutOf("VScroll1"));
    addScrollBar(form.VScroll2, layoutOf("VScroll2"));
    addScrollBar(form.VScroll3, layoutOf("VScroll3"));

    place(layoutOf("Picture2"), new PaletteBox(form.Picture2, client));

    auto* button = new QPushButton(client);
    button->setAutoDefault(false);
    place(layoutOf("Command1"), button);
    bindButton(form.Command1, *button);

    addScrollBar(form.VScroll4, layoutOf("VScroll4"));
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
        actions[itemName] = qtAction;
    };
    addMenu(form.onFile, "onExit", form.onExit);
    addMenu(form.onEdit, "onCopyHex", form.onCopyHex);
    addMenu(form.onHelp, "onAbout", form.onAbout);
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
    centreOnScreen();
    show();
    raise();
    activateWindow();
    control("Picture1")->setFocus(Qt::OtherFocusReason);
    // A window manager adds its frame only once the window is mapped; centre
    // again on the framed size.
    QTimer::singleShot(0, this, [this] { centreOnScreen(); });
}

void MainWindow::centreOnScreen()
{
    const QRect area = screen()->geometry();
    const QSize outer = frameGeometry().size();
    move(area.x() + (area.width() - outer.width()) / 2, area.y() + (area.height() - outer.height()) / 2);
}

QWidget* MainWindow::control(std::string_view name) const
{
    const auto found = controls.find(name);
    return found == controls.end() ? nullptr : found->second;
}

QAction* MainWindow::action(std::string_view itemName) const
{
    const auto found = actions.find(itemName);
    return found == actions.end() ? nullptr : found->second;
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Ctrl+C in a text box copies the box's selection when there is one;
    // otherwise it is left to the window's Copy Hex.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const auto* edit = qobject_cast<QLineEdit*>(watched);
        if (edit && key->matches(QKeySequence::Copy) && !edit->hasSelectedText()) {
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::forgetObservers()
{
    for (Observable* model : std::initializer_list<Observable*>{
             &form.VScroll1, &form.VScroll2, &form.VScroll3, &form.VScroll4, &form.Text1, &form.Text2, &form.Text3,
             &form.Text4, &form.Text5, &form.Text6, &form.Label1, &form.Label2, &form.Label3, &form.Label4,
             &form.Picture1, &form.Picture2, &form.Command1}) {
        model->setObserver({});
    }
}

} // namespace tintora::ui
