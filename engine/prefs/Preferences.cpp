#include "engine/prefs/Preferences.h"

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <sqlite3.h>
#include <system_error>
#include <unistd.h>

#include "engine/core/Log.h"
#include "engine/prefs/BrowserStorage.h"
#include "engine/prefs/DataFolder.h"

namespace sf {
namespace {

constexpr int kNoStore = SQLITE_OK; // failure kind of a write with no database open
constexpr std::string_view kProbeKey = "\x01probe"; // written and undone at open

// Content that cannot be read as a preferences store, as opposed to a file that cannot be
// reached (permissions, locks, I/O): only the first is moved aside; the second may be fine.
bool IsUnreadableContent(int code) {
    switch (code & 0xff) {
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_ERROR: // a valid file whose schema is not ours
    case SQLITE_FORMAT:
    case SQLITE_MISMATCH:
    case SQLITE_SCHEMA: return true;
    default: return false;
    }
}

// A store that SQLite refuses to write although its file and folder could be written: the
// fault lies in the file (a header that reads as read-only, a table of another shape).
bool IsUnwritableContent(int code, bool writablePlace) {
    switch (code & 0xff) {
    case SQLITE_CONSTRAINT: return true;
    case SQLITE_READONLY: return writablePlace && code == SQLITE_READONLY;
    default: return IsUnreadableContent(code);
    }
}

// The path as an SQLite file URI: only these characters mean something there.
std::string FileUri(const std::string& path, const char* query) {
    std::string uri = "file:";
    for (const char c : path) {
        if (c == '%') uri += "%25";
        else if (c == '?') uri += "%3f";
        else if (c == '#') uri += "%23";
        else uri += c;
    }
    return uri + "?" + query;
}

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

bool Exists(const std::string& path) {
    std::error_code error;
    return std::filesystem::exists(path, error);
}

int Prepare(sqlite3* db, const char* sql, sqlite3_stmt** statement) {
    return sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, statement, nullptr);
}

} // namespace

Preferences::~Preferences() { Close(); }

bool Preferences::Open(const std::string& folder) {
    Close();
    reported.reset();
    filePath = (std::filesystem::path(folder) / kFileName).string();
    if (!DataFolder::Create(folder)) {
        Log::Error("preferences: no folder for " + filePath + "; preferences last for this run only");
        return false;
    }
    int code = OpenDatabase(filePath);
    if (code == SQLITE_OK) code = ProbeWrite();
    if (IsUnwritableContent(code, WritableFolder())) {
        const std::string reason = ErrorText(code);
        auto readable = std::move(values);
        CloseDatabase(false);
        if (!MoveAside(reason, readable.size())) {
            values = std::move(readable);
            return false;
        }
        code = OpenDatabase(filePath);
        values = std::move(readable);
        unsaved = true;
        if (code == SQLITE_OK && WriteAll() != SQLITE_DONE) code = sqlite3_extended_errcode(db);
        unsaved = code != SQLITE_OK;
    }
    if (code != SQLITE_OK) {
        const std::string reason = ErrorText(code);
        CloseDatabase(false);
        if (values.empty()) ReadOnlyLoad(); // the open may have read them before it failed
        reopenWanted = true;
        reported.set(kNoStore); // said here, once: later writes fail quietly until one works
        Log::Error("preferences: cannot write " + filePath + ": " + reason + "; the " +
                   std::to_string(values.size()) +
                   " values it holds are kept for this run and saved with the first write that works");
        return false;
    }
    return true;
}

bool Preferences::OpenInMemory() {
    Close();
    reported.reset();
    const int code = OpenDatabase(":memory:");
    if (code == SQLITE_OK) return true;
    Log::Error("preferences: cannot open a store in memory: " + ErrorText(code));
    CloseDatabase(false);
    return false;
}

void Preferences::Close() {
    CloseDatabase(true);
    values.clear();
    unsavedDeletes.clear();
    filePath.clear();
    reopenWanted = false;
    unsaved = false;
}

