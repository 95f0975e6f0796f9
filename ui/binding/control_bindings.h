#pragma once

#include "core/command_button.h"
#include "core/label.h"
#include "core/menu.h"
#include "core/scroll_bar.h"

class QAction;
class QLabel;
class QPushButton;
class QScrollBar;

namespace tintora::ui {

// The bindings of the controls that Qt's own widgets show: the bars, the
// captions, the button and the menu items. How a binding works, and the road
// of one press through it, is told in model_link.h; the box bindings are in
// box_bindings.h.

void bindScrollBar(ScrollBar& model, QScrollBar& widget);
void bindLabel(const Label& model, QLabel& widget);
void bindButton(CommandButton& model, QPushButton& widget);
// A menu item's caption and shortcut never change.
void bindMenuItem(const MenuItem& model, QAction& action);

} // namespace tintora::ui
