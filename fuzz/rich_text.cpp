// Arbitrary bytes as rich text: parsing must never crash, and every run must lie inside the
// source, in order.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "engine/text/RichText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view source(reinterpret_cast<const char*>(data), size);
    std::vector<sf::TextRun> runs;
    sf::RichText::Parse(source, runs);
    std::uint32_t previousEnd = 0;
    for (const sf::TextRun& run : runs) {
        if (run.begin > run.end || run.end > size || run.begin < previousEnd) std::abort();
        previousEnd = run.end;
    }
    return 0;
}
