#pragma once

namespace tintora::ui {

// Installs the window's own accessible interfaces: the picture boxes are
// graphics for assistive technology, the preview described by its colour
// (PreviewAccessible), and the text boxes' line edits take
// TextBoxAccessible (a Qt 6.4 workaround); every other control keeps the
// interface Qt gives its kind. Safe to call more than once.
void installAccessibleInterfaces();

} // namespace tintora::ui
