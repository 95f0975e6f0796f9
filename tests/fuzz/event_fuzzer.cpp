// Feeds the fuzzer's bytes to the window as a stream of user events and
// stops at the first broken rule.
#include "tintora_testing/event_stream.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace {

class ByteSource {
public:
    ByteSource(const uint8_t* data, std::size_t size) : data(data), size(size) {}

    bool exhausted() const { return offset >= size; }

    // Two bytes a draw; past the end every draw is 0.
    uint32_t below(uint32_t bound)
    {
        uint32_t value = 0;
        for (int i = 0; i < 2 && offset < size; ++i) {
            value = (value << 8) | data[offset++];
        }
        return value % bound;
    }

private:
    const uint8_t* data;
    std::size_t size;
    std::size_t offset = 0;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    tintora::testing::FakeDesktopServices desktopServices;
    const auto form = tintora::Form1::start(desktopServices);
    tintora::testing::EventStream stream(*form, desktopServices);
    ByteSource source(data, size);
    while (!source.exhausted()) {
        const std::string what = stream.applyNext(source);
        const std::vector<std::string> broken = stream.violations();
        if (!broken.empty()) {
            std::fprintf(stderr, "after '%s': %s\n", what.c_str(), broken.front().c_str());
            std::abort();
        }
    }
    return 0;
}
