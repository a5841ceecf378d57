// Arbitrary bytes read as a record with every kind of field. Must never crash, and whatever
// reads must write back to text that reads to the same record (written twice, same text).
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Json.h"

namespace {

enum class Kind { First = 0, Second = 1 };

struct Leaf {
    sf::Vec3 position{};
    sf::Color tint{0, 0, 0, 0};
    Kind kind = Kind::First;
    bool flag = false;
    // The one list serves both reading and writing, so the field names cannot differ between the
    // two.
    void Fields(sf::JsonFields& f) {
        f.Field("Position", position);
        f.Field("Tint", tint);
        f.Field("Kind", kind);
        f.Field("Flag", flag);
    }
};

struct Branch {
    std::string name;
    float size = 0.0f;
    std::vector<Leaf> leaves;
    std::vector<int> counts;
    void Fields(sf::JsonFields& f) {
        f.Field("Name", name);
        f.Field("Size", size);
        f.Field("Leaves", leaves);
        f.Field("Counts", counts);
    }
};

// Nests records three deep, Sample to Branch to Leaf, with Branch reached through both a vector
// and a map.
struct Sample {
    int number = 0;
    Leaf leaf;
    std::vector<Branch> branches;
    std::vector<Kind> kinds;
    std::vector<float> weights;
    std::vector<std::string> names;
    std::vector<sf::Vec3> points;
    std::map<std::string, Branch, std::less<>> named;
    std::map<std::string, float, std::less<>> scores;
    void Fields(sf::JsonFields& f) {
        f.Field("Number", number);
        f.Field("Leaf", leaf);
        f.Field("Branches", branches);
        f.Field("Kinds", kinds);
        f.Field("Weights", weights);
        f.Field("Names", names);
        f.Field("Points", points);
        f.Field("Named", named);
        f.Field("Scores", scores);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view lies directly on the fuzzer's buffer, which has no terminating zero, so the parser
    // must keep to the given size.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Sample sample;
    if (!sf::Json::Parse(text, sample, "fuzz")) return 0;
    const std::string written = sf::Json::Serialise(sample);
    Sample again;
    // Refusing the fuzzed bytes is fine, but text from our own writer must be accepted. The trap
    // ends the process, which the fuzzer reports along with the input.
    if (!sf::Json::Parse(written, again, "rewritten")) __builtin_trap();
    // Compares the two written texts and not the input, which may differ in spacing or field order
    // and still be valid.
    if (sf::Json::Serialise(again) != written) __builtin_trap();
    return 0;
}
