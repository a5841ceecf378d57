#pragma once
// A record names its JSON fields once, in key order, and gets both reading and writing from it:
//
//     struct Camera {
//         Vec3 position{};
//         float fov = 60.0f; // degrees
//         void Fields(JsonFields& f) {
//             f.Field("position", position);
//             f.Field("fov", fov);
//         }
//     };
//
// The reader visits `Fields` to fill values, the writer to emit them, so the two never drift.
// Encodings: int and enum as a number without fraction, float as a number, bool as true/false,
// Vec3 as {"x","y","z"}, Color as {"r","g","b","a"}, a record as an object, a vector as an array,
// a map from string keys as an object whose member names are the keys (written in key order).

#include <concepts>
#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace sf {

class JsonFields;

template <typename R>
concept JsonRecord = std::copyable<R> && requires(R& record, JsonFields& fields) { record.Fields(fields); };

// Scoped enums on int only: such an enum holds every int, so a number outside its members
// survives a read and the next write unchanged.
template <typename E>
concept JsonEnum =
    std::is_enum_v<E> && !std::is_convertible_v<E, int> && std::is_same_v<std::underlying_type_t<E>, int>;

// What a vector may hold (vector<bool> has no element references).
template <typename T>
concept JsonElement = std::same_as<T, int> || std::same_as<T, float> || std::same_as<T, std::string> ||
                      std::same_as<T, Vec3> || std::same_as<T, Color> || JsonEnum<T> || JsonRecord<T>;

// An object-shaped value (record, Vec3, Color) with its type erased, so the reader and the
// writer live out of line.
struct JsonObjectRef {
    void* object = nullptr;
    void (*visit)(void* object, JsonFields& fields) = nullptr;

    template <JsonRecord R>
    [[nodiscard]] static JsonObjectRef Of(R& record) {
        return {&record, [](void* o, JsonFields& f) { static_cast<R*>(o)->Fields(f); }};
    }
    [[nodiscard]] static JsonObjectRef Of(Vec3& vector);
    [[nodiscard]] static JsonObjectRef Of(Color& colour);
    void Visit(JsonFields& fields) const { visit(object, fields); }
};

// A vector with its element type erased. Elements are visited one at a time through `Field`.
struct JsonListRef {
    void* list = nullptr;
    std::size_t (*size)(const void* list) = nullptr;
    void (*reset)(void* list, std::size_t count) = nullptr; // `count` default elements
    void (*visitElement)(void* list, std::size_t index, JsonFields& fields) = nullptr;

    template <JsonElement T>
    [[nodiscard]] static JsonListRef Of(std::vector<T>& vector);
};

// A map from names with its value type erased. Each entry is visited as a field named by its
// key, so reading and writing an entry is the same as for a record's member.
struct JsonMapRef {
    void* map = nullptr;
    void (*clear)(void* map) = nullptr;
    void (*visitEntry)(void* map, std::string_view key, JsonFields& fields) = nullptr; // adds a missing key
    void (*visitAll)(void* map, JsonFields& fields) = nullptr;

    template <JsonElement T>
    [[nodiscard]] static JsonMapRef Of(std::map<std::string, T, std::less<>>& map);
};

class JsonFields {
public:
    JsonFields() = default;
    JsonFields(const JsonFields&) = delete;
    JsonFields& operator=(const JsonFields&) = delete;
    virtual ~JsonFields() = default;

    void Field(std::string_view key, int& value) { OnInt(key, value); }
    void Field(std::string_view key, float& value) { OnFloat(key, value); }
    void Field(std::string_view key, bool& value) { OnBool(key, value); }
    void Field(std::string_view key, std::string& value) { OnString(key, value); }
    void Field(std::string_view key, Vec3& value) { OnObject(key, JsonObjectRef::Of(value)); }
    void Field(std::string_view key, Color& value) { OnObject(key, JsonObjectRef::Of(value)); }
    template <JsonEnum E>
    void Field(std::string_view key, E& value) {
        int raw = static_cast<int>(value);
        OnInt(key, raw);
        value = static_cast<E>(raw);
    }
    template <JsonRecord R>
    void Field(std::string_view key, R& record) {
        OnObject(key, JsonObjectRef::Of(record));
    }
    template <JsonElement T>
    void Field(std::string_view key, std::vector<T>& list) {
        OnList(key, JsonListRef::Of(list));
    }
    template <JsonElement T>
    void Field(std::string_view key, std::map<std::string, T, std::less<>>& map) {
        OnMap(key, JsonMapRef::Of(map));
    }
    // True while writing: a record may leave out a field that holds nothing worth a key.
    [[nodiscard]] virtual bool isWriting() const noexcept { return false; }

protected:
    // Inside OnList the visitor stands on one element at a time: the element's visit arrives
    // with an empty key, which the visitor ignores.
    virtual void OnInt(std::string_view key, int& value) = 0;
    virtual void OnFloat(std::string_view key, float& value) = 0;
    virtual void OnBool(std::string_view key, bool& value) = 0;
    virtual void OnString(std::string_view key, std::string& value) = 0;
    virtual void OnObject(std::string_view key, JsonObjectRef object) = 0;
    virtual void OnList(std::string_view key, JsonListRef list) = 0;
    // The map's entries arrive as fields named by their keys, inside the map's object.
    virtual void OnMap(std::string_view key, JsonMapRef map) = 0;
};

template <JsonElement T>
JsonListRef JsonListRef::Of(std::vector<T>& vector) {
    using List = std::vector<T>;
    return {&vector, [](const void* l) { return static_cast<const List*>(l)->size(); },
            [](void* l, std::size_t count) {
                static_cast<List*>(l)->clear();
                static_cast<List*>(l)->resize(count);
            },
            [](void* l, std::size_t index, JsonFields& f) { f.Field({}, (*static_cast<List*>(l))[index]); }};
}

template <JsonElement T>
JsonMapRef JsonMapRef::Of(std::map<std::string, T, std::less<>>& map) {
    using Map = std::map<std::string, T, std::less<>>;
    return {&map, [](void* m) { static_cast<Map*>(m)->clear(); },
            [](void* m, std::string_view key, JsonFields& f) {
                Map& entries = *static_cast<Map*>(m);
                auto found = entries.find(key);
                if (found == entries.end()) found = entries.emplace(std::string(key), T{}).first;
                f.Field(key, found->second);
            },
            [](void* m, JsonFields& f) {
                for (auto& [key, value] : *static_cast<Map*>(m)) f.Field(key, value);
            }};
}

inline JsonObjectRef JsonObjectRef::Of(Vec3& vector) {
    return {&vector, [](void* o, JsonFields& f) {
                Vec3& v = *static_cast<Vec3*>(o);
                f.Field("x", v.x);
                f.Field("y", v.y);
                f.Field("z", v.z);
            }};
}

inline JsonObjectRef JsonObjectRef::Of(Color& colour) {
    return {&colour, [](void* o, JsonFields& f) {
                Color& c = *static_cast<Color*>(o);
                f.Field("r", c.r);
                f.Field("g", c.g);
                f.Field("b", c.b);
                f.Field("a", c.a);
            }};
}

} // namespace sf
