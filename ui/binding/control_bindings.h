#pragma once

#include "core/command_button.h"
#include "core/label.h"
#include "core/scroll_bar.h"

class QLabel;
class QPushButton;
class QScrollBar;

namespace tintora::ui {

// Each binding shows what the model sets on its widget at once, and turns
// what the user does to the widget into the model's user events. Nothing the
// model sets comes back to it as a user event. The binding lives as long as
// the widget (see ModelLink).

void bindScrollBar(ScrollBar& model, QScrollBar& widget);
void bindLabel(Label& model, QLabel& widget);
void bindButton(CommandButton& model, QPushButton& widget);

} // namespace tintora::ui
