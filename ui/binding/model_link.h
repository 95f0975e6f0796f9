#pragma once

#include "core/observable.h"

#include <functional>

#include <QObject>

namespace tintora::ui {

// How the model and the widgets meet: every widget that shows a control of
// the model owns one link, made with the widget and destroyed with it. While
// it lives the link hears the model control, so a widget that is gone never
// hears of the model again, and no list of controls has to be kept to tear
// the bindings down.
class ModelLink : public QObject {
    Q_OBJECT

public:
    // `show` runs each time the program sets something on the model control.
    ModelLink(const Observable& model, QObject& owner, std::function<void()> show);

private:
    Observable::Subscription m_heard;
};

} // namespace tintora::ui
