#pragma once

namespace tintora::ui {

// The atspi_guard (ui/qt_faults/qt_faults.json). Qt's AT-SPI bridge, 6.4.2
// to 6.8.2 at least, acts on whatever reaches its object on the
// accessibility bus: it reads arguments that a call lacks (and crashes),
// takes Properties.GetAll and a method named like a property for a Get,
// grows an inserted text to any length the caller names, asks every offset
// of a range however far apart its ends are, cannot marshal
// GetBoundedRanges' answer and never answers Properties.Set of the
// application's Id; and after the accessibility bus restarts it stays
// behind on the old one. This puts a guard in front of it for the rest of
// the program's run (bus_guard.h). Call it once, after the QApplication is
// made.
void installAtSpiGuard();

} // namespace tintora::ui
