#pragma once

#include "core/observable.h"

#include <functional>

#include <QObject>

namespace tintora::ui {

// How the model and the widgets meet: every widget that shows a control of
// the model owns one link, made with the widget and destroyed with it. The
// link is the model control's observer while it lives, so a widget that is
// gone never hears of the model again, and no list of controls has to be
// kept to tear the bindings down.
class ModelLink : public QObject {
public:
    // `show` runs each time the program sets something on the model control.
    ModelLink(Observable& model, QObject& owner, std::function<void()> show);
    ~ModelLink() override;

    ModelLink(const ModelLink&) = delete;
    ModelLink& operator=(const ModelLink&) = delete;

private:
    Observable& m_model;
};

} // namespace tintora::ui
