#include "ui/binding/model_link.h"

#include <utility>

namespace tintora::ui {

ModelLink::ModelLink(const Observable& model, QObject& owner, std::function<void()> show)
    : QObject(&owner), m_heard(model.observe(std::move(show)))
{
}

} // namespace tintora::ui
