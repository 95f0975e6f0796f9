#include "ui/binding/control_bindings.h"

#include "ui/binding/model_link.h"
#include "ui/binding/qt_text.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollBar>

namespace tintora::ui {

namespace {

void showVisibility(QWidget& widget, bool visible)
{
    if (widget.isHidden() == visible) {
        widget.setVisible(visible);
    }
}

} // namespace

void bindScrollBar(ScrollBar& model, QScrollBar& widget)
{
    widget.setRange(model.range().minimum, model.range().maximum);
    widget.setPageStep(model.largeStep());
    widget.setValue(model.value());
    widget.setVisible(model.visible());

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
    // is the user's, unless the model already holds it: the model's own
    // setting, or an action above that has already raised its Change.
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
    // The widget's signals stay on while the program sets its value, so that
    // the rest of the window (the announcer) hears every value shown; the
    // value handler above knows the model's own value and lets it pass.
    new ModelLink(model, widget, [&model, &widget] {
        widget.setValue(model.value());
        showVisibility(widget, model.visible());
    });
}

void bindLabel(Label& model, QLabel& widget)
{
    widget.setText(toQString(model.caption()));
    widget.setVisible(model.visible());
    new ModelLink(model, widget, [&model, &widget] {
        widget.setText(toQString(model.caption()));
        showVisibility(widget, model.visible());
    });
}

void bindButton(CommandButton& model, QPushButton& widget)
{
    widget.setText(toQString(model.caption()));
    QObject::connect(&widget, &QPushButton::clicked, &widget, [&model] { model.userClick(); });
    new ModelLink(model, widget, [&model, &widget] { widget.setText(toQString(model.caption())); });
}

} // namespace tintora::ui
