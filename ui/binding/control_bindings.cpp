#include "ui/binding/control_bindings.h"

#include "ui/binding/model_link.h"
#include "ui/binding/qt_text.h"

#include <QAction>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalBlocker>

namespace tintora::ui {

namespace {

void showVisibility(QWidget& widget, bool visible)
{
    if (widget.isHidden() == visible) {
        widget.setVisible(visible);
    }
}

void showScrollBar(const ScrollBar& model, QScrollBar& widget)
{
    // The model's own setting is no user's: the widget tells nobody of it.
    const QSignalBlocker quiet(widget);
    widget.setValue(model.value());
    showVisibility(widget, model.visible());
}

} // namespace

void bindScrollBar(ScrollBar& model, QScrollBar& widget)
{
    widget.setRange(model.range().minimum, model.range().maximum);
    widget.setPageStep(model.largeStep());
    showScrollBar(model, widget);

    // An arrow or track click, an arrow or page key, Home or End: the user
    // acted, so Change is raised with the position the action reached, also
    // at an end of the range where the value cannot move. Qt stores that
    // position as the value right after this signal, and the valueChanged
    // that follows is then the model's own value and no second Change.
    QObject::connect(&widget, &QScrollBar::actionTriggered, &widget, [&model, &widget](int action) {
        if (action != QAbstractSlider::SliderMove && action != QAbstractSlider::SliderNoAction) {
            model.userChange(static_cast<int16_t>(widget.sliderPosition()));
        }
    });
    // Any other new value the widget reports (a thumb drag, the mouse wheel)
    // is the user's, unless the model already holds it: an action above that
    // has already raised its Change.
    QObject::connect(&widget, &QScrollBar::valueChanged, &widget, [&model, &widget](int value) {
        if (value == model.value()) {
            return;
        }
        if (widget.isSliderDown()) {
            model.userScroll(static_cast<int16_t>(value));
        } else {
            model.userChange(static_cast<int16_t>(value));
        }
    });
    QObject::connect(&widget, &QScrollBar::sliderReleased, &widget,
                     [&model, &widget] { model.userChange(static_cast<int16_t>(widget.value())); });
    new ModelLink(model, widget, [&model, &widget] { showScrollBar(model, widget); });
}

void bindLabel(const Label& model, QLabel& widget)
{
    const auto show = [&model, &widget] {
        widget.setText(toQString(model.caption()));
        showVisibility(widget, model.visible());
    };
    show();
    new ModelLink(model, widget, show);
}

void bindButton(CommandButton& model, QPushButton& widget)
{
    const auto show = [&model, &widget] { widget.setText(toQString(model.caption())); };
    show();
    QObject::connect(&widget, &QPushButton::clicked, &widget, [&model] { model.userClick(); });
    new ModelLink(model, widget, show);
}

void bindMenuItem(const MenuItem& model, QAction& action)
{
    action.setText(toQString(model.caption()));
    if (!model.shortcut().empty()) {
        action.setShortcut(QKeySequence(latin1ToQString(model.shortcut())));
        action.setShortcutContext(Qt::WindowShortcut);
    }
    QObject::connect(&action, &QAction::triggered, &action, [&model] { model.userClick(); });
}

} // namespace tintora::ui
