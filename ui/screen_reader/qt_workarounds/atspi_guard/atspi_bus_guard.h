#pragma once

namespace tintora::ui {

// Qt 6.4's AT-SPI bridge acts on whatever reaches its object on the
// accessibility bus: it reads arguments that a call lacks (and crashes),
// takes Properties.GetAll and a method named like a property for a Get,
// grows an inserted text to any length the caller names, asks every offset
// of a range however far apart its ends are, cannot marshal
// GetBoundedRanges' answer and never answers Properties.Set of the
// application's Id; and after the accessibility bus restarts it stays
// behind on the old one. Still in 6.8.2: without the guard, 1358 of the
// robustness test's 9630 calls crash the program there (1328 on 6.4.2).
// This puts a guard in front of it for the rest of
// the program's run (bus_guard.h). Call it once, after the QApplication is
// made. A build for a Qt without these faults leaves the guard out
// (TINTORA_ATSPI_GUARD).
void installAtSpiBusGuard();

} // namespace tintora::ui
