// Which Qt has a fault of the index of Qt's faults.
#include "ui/qt_faults/qt_fault.h"

#include <gtest/gtest.h>

namespace tintora::testing {
namespace {

using ui::QtFault;
using ui::QtVersion;

TEST(QtFaultIndex, AFaultStaysUpToTheQtThatMendsItAndOnEveryQtWhereNoneDoes)
{
    constexpr QtFault mendedInAPatch{"mended", {6, 4, 2}, QtVersion{6, 4, 3}};
    constexpr QtFault unmended{"unmended", {6, 4, 2}, std::nullopt};
    struct Case {
        QtFault fault;
        QtVersion qt;
        bool has;
    };
    const Case cases[] = {
        {mendedInAPatch, {6, 4, 2}, true},  {mendedInAPatch, {6, 4, 3}, false},
        {mendedInAPatch, {6, 5, 0}, false}, {mendedInAPatch, {6, 3, 9}, true},
        {mendedInAPatch, {7, 0, 0}, false}, {unmended, {6, 4, 2}, true},
        {unmended, {6, 8, 2}, true},        {unmended, {7, 0, 0}, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ui::hasFault(c.fault, c.qt), c.has)
            << c.fault.name << " on Qt " << c.qt.major << '.' << c.qt.minor << '.' << c.qt.patch;
    }
}

} // namespace
} // namespace tintora::testing
