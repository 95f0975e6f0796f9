#pragma once

#include "core/picture_box.h"
#include "core/text_box.h"

namespace tintora::ui {

class PaletteBox;
class PreviewBox;
class TextBoxWidget;

// The bindings of the sunken boxes, which the program's own widgets show
// (widgets/): the text boxes, the preview and the palette. How a binding
// works is told in model_link.h.

void bindTextBox(TextBox& model, TextBoxWidget& widget);
// A picture box without a picture shows its background colour.
void bindPreview(const PictureBox& model, PreviewBox& widget);
// A picture box with a picture shows it and takes the mouse.
void bindPalette(const PictureBox& model, PaletteBox& widget);

} // namespace tintora::ui
