#pragma once

class QWidget;

namespace tintora::ui {

// backing_store_ratio (ui/qt_faults/qt_faults.json): Qt 6.4 (6.4.2) sizes
// a window's backing store again for a new device
// pixel ratio only where it was drawing at a ratio other than 1 already: a
// window going from 1 to 1.5 (XSETTINGS Xft/DPI 96 to 144) keeps its image of
// the old device size, and everything drawn at the new ratio beyond it is
// cut off, leaving the rest of the grown window unpainted. This sizes it
// again at the window's ratio. Qt 6.8 (6.8.2) sizes it itself, so on the
// Qt the program runs on from 6.8 this does nothing.
void resizeBackingStoreToRatio(QWidget& window);

} // namespace tintora::ui
