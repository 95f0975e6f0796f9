#pragma once

#include "core/command_button.h"
#include "core/label.h"
#include "core/menu.h"
#include "core/picture_box.h"
#include "core/scroll_bar.h"
#include "core/text_box.h"

class QAction;
class QLabel;
class QPushButton;
class QScrollBar;

namespace tintora::ui {

class PaletteBox;
class PreviewBox;
class TextBoxWidget;

// How the model and the widgets meet, for every kind of control: each
// binding shows what the model holds on its widget, and again at once
// whenever the program sets something on the model control (ModelLink); and
// it turns what the user does to the widget into the model's user events.
// Nothing the model sets comes back to it as a user event, and no binding
// decides anything. A binding lives as long as its widget.

void bindScrollBar(ScrollBar& model, QScrollBar& widget);
void bindLabel(const Label& model, QLabel& widget);
void bindButton(CommandButton& model, QPushButton& widget);
void bindTextBox(TextBox& model, TextBoxWidget& widget);
// A picture box without a picture shows its background colour.
void bindPreview(const PictureBox& model, PreviewBox& widget);
// A picture box with a picture shows it and takes the mouse.
void bindPalette(const PictureBox& model, PaletteBox& widget);
// A menu item's caption and shortcut never change.
void bindMenuItem(const MenuItem& model, QAction& action);

} // namespace tintora::ui
