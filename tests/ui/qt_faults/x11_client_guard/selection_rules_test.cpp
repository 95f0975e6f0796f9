#include "ui/qt_faults/x11_client_guard/selection_rules.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace tintora::testing {
namespace {

using ui::PropertyShape;
using ui::SelectionContent;
using ui::Target;

// Made-up atoms, in the order of the served targets' table.
constexpr ui::TargetAtoms kAtoms{200, 201, 202, 203, 204, 205, 206, 207};
constexpr uint32_t kAtomPair = 300;
constexpr uint32_t kUnknown = 301;
constexpr uint32_t kListProperty = 400;
constexpr uint32_t kProperty = 401;

TEST(ServedTargets, EveryTargetOfTheTableAndNothingElse)
{
    for (size_t i = 0; i < ui::kServedTargets.size(); ++i) {
        EXPECT_EQ(ui::servedTarget(kAtoms, kAtoms[i]), ui::kServedTargets[i].target) << ui::kServedTargets[i].atomName;
        EXPECT_EQ(ui::atomOf(kAtoms, ui::kServedTargets[i].target), kAtoms[i]);
    }
    EXPECT_EQ(ui::servedTarget(kAtoms, kUnknown), std::nullopt);
    EXPECT_EQ(ui::servedTarget(kAtoms, 0), std::nullopt) << "None";
}

TEST(ServedTargets, TargetsListOnlyWhatTheContentConverts)
{
    const std::vector<Target> text{Target::Targets,    Target::Multiple,  Target::Utf8String,
                                   Target::String,     Target::Text,      Target::TextPlain,
                                   Target::TextPlainUtf8};
    EXPECT_EQ(ui::advertisedTargets({true, true, false}), text);

    const std::vector<Target> beyondLatin1{Target::Targets,   Target::Multiple,  Target::Utf8String,
                                           Target::Text,      Target::TextPlain, Target::TextPlainUtf8};
    EXPECT_EQ(ui::advertisedTargets({true, false, false}), beyondLatin1) << "STRING is Latin-1 only";

    const std::vector<Target> timed{Target::Targets, Target::Multiple, Target::Timestamp};
    EXPECT_EQ(ui::advertisedTargets({false, false, true}), timed) << "no text, the ownership time known";
}

TEST(MultipleLists, OnlyWholePairsOfAtomsOfASaneLengthAreRead)
{
    struct Case {
        std::string_view description;
        PropertyShape shape;
        bool sane;
    };
    const Case cases[] = {
        {"one pair", {kAtomPair, 32, 2, 0}, true},
        {"an ATOM list", {4, 32, 2, 0}, true},
        {"the longest list read", {kAtomPair, 32, 2 * ui::kMostMultiplePairs, 0}, true},
        {"an odd number of atoms", {kAtomPair, 32, 11, 0}, false},
        {"one atom", {kAtomPair, 32, 1, 0}, false},
        {"empty", {kAtomPair, 32, 0, 0}, false},
        {"longer than read", {kAtomPair, 32, 2 * ui::kMostMultiplePairs, 4}, false},
        {"a string", {31, 8, 24, 0}, false},
        {"pairs of 16-bit values", {kAtomPair, 16, 4, 0}, false},
        {"another type", {kUnknown, 32, 4, 0}, false},
        {"no property", {0, 0, 0, 0}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::saneMultipleList(c.shape, kAtomPair, 4), c.sane) << c.description;
    }
}

TEST(MultipleLists, EachPairIsConvertedOrRefusedOnItsOwn)
{
    const uint32_t utf8 = ui::atomOf(kAtoms, Target::Utf8String);
    const uint32_t multiple = ui::atomOf(kAtoms, Target::Multiple);
    struct Case {
        std::string_view description;
        uint32_t target;
        uint32_t property;
        std::optional<Target> converted;
    };
    const Case cases[] = {
        {"text into a property", utf8, kProperty, Target::Utf8String},
        {"TARGETS", ui::atomOf(kAtoms, Target::Targets), kProperty, Target::Targets},
        {"no property", utf8, 0, std::nullopt},
        {"into the list's own property", utf8, kListProperty, std::nullopt},
        {"a nested MULTIPLE", multiple, kProperty, std::nullopt},
        {"a target not served", kUnknown, kProperty, std::nullopt},
        {"None as the target", 0, kProperty, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::multiplePairTarget(kAtoms, c.target, c.property, kListProperty), c.converted) << c.description;
    }
}

TEST(SelectionRequests, ARequestFromBeforeTheOwnershipIsRefused)
{
    struct Case {
        std::string_view description;
        uint32_t requestTime;
        std::optional<uint32_t> ownedSince;
        bool within;
    };
    const Case cases[] = {
        {"after the ownership began", 6000, 5000, true},
        {"as it began", 5000, 5000, true},
        {"before it began", 4999, 5000, false},
        {"CurrentTime", 0, 5000, true},
        {"ownership time not known", 10, std::nullopt, true},
        {"ahead of any clock: answered, its time never reaching Qt", 5000 + (1u << 30), 5000, true},
        {"across the wrap", 3, 0xfffffff0u, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::withinOwnership(c.requestTime, c.ownedSince), c.within) << c.description;
    }
}

} // namespace
} // namespace tintora::testing
