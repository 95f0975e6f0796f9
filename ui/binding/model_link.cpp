#include "ui/binding/model_link.h"

#include <utility>

namespace tintora::ui {

ModelLink::ModelLink(Observable& model, QObject& owner, std::function<void()> show) : QObject(&owner), m_model(model)
{
    m_model.setObserver(std::move(show));
}

ModelLink::~ModelLink()
{
    m_model.setObserver({});
}

} // namespace tintora::ui
