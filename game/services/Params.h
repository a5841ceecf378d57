#pragma once
// Parameters of an analytics event: ordered key/value entries, built by chaining.
//   Pelmora::Event("rw_watched", level, Params::New().Set("time", t).Set("total_rw_count", n));

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace sf::game {

class Params {
public:
    using Value = std::variant<std::int64_t, double, std::string>;
    struct Entry {
        std::string key;
        Value value;
    };

    [[nodiscard]] static Params New() { return {}; }
    Params& Set(std::string key, int value) { return Put(std::move(key), std::int64_t{value}); }
    Params& Set(std::string key, std::int64_t value) { return Put(std::move(key), value); }
    Params& Set(std::string key, double value) { return Put(std::move(key), value); }
    Params& Set(std::string key, float value) { return Put(std::move(key), static_cast<double>(value)); }
    Params& Set(std::string key, std::string value) { return Put(std::move(key), std::move(value)); }
    Params& Set(std::string key, const char* value) { return Put(std::move(key), std::string(value)); }

    [[nodiscard]] const std::vector<Entry>& entries() const noexcept { return list; }
    [[nodiscard]] const Value* Find(std::string_view key) const;
    [[nodiscard]] bool empty() const noexcept { return list.empty(); }

private:
    // A key set twice keeps its place and takes the new value.
    Params& Put(std::string key, Value value);
    std::vector<Entry> list;
};

} // namespace sf::game