int Preferences::GetInt(std::string_view key, int fallback) const {
    const Value* value = Find(key);
    const std::int64_t* stored = value ? std::get_if<std::int64_t>(value) : nullptr;
    if (!stored || *stored < std::numeric_limits<int>::min() || *stored > std::numeric_limits<int>::max())
        return fallback;
    return static_cast<int>(*stored);
}

float Preferences::GetFloat(std::string_view key, float fallback) const {
    const Value* value = Find(key);
    const double* stored = value ? std::get_if<double>(value) : nullptr;
    return stored ? static_cast<float>(*stored) : fallback;
}

std::string Preferences::GetString(std::string_view key, std::string_view fallback) const {
    const Value* value = Find(key);
    const std::string* stored = value ? std::get_if<std::string>(value) : nullptr;
    return stored ? *stored : std::string(fallback);
}

bool Preferences::HasKey(std::string_view key) const { return Find(key) != nullptr; }

bool Preferences::SetInt(std::string_view key, int value) { return Set(key, Value(std::int64_t{value})); }

bool Preferences::SetFloat(std::string_view key, float value) {
    if (std::isnan(value)) { // SQLite would store NULL, which reads back as no value at all
        Store(key, double{value});
        return ReportFailure(SQLITE_MISMATCH, "save", key, "NaN is not a storable number");
    }
    return Set(key, Value(double{value}));
}

bool Preferences::SetString(std::string_view key, std::string_view value) {
    return Set(key, Value(std::string(value)));
}

bool Preferences::DeleteKey(std::string_view key) {
    if (const auto it = values.find(key); it != values.end()) values.erase(it);
    unsavedDeletes.emplace_back(key);
    if (!db && reopenWanted) static_cast<void>(Reopen());
    if (!db) {
        unsaved = true;
        return ReportFailure(kNoStore, "delete", key);
    }
    const int code = WriteAll();
    unsaved = code != SQLITE_DONE;
    return !unsaved || ReportFailure(code, "delete", key);
}

bool Preferences::DeleteAll() {
    values.clear();
    const int code = db ? Step(eraseAll) : kNoStore;
    return code == SQLITE_DONE || ReportFailure(code, "delete every key", {});
}

int Preferences::OpenDatabase(const std::string& location) {
    int code = sqlite3_open_v2(location.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (code != SQLITE_OK) return code;
    sqlite3_extended_result_codes(db, 1);
    // Read before anything writes, so a file that is not ours is moved aside as it was found.
    if ((code = LoadValues()) != SQLITE_OK) return code;
    // synchronous=NORMAL: in WAL a commit is in the system's hands once written, so it survives
    // the process being killed, which is how a phone ends a game; power loss can undo the last
    // commits but never corrupt the file. FULL adds an fsync per write, about six times slower.
    code =
        sqlite3_exec(db,
                     "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;"
                     "CREATE TABLE IF NOT EXISTS prefs(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID",
                     nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return code;
    // `value` has no declared type, so each value keeps its own: INTEGER, REAL or TEXT.
    if ((code = Prepare(db, "INSERT OR REPLACE INTO prefs(key, value) VALUES(?1, ?2)", &upsert)) != SQLITE_OK)
        return code;
    if ((code = Prepare(db, "DELETE FROM prefs WHERE key = ?1", &erase)) != SQLITE_OK) return code;
    return Prepare(db, "DELETE FROM prefs", &eraseAll);
}

int Preferences::LoadValues() {
    values.clear();
    sqlite3_stmt* statement = nullptr;
    // A truncated file reads as zeroed pages, which pass for rows: check the structure first.
    int code = Prepare(db, "PRAGMA quick_check(1)", &statement);
    if (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        code = verdict && std::string_view(verdict) == "ok" ? SQLITE_OK : SQLITE_CORRUPT;
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_OK) return code;

    statement = nullptr;
    code = Prepare(db, "SELECT 1 FROM sqlite_schema WHERE name = 'prefs'", &statement);
    if (code == SQLITE_OK) code = sqlite3_step(statement);
    sqlite3_finalize(statement);
    if (code == SQLITE_DONE) return SQLITE_OK; // a new store
    if (code != SQLITE_ROW) return code;

    statement = nullptr;
    if ((code = Prepare(db, "SELECT key, value FROM prefs", &statement)) != SQLITE_OK) return code;
    while ((code = sqlite3_step(statement)) == SQLITE_ROW) {
        const auto* key = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        if (!key) continue;
        const std::string_view name(key, static_cast<std::size_t>(sqlite3_column_bytes(statement, 0)));
        switch (sqlite3_column_type(statement, 1)) {
        case SQLITE_INTEGER: Store(name, sqlite3_column_int64(statement, 1)); break;
        case SQLITE_FLOAT: Store(name, sqlite3_column_double(statement, 1)); break;
        case SQLITE_TEXT: {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 1));
            Store(name, std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(statement, 1))));
            break;
        }
        default: break; // not a value this store writes
        }
    }
    sqlite3_finalize(statement);
    if (code == SQLITE_DONE) return SQLITE_OK;
    values.clear();
    return code;
}

