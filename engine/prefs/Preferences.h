#pragma once
// Stored preferences: ints, floats and strings by key, in SQLite (WAL) in `<folder>/preferences.db`.
// Reads are served from memory, so they never touch the disk; every write is its own committed
// transaction at once. A read of the wrong type gets the default.
// A write that cannot be made durable (read-only or full disk, store unavailable) returns false
// and logs once per kind of failure; the value is kept in memory anyway, so the rest of the run
// sees what it wrote, and every value not yet on disk is written with the next write that
// succeeds. Main thread only.

#include <bitset>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace sf {

class Preferences {
public:
    static constexpr std::string_view kFileName = "preferences.db";

    Preferences() = default;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;
    ~Preferences();

    // Opens (creating if need be) `folder` and its database and loads every value. A file that
    // is not a readable database, or that SQLite will not write for its content (a damaged
    // header that reads as read-only, a table not of this store's shape), is renamed, with its
    // -wal and -shm, to `preferences.db.corrupt-<UTC time>` (never deleted), logged, and a fresh
    // store started with every value that could still be read. A store that cannot be written
    // because of its folder or a full disk is read as it stands (read-only); its values hold
    // for the run, it is said once, and a later write opens it again when it can.
    // False when no durable store could be opened.
    [[nodiscard]] bool Open(const std::string& folder);
    // A store in memory, gone at Close: for tests.
    [[nodiscard]] bool OpenInMemory();
    // Closes the store and forgets its values.
    void Close();
    [[nodiscard]] bool IsOpen() const noexcept { return db != nullptr; }
    [[nodiscard]] const std::string& path() const noexcept { return filePath; } // empty in memory

    [[nodiscard]] int GetInt(std::string_view key, int fallback = 0) const;
    [[nodiscard]] float GetFloat(std::string_view key, float fallback = 0.0f) const;
    [[nodiscard]] std::string GetString(std::string_view key, std::string_view fallback = {}) const;
    [[nodiscard]] bool HasKey(std::string_view key) const;

    // True once the change is committed to disk.
    [[nodiscard]] bool SetInt(std::string_view key, int value);
    [[nodiscard]] bool SetFloat(std::string_view key, float value);
    [[nodiscard]] bool SetString(std::string_view key, std::string_view value);
    [[nodiscard]] bool DeleteKey(std::string_view key);
    [[nodiscard]] bool DeleteAll();

private:
    // As SQLite holds them: 64-bit integers and doubles.
    using Value = std::variant<std::int64_t, double, std::string>;
    struct KeyHash {
        using is_transparent = void;
        // Not noexcept: that keeps each node's hash cached, so a lookup never hashes other keys.
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };

    // SQLite result code of opening `location` and loading every value from it.
    [[nodiscard]] int OpenDatabase(const std::string& location);
    // SQLite result code of a write that is undone at once: whether this store takes writes.
    [[nodiscard]] int ProbeWrite();
    // Reopens the file for writing after a failure of its place and writes every value held.
    [[nodiscard]] bool Reopen();
    // Loads what a store that cannot be written holds, without writing anything.
    void ReadOnlyLoad();
    [[nodiscard]] bool WritableFolder() const;
    // Writes every value held in memory in one transaction; a SQLite result code.
    [[nodiscard]] int WriteAll();
    [[nodiscard]] int Write(std::string_view key, const Value& value);
    [[nodiscard]] int LoadValues();
    void CloseDatabase(bool checkpoint);
    [[nodiscard]] bool MoveAside(const std::string& reason, std::size_t kept);
    void Store(std::string_view key, Value value);
    [[nodiscard]] bool Set(std::string_view key, Value value);
    [[nodiscard]] static int Step(sqlite3_stmt* statement); // runs, then readies it for the next binding
    // Logs the first failure of each kind (SQLite's primary result code); always false.
    bool ReportFailure(int code, std::string_view action, std::optional<std::string_view> key,
                       std::string_view detail = {});
    [[nodiscard]] std::string ErrorText(int code) const;
    [[nodiscard]] const Value* Find(std::string_view key) const;

    sqlite3* db = nullptr;
    sqlite3_stmt* upsert = nullptr;
    sqlite3_stmt* erase = nullptr;
    sqlite3_stmt* eraseAll = nullptr;
    std::string filePath;
    bool reopenWanted = false; // opened read-only (or not at all) for a fault of the place
    bool unsaved = false;      // a value held in memory did not reach the disk
    std::vector<std::string> unsavedDeletes; // deletes not yet on disk
    std::unordered_map<std::string, Value, KeyHash, std::equal_to<>> values;
    std::bitset<256> reported; // primary SQLite result codes already logged; 0 is "no store"
};

} // namespace sf
