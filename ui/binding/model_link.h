#pragma once

#include "core/observable.h"

#include <functional>

#include <QObject>

namespace tintora::ui {

// How the model and the widgets meet. For every kind of control a bind
// function (control_bindings.h, box_bindings.h) shows what the model control
// holds on its widget, and turns what the user does to the widget into the
// control's user events (`userChange`, `userMouseDown`, `userClick`, ...).
// The model's handlers then set controls, and each setting is heard through
// the control's observers by the ModelLink of the widget that shows it,
// which shows it at once. Nothing the model sets comes back to it as a user
// event, no binding decides anything, and a binding lives as long as its
// widget. The README's map tells the whole road of one press and of one
// Copy Hex.
//
// Every widget that shows a control owns one link, made with the widget and
// destroyed with it. While it lives the link hears the model control, so a
// widget that is gone never hears of the model again, and no list of
// controls has to be kept to tear the bindings down.
class ModelLink : public QObject {
    Q_OBJECT

public:
    // `show` runs each time the program sets something on the model control.
    ModelLink(const Observable& model, QObject& owner, std::function<void()> show);

private:
    Observable::Subscription m_heard;
};

} // namespace tintora::ui