void Preferences::CloseDatabase(bool checkpoint) {
    for (sqlite3_stmt** statement : {&upsert, &erase, &eraseAll}) {
        sqlite3_finalize(*statement);
        *statement = nullptr;
    }
    if (!db) return;
    // A file about to be moved aside keeps its WAL as it was, beside it.
    if (!checkpoint) sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_close(db);
    db = nullptr;
}

int Preferences::ProbeWrite() {
    int code = sqlite3_exec(db, "SAVEPOINT probe", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return code;
    const int wrote = Write(kProbeKey, Value(std::int64_t{0}));
    sqlite3_exec(db, "ROLLBACK TO probe; RELEASE probe", nullptr, nullptr, nullptr);
    return wrote == SQLITE_DONE ? SQLITE_OK : wrote;
}

void Preferences::ReadOnlyLoad() {
    // Read-only first, which still sees the WAL; immutable reads the main file alone, for a
    // folder where not even the shared-memory file can be made.
    for (const char* query : {"mode=ro", "immutable=1"}) {
        const int code = sqlite3_open_v2(FileUri(filePath, query).c_str(), &db,
                                         SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
        const bool loaded = code == SQLITE_OK && LoadValues() == SQLITE_OK;
        CloseDatabase(false);
        if (loaded) return;
    }
}

bool Preferences::Reopen() {
    auto held = std::move(values);
    int code = OpenDatabase(filePath);
    if (code == SQLITE_OK) code = ProbeWrite();
    // What memory holds is newer; the file adds what could not be read before.
    for (auto& [key, value] : values) held.try_emplace(key, std::move(value));
    values = std::move(held);
    if (code != SQLITE_OK) {
        CloseDatabase(false);
        return false;
    }
    reopenWanted = false;
    unsaved = true;
    Log::Info("preferences: " + filePath + " takes writes again");
    return true;
}

bool Preferences::WritableFolder() const {
    const std::string folder = std::filesystem::path(filePath).parent_path().string();
    return ::access(folder.c_str(), W_OK) == 0 && (!Exists(filePath) || ::access(filePath.c_str(), W_OK) == 0);
}

int Preferences::WriteAll() {
    int code = sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) return code;
    code = SQLITE_DONE;
    for (const std::string& key : unsavedDeletes) {
        sqlite3_bind_text(erase, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if ((code = Step(erase)) != SQLITE_DONE) break;
    }
    // Only what a failed write left behind: a store that keeps up writes just the one key.
    if (unsaved)
        for (auto it = values.begin(); code == SQLITE_DONE && it != values.end(); ++it)
            code = Write(it->first, it->second);
    if (code == SQLITE_DONE && (code = sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr)) == SQLITE_OK) {
        unsavedDeletes.clear();
        return SQLITE_DONE;
    }
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    return code;
}

int Preferences::Write(std::string_view key, const Value& value) {
    sqlite3_bind_text(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (const auto* integer = std::get_if<std::int64_t>(&value)) sqlite3_bind_int64(upsert, 2, *integer);
    else if (const auto* real = std::get_if<double>(&value)) sqlite3_bind_double(upsert, 2, *real);
    else {
        const std::string& text = std::get<std::string>(value);
        sqlite3_bind_text(upsert, 2, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
    }
    return Step(upsert);
}

bool Preferences::MoveAside(const std::string& reason, std::size_t kept) {
    const std::string base = filePath + ".corrupt-" + UtcStamp();
    std::string aside = base;
    for (int n = 2; Exists(aside); ++n) aside = base + "-" + std::to_string(n);
    std::error_code error;
    std::filesystem::rename(filePath, aside, error);
    if (error) {
        Log::Error("preferences: " + filePath + " is not a readable database (" + reason +
                   ") and cannot be moved to " + aside + ": " + error.message() +
                   "; preferences last for this run only");
        return false;
    }
    // A companion left behind would be replayed into the fresh database.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        const std::string companion = filePath + suffix;
        if (!Exists(companion)) continue;
        std::filesystem::rename(companion, aside + suffix, error);
        if (error) {
            Log::Error("preferences: moved " + filePath + " to " + aside + " but cannot move " + companion +
                       ": " + error.message() + "; preferences last for this run only");
            return false;
        }
    }
    Log::Error("preferences: " + filePath + " is not a usable database (" + reason + "); moved it to " + aside +
               " and started a fresh one with the " + std::to_string(kept) + " values that could be read");
    return true;
}

void Preferences::Store(std::string_view key, Value value) {
    if (const auto it = values.find(key); it != values.end()) it->second = std::move(value);
    else values.emplace(std::string(key), std::move(value));
}

bool Preferences::Set(std::string_view key, Value value) {
    Store(key, std::move(value)); // kept either way: the rest of the run sees what it wrote
    if (!db && reopenWanted) static_cast<void>(Reopen());
    if (!db) {
        unsaved = true;
        return ReportFailure(kNoStore, "save", key);
    }
    const int code = unsaved ? WriteAll() : Write(key, *Find(key));
    unsaved = code != SQLITE_DONE;
    return !unsaved || ReportFailure(code, "save", key);
}

int Preferences::Step(sqlite3_stmt* statement) {
    const int code = sqlite3_step(statement);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
#ifdef __EMSCRIPTEN__
    if (code == SQLITE_DONE) BrowserStorage::Persist();
#endif
    return code;
}

bool Preferences::ReportFailure(int code, std::string_view action, std::optional<std::string_view> key,
                                std::string_view detail) {
    const std::size_t kind = static_cast<std::size_t>(code & 0xff);
    if (reported.test(kind)) return false;
    reported.set(kind);
    std::string line = "preferences: cannot " + std::string(action);
    if (key) line += " \"" + std::string(*key) + "\"";
    line += " in " + (filePath.empty() ? std::string("memory") : filePath) + ": ";
    if (!detail.empty()) line += detail;
    else line += db ? ErrorText(code) : std::string("no database is open");
    Log::Error(line + "; kept for this run only (further failures of this kind are not logged)");
    return false;
}

std::string Preferences::ErrorText(int code) const {
    std::string text = sqlite3_errstr(code);
    if (db && sqlite3_extended_errcode(db) == code) {
        const std::string message = sqlite3_errmsg(db);
        if (message != text) text += " (" + message + ")";
    }
    return text;
}

const Preferences::Value* Preferences::Find(std::string_view key) const {
    const auto it = values.find(key);
    return it == values.end() ? nullptr : &it->second;
}

} // namespace sf
