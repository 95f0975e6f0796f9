#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tintora::ui {

// The rules by which the program answers another client's request for its
// clipboard or primary selection (SelectionServer), as pure functions of the
// request, so that they can be tested without an X server: which targets it
// serves, whether a MULTIPLE list is sane, which pairs of it are converted.

enum class Target { Targets, Multiple, Timestamp, Utf8String, String, Text, TextPlain, TextPlainUtf8 };

struct TargetName {
    Target target;
    std::string_view atomName;
};

// Every target the program serves, by its atom's name.
inline constexpr std::array kServedTargets{
    TargetName{Target::Targets, "TARGETS"},
    TargetName{Target::Multiple, "MULTIPLE"},
    TargetName{Target::Timestamp, "TIMESTAMP"},
    TargetName{Target::Utf8String, "UTF8_STRING"},
    TargetName{Target::String, "STRING"},
    TargetName{Target::Text, "TEXT"},
    TargetName{Target::TextPlain, "text/plain"},
    TargetName{Target::TextPlainUtf8, "text/plain;charset=utf-8"},
};

// The served targets' atoms, in the order of kServedTargets.
using TargetAtoms = std::array<uint32_t, kServedTargets.size()>;

std::optional<Target> servedTarget(const TargetAtoms& atoms, uint32_t atom);
uint32_t atomOf(const TargetAtoms& atoms, Target target);

// What the selection holds, as far as the targets depend on it.
struct SelectionContent {
    bool hasText = false;
    bool textFitsLatin1 = false; // STRING is ISO Latin-1 only
    bool ownershipTimeKnown = false;
};

// Whether a target can be converted from this content.
bool convertible(Target target, const SelectionContent& content);

// The targets TARGETS lists: every convertible one.
std::vector<Target> advertisedTargets(const SelectionContent& content);

// How a requestor's property holding a MULTIPLE list looks.
struct PropertyShape {
    uint32_t type = 0;
    uint8_t format = 0;
    uint32_t items = 0;      // of format bits each, as read
    uint32_t bytesAfter = 0; // left unread beyond the length asked for
};

// The longest MULTIPLE list read, in pairs: far more than the targets
// served, so that only a list no client needs is refused for its length.
inline constexpr uint32_t kMostMultiplePairs = 256;

// A list of whole atom pairs, of type ATOM_PAIR (some clients write ATOM),
// not empty and not longer than kMostMultiplePairs.
bool saneMultipleList(const PropertyShape& shape, uint32_t atomPairType, uint32_t atomType);

// The target a pair of a MULTIPLE list asks for, or nothing where the pair
// is refused: no property, the list's own property, a nested MULTIPLE or a
// target not served.
std::optional<Target> multiplePairTarget(const TargetAtoms& atoms, uint32_t target, uint32_t property,
                                         uint32_t listProperty);

// Whether a request stamped at requestTime falls within the program's
// ownership (ICCCM: a request from before it is refused). CurrentTime and
// an ownership time not known are not refused.
bool withinOwnership(uint32_t requestTime, std::optional<uint32_t> ownedSince);

} // namespace tintora::ui
