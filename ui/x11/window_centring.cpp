#include "ui/x11/window_centring.h"

#include <cmath>
#include <cstdlib>
#include <tuple>

namespace tintora::ui {

namespace {

// Along one axis, the place to ask for so that both where the window is
// drawn and where it stands on the server lie within a device pixel of the
// centred place, given twice over (so that a centre between two pixels is
// whole); the two the same where they can be, then the nearer to the
// centre, then the lower. The centred place rounded down where no place
// answers both.
int placeNearCentre(int twiceCentred, double scale, PlacementRule rule)
{
    const int below = static_cast<int>(std::floor(twiceCentred / 2.0));
    int chosen = below;
    std::tuple<bool, int> chosenRank{true, 3};
    for (int place = below - 1; place <= below + 1; ++place) {
        const int onServer = placeOnServer(place, scale, rule);
        const int drawnOff = std::abs(2 * place - twiceCentred);
        if (drawnOff > 2 || std::abs(2 * onServer - twiceCentred) > 2) {
            continue;
        }
        const std::tuple<bool, int> rank{onServer != place, drawnOff};
        if (rank < chosenRank) {
            chosen = place;
            chosenRank = rank;
        }
    }
    return chosen;
}

} // namespace

int placeOnServer(int place, double scale, PlacementRule rule)
{
    if (rule == PlacementRule::Exact) {
        return place;
    }
    return static_cast<int>(std::lround(std::floor(place / scale) * scale));
}

DevicePoint centredClientPlace(const CentringInput& window)
{
    const FrameSides frame = window.frame.value_or(FrameSides{});
    // kwin keeps the frame's place in its pixels and puts the client at the
    // frame's edge from there, so the rule is the frame's.
    const int twiceX = 2 * window.screen.x + window.screen.width - (window.clientWidth + frame.left + frame.right);
    const int twiceY = 2 * window.screen.y + window.screen.height - (window.clientHeight + frame.top + frame.bottom);
    return {placeNearCentre(twiceX, window.scale, window.rule) + frame.left,
            placeNearCentre(twiceY, window.scale, window.rule) + frame.top};
}

} // namespace tintora::ui
