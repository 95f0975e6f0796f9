#pragma once

#include <QtGlobal>

namespace tintora::ui {

// kwin 5.27 keeps an X11 window's place in its own logical pixels: a window
// moved to a device place is drawn there, but kwin puts it on the X server
// at the whole logical pixel below it, which at a scale such as 1.25 can be
// a device pixel off, and so off the centre it was moved to (at scales 1 and
// 2 the two are the same).
//
// The place where kwin puts on the X server a window moved to `place`, along
// one axis, in device pixels.
int kwinX11Place(int place, qreal scale);

// Along one axis, the device place to move a window to so that both where
// kwin draws it and where it puts it on the X server lie within a device
// pixel of the centred place, given twice over (so that a centre between
// two pixels is whole); the two the same where they can be. The centred
// place rounded down where no place answers both.
int placeNearCentre(int twiceCentred, qreal scale);

} // namespace tintora::ui
