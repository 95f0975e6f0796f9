#include "ui/platform/kwin_x11_place.h"

#include <cmath>
#include <cstdlib>
#include <tuple>

namespace tintora::ui {

int kwinX11Place(int place, qreal scale)
{
    return qRound(std::floor(place / scale) * scale);
}

int placeNearCentre(int twiceCentred, qreal scale)
{
    const int below = static_cast<int>(std::floor(twiceCentred / 2.0));
    int chosen = below;
    std::tuple<bool, int> chosenRank{true, 3};
    for (int place = below - 1; place <= below + 1; ++place) {
        const int onServer = kwinX11Place(place, scale);
        const int drawnOff = std::abs(2 * place - twiceCentred);
        if (drawnOff > 2 || std::abs(2 * onServer - twiceCentred) > 2) {
            continue;
        }
        // The same place on the server and on the screen first, then the
        // nearer to the centre, then the lower.
        const std::tuple<bool, int> rank{onServer != place, drawnOff};
        if (rank < chosenRank) {
            chosen = place;
            chosenRank = rank;
        }
    }
    return chosen;
}

} // namespace tintora::ui
