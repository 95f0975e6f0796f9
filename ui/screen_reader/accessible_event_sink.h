#pragma once

#include <functional>

#include <QAccessible>

namespace tintora::ui {

// Where the screen-reader parts send their accessibility events: Qt's
// accessibility, unless a test listens instead.
using AccessibleEventSink = std::function<void(QAccessibleEvent&)>;

} // namespace tintora::ui
