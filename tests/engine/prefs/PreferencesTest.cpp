/*
 * Runs the preferences store against real SQLite files: round trips, type checks, deletes, and its
 * behaviour when the file is damaged, unwritable or out of room. The fixture gives each test a
 * folder, a LogCapture whose errors list shows how often the store complained, and a store not yet
 * opened. Tests that damage the database do so while the store is closed, then open it and look at
 * values, moved-aside files and log lines. Sudden death, dropped rights and a disk that is full at
 * opening are played out in child processes.
 */
#include "engine/prefs/Preferences.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <iterator>
#include <limits>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <variant>

#include "tests/engine/prefs/LogCapture.h"
#include "tests/engine/prefs/TempFolder.h"

namespace sf {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened reads as an empty string, so a missing file and an empty one look
// alike to the caller.
std::string ReadBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are in the file before the
// caller goes on. Whatever the file held before is dropped.
void WriteBytes(const std::string& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The moved-aside databases in `folder`, without their companions.
std::vector<std::string> AsideDatabases(const std::string& folder) {
    // SQLite names its companions by adding -wal and -shm to the database name, so the prefix
    // alone could count one moved database three times.
    std::vector<std::string> found;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("preferences.db.corrupt-") && !name.ends_with("-wal") && !name.ends_with("-shm"))
            found.push_back(entry.path().string());
    }
    // A directory is listed in no fixed order; sorting makes the result repeatable.
    std::sort(found.begin(), found.end());
    return found;
}

// Talks to SQLite directly, past the store, to plant rows and schemas the store would not write
// itself. A missing file is created by the open.
void Exec(const std::string& databasePath, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(databasePath.c_str(), &db), SQLITE_OK);
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

bool Contains(const std::string& line, const std::string& part) {
    return line.find(part) != std::string::npos;
}

using Stored = std::variant<int, float, std::string>;

// The type held in the variant decides which setter and getter the helpers below use.
struct Entry {
    std::string key;
    Stored value;
};

bool Set(Preferences& prefs, const Entry& entry) {
    // get_if gives null when another type is held. Once int and float are ruled out only the
    // string is left, so the last std::get cannot throw.
    if (const int* i = std::get_if<int>(&entry.value)) return prefs.SetInt(entry.key, *i);
    if (const float* f = std::get_if<float>(&entry.value)) return prefs.SetFloat(entry.key, *f);
    return prefs.SetString(entry.key, std::get<std::string>(entry.value));
}

void ExpectHolds(const Preferences& prefs, const Entry& entry) {
    ASSERT_TRUE(prefs.HasKey(entry.key)) << entry.key;
    if (const int* i = std::get_if<int>(&entry.value)) {
        // No entry uses 12345 or "fallback" as its value, so a read that fell back to the default
        // shows as a mismatch.
        EXPECT_EQ(prefs.GetInt(entry.key, 12345), *i) << entry.key;
    } else if (const float* f = std::get_if<float>(&entry.value)) {
        const float read = prefs.GetFloat(entry.key, 12345.0f);
        // Compared byte by byte, because == takes -0.0f and 0.0f as equal and would let a lost
        // sign pass.
        EXPECT_EQ(std::memcmp(&read, f, sizeof(float)), 0) << entry.key << ": " << read;
    } else {
        EXPECT_EQ(prefs.GetString(entry.key, "fallback"), std::get<std::string>(entry.value)) << entry.key;
    }
}

class PreferencesTest : public ::testing::Test {
protected:
    // Stops here on an empty path, before any file name is built from it.
    void SetUp() override { ASSERT_FALSE(folder.path().empty()); }
    // Closes and opens the store again, as the next run of the game does.
    void Reopen() {
        prefs.Close();
        ASSERT_TRUE(prefs.Open(folder.path()));
    }
    [[nodiscard]] std::string DatabasePath() const { return folder / "preferences.db"; }

    // Destroyed in reverse order: the store goes first, while the log capture still listens and
    // the folder object still exists.
    TempFolder folder;
    LogCapture log;
    Preferences prefs;
};

TEST_F(PreferencesTest, TypedValuesRoundTripInMemoryAndOnDisk) {
    // Values at the edges of each type: both ends of int, a signed zero, a denormal, infinity, an
    // empty string and an empty key. The string with a NUL inside is built with its length 3, as
    // it would otherwise end after the "a".
    const Entry entries[] = {
        {"zero", 0},
        {"negative", -1},
        {"largest int", INT_MAX},
        {"smallest int", INT_MIN},
        {"tenth", 0.1f},
        {"negative zero", -0.0f},
        {"whole float", 3.0f},
        {"largest float", FLT_MAX},
        {"smallest float", std::numeric_limits<float>::denorm_min()},
        {"infinite", std::numeric_limits<float>::infinity()},
        {"empty string", std::string()},
        {"text", std::string("Null")},
        {"utf-8", std::string("caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80")},
        {"nul inside", std::string("a\0b", 3)},
        {"record", std::string(R"({"states":[0,1,2,3]})")},
        {"long", std::string(100000, 'x')},
        {"", 7},
        {"key with 'quotes' and \"double quotes\"", 8},
    };
    ASSERT_TRUE(prefs.Open(folder.path()));
    // All entries are written before the first is read, so two keys that got mixed up would show.
    for (const Entry& entry : entries) ASSERT_TRUE(Set(prefs, entry)) << entry.key;
    for (const Entry& entry : entries) ExpectHolds(prefs, entry);
    // The first pass reads from the store that made the writes, the second shows what reached the
    // file.
    Reopen();
    for (const Entry& entry : entries) ExpectHolds(prefs, entry);
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(PreferencesTest, OverwritingChangesValueAndType) {
    ASSERT_TRUE(prefs.Open(folder.path()));
    ASSERT_TRUE(prefs.SetInt("k", 1));
    ASSERT_TRUE(prefs.SetInt("k", 2));
    ASSERT_TRUE(prefs.SetString("k", "two"));
    Reopen();
    EXPECT_EQ(prefs.GetString("k"), "two");
    // The string replaced the number, so an int read gives the default -1 and not the older 2.
    EXPECT_EQ(prefs.GetInt("k", -1), -1);
}

TEST_F(PreferencesTest, ReadsOfTheWrongTypeGiveTheDefault) {
    ASSERT_TRUE(prefs.Open(folder.path()));
    ASSERT_TRUE(prefs.SetInt("int", 5));
    ASSERT_TRUE(prefs.SetFloat("float", 3.0f)); // whole, so a careless store would keep it as an integer
    ASSERT_TRUE(prefs.SetString("string", "5"));
    // Called before and after reopening, because the type of a value has to survive in the file as
    // well as during the run.
    auto expectDefaults = [this] {
        EXPECT_EQ(prefs.GetFloat("int", -1.5f), -1.5f);
        EXPECT_EQ(prefs.GetString("int", "fallback"), "fallback");
        EXPECT_EQ(prefs.GetInt("float", -1), -1);
        EXPECT_EQ(prefs.GetString("float", "fallback"), "fallback");
        EXPECT_EQ(prefs.GetInt("string", -1), -1);
        EXPECT_EQ(prefs.GetFloat("string", -1.5f), -1.5f);
        EXPECT_EQ(prefs.GetInt("absent", -1), -1);
        EXPECT_EQ(prefs.GetFloat("absent"), 0.0f);
        EXPECT_EQ(prefs.GetString("absent"), "");
    };
    expectDefaults();
    Reopen();
    expectDefaults();
}

TEST_F(PreferencesTest, StoredValuesThisStoreDoesNotWriteReadAsTheDefault) {
    // Opened and closed once so that the prefs table exists for the insert below.
    ASSERT_TRUE(prefs.Open(folder.path()));
    prefs.Close();
    // 4294967296 is 2 to the power 32. Cut down to 32 bits it would read as 0, so getting the
    // default -1 shows that the range is checked.
    Exec(DatabasePath(), "INSERT INTO prefs VALUES('wide', 4294967296), ('blob', x'00ff'), ('null', NULL)");
    ASSERT_TRUE(prefs.Open(folder.path()));
    EXPECT_EQ(prefs.GetInt("wide", -1), -1) << "beyond 32 bits";
    EXPECT_EQ(prefs.GetString("blob", "fallback"), "fallback");
    // A row whose value is NULL counts as no key at all. None of these odd rows is logged as an
    // error.
    EXPECT_FALSE(prefs.HasKey("null"));
    EXPECT_TRUE(log.errors.empty());
}

TEST_F(PreferencesTest, HasKeyDeleteKeyAndDeleteAll) {
    ASSERT_TRUE(prefs.Open(folder.path()));
    EXPECT_FALSE(prefs.HasKey("a"));
    ASSERT_TRUE(prefs.SetInt("a", 1));
    ASSERT_TRUE(prefs.SetFloat("b", 2.0f));
    ASSERT_TRUE(prefs.SetString("c", "3"));
    EXPECT_TRUE(prefs.HasKey("a"));
    ASSERT_TRUE(prefs.DeleteKey("a"));
    // Deleting an absent key succeeds, since the key is gone either way.
    ASSERT_TRUE(prefs.DeleteKey("never there"));
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_EQ(prefs.GetInt("a", -1), -1);
    Reopen();
    // The delete has to reach the file too, while b shows that only the named key was removed.
    EXPECT_FALSE(prefs.HasKey("a"));
    EXPECT_TRUE(prefs.HasKey("b"));
    ASSERT_TRUE(prefs.DeleteAll());
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_FALSE(prefs.HasKey("c"));
    Reopen();
    EXPECT_FALSE(prefs.HasKey("b"));
    EXPECT_FALSE(prefs.HasKey("c"));
}

TEST_F(PreferencesTest, WritesSurviveTheProcessBeingKilledRightAfterThem) {
    ASSERT_TRUE(prefs.Open(folder.path()));
    ASSERT_TRUE(prefs.SetInt("level", 1));
    ASSERT_TRUE(prefs.SetInt("old", 1));
    // Closed before the fork, because an open SQLite connection must not be carried into a child
    // process. The two rows give the child something to overwrite and something to delete.
    prefs.Close();

    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The child works with a store of its own. It leaves by _exit or a signal, so the
        // destructors of the fixture do not run on a folder the parent still uses.
        Preferences store;
        const bool written = store.Open(folder.path()) && store.SetInt("level", 12) &&
                             store.SetFloat("volume", 0.25f) &&
                             store.SetString("record", R"({"states":[2]})") && store.DeleteKey("old");
        // Both exit codes make the parent's check fail, as it accepts only death by SIGKILL.
        if (!written) _exit(1);
        raise(SIGKILL); // no Close, no destructors, no checkpoint
        _exit(2);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the child could not write";
    // A normal close of the last connection folds the log into the database and removes it, so
    // finding it here shows that no such close took place.
    EXPECT_TRUE(fs::exists(DatabasePath() + "-wal")) << "the writes should still be in the WAL only";

    ASSERT_TRUE(prefs.Open(folder.path()));
    // SQLite recovers the log during this open, so level reads 12 and not the 1 stored in the
    // database before.
    EXPECT_EQ(prefs.GetInt("level"), 12);
    EXPECT_EQ(prefs.GetFloat("volume"), 0.25f);
    EXPECT_EQ(prefs.GetString("record"), R"({"states":[2]})");
    EXPECT_FALSE(prefs.HasKey("old"));
}

// Builds a file that is not a readable preferences database at `path`.
using MakeBroken = std::function<void(const std::string& path)>;

void WriteManyValues(const std::string& folder) {
    // 300 values of 100 bytes make at least 30,000 bytes, enough to spread over several pages. The
    // store is local, so it is gone before the caller cuts or overwrites the file.
    Preferences store;
    ASSERT_TRUE(store.Open(folder));
    for (int i = 0; i < 300; ++i)
        ASSERT_TRUE(store.SetString("key " + std::to_string(i), std::string(100, 'v')));
}

TEST_F(PreferencesTest, UnreadableDatabaseIsMovedAsideWithItsCompanionsAndAFreshOneStarts) {
    struct Case {
        std::string name;
        MakeBroken make;
    } cases[] = {
        {"text", [](const std::string& path) { WriteBytes(path, "this is not a database\n"); }},
        {"zeros", [](const std::string& path) { WriteBytes(path, std::string(8192, '\0')); }},
        {"header then garbage",
         [](const std::string& path) {
             // SQLite's own 16-byte signature followed by 4080 bytes of garbage, 4096 in all: only
             // the start looks like a database.
             WriteBytes(path, std::string("SQLite format 3\0", 16) + std::string(4080, '\xab'));
         }},
        {"cut in half",
         [](const std::string& path) {
             WriteManyValues(fs::path(path).parent_path().string());
             fs::resize_file(path, fs::file_size(path) / 2);
         }},
        // Every row still reads; only the structure check sees the damage.
        {"last page torn",
         [](const std::string& path) {
             WriteManyValues(fs::path(path).parent_path().string());
             // With pages of 4096 bytes, cutting 4000 leaves 96 bytes of the last one.
             fs::resize_file(path, fs::file_size(path) - 4000);
         }},
        {"damaged page",
         [](const std::string& path) {
             WriteManyValues(fs::path(path).parent_path().string());
             std::string bytes = ReadBytes(path);
             // The first 4096 bytes, header included, stay whole; only the 64 bytes after them are
             // overwritten.
             std::fill(bytes.begin() + 4096, bytes.begin() + 4096 + 64, '\x5a');
             WriteBytes(path, bytes);
         }},
        {"foreign schema", [](const std::string& path) { Exec(path, "CREATE TABLE prefs(a, b, c)"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The capture lives for the whole test, and each case below expects exactly one line.
        log.errors.clear();
        // A folder for each case keeps the moved files of one out of the count of the next.
        const std::string here = folder / c.name;
        const std::string database = here + "/preferences.db";
        fs::create_directories(here);
        c.make(database);
        // Planted after the database is built, since building it with SQLite could replace or
        // remove them. Left in place they would bear the very names SQLite looks for beside the
        // fresh database.
        WriteBytes(database + "-wal", "left-over log");
        WriteBytes(database + "-shm", "left-over index");
        // Taken before Open, which moves the file away.
        const std::string original = ReadBytes(database);

        ASSERT_TRUE(prefs.Open(here));
        // "key 1" is among the keys WriteManyValues stores. Nothing is carried over from a damaged
        // file, even in the case where the rows can still be read.
        EXPECT_FALSE(prefs.HasKey("key 1"));
        const std::vector<std::string> aside = AsideDatabases(here);
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(ReadBytes(aside[0]), original) << "moved, never changed";
        EXPECT_EQ(ReadBytes(aside[0] + "-wal"), "left-over log");
        // The -shm file is an index SQLite can rebuild, so only its presence is checked and not
        // its bytes.
        EXPECT_TRUE(fs::exists(aside[0] + "-shm"));
        ASSERT_EQ(log.errors.size(), 1u);
        // The space after the path matters: the moved file's name starts with the same text, so
        // without it the new path alone would satisfy the check.
        EXPECT_TRUE(Contains(log.errors[0], database + " ")) << log.errors[0];
        EXPECT_TRUE(Contains(log.errors[0], aside[0])) << log.errors[0];

        ASSERT_TRUE(prefs.SetInt("fresh", 1));
        prefs.Close();
        ASSERT_TRUE(prefs.Open(here));
        EXPECT_EQ(prefs.GetInt("fresh"), 1);
        // Still one: opening the fresh store again moves nothing.
        EXPECT_EQ(AsideDatabases(here).size(), 1u);
        prefs.Close();
    }
}

TEST_F(PreferencesTest, AnotherCorruptionInTheSameSecondKeepsBothFiles) {
    WriteBytes(DatabasePath(), "first");
    ASSERT_TRUE(prefs.Open(folder.path()));
    prefs.Close();
    // The second broken file follows at once. If both were moved to the same name, the second
    // would replace the first.
    WriteBytes(DatabasePath(), "second");
    ASSERT_TRUE(prefs.Open(folder.path()));
    const std::vector<std::string> aside = AsideDatabases(folder.path());
    ASSERT_EQ(aside.size(), 2u);
    // The order of the names need not be the order of the moves, so the contents are sorted before
    // comparing.
    std::vector<std::string> contents = {ReadBytes(aside[0]), ReadBytes(aside[1])};
    std::sort(contents.begin(), contents.end());
    EXPECT_EQ(contents, (std::vector<std::string>{"first", "second"}));
}

TEST_F(PreferencesTest, EmptyFileIsAnEmptyStore) {
    // SQLite takes a file of zero bytes as a new database, unlike the 8192 zero bytes above, which
    // count as damage.
    WriteBytes(DatabasePath(), "");
    ASSERT_TRUE(prefs.Open(folder.path()));
    ASSERT_TRUE(prefs.SetInt("a", 1));
    Reopen();
    EXPECT_EQ(prefs.GetInt("a"), 1);
    EXPECT_TRUE(AsideDatabases(folder.path()).empty());
    EXPECT_TRUE(log.errors.empty());
}

// Writes that would grow any file past `bytes` fail with EFBIG, even for root: to SQLite the
// disk is full. Nothing may write to a file while it lives, gtest's output included.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &saved);
        // SIGXFSZ kills the process by default. Ignoring it lets the write return an error that
        // SQLite can report.
        previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = saved;
        // Only the soft limit is lowered. An ordinary process may not raise its hard limit again,
        // so the destructor could not undo that.
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    ~FileSizeLimit() {
        // The limit is lifted before the handler returns; the other way round, a write in between
        // could kill the process.
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, previousHandler);
    }

private:
    rlimit saved{};
    void (*previousHandler)(int) = nullptr;
};

// Files SQLite opens but will not write because of what they hold: moved aside like a corrupt
// one, and every value that could still be read goes into the fresh store.
struct UnwritableContent {
    const char* name;
    // Gets the path of a closed database that already holds CurrencyCount and LevelNo.
    std::function<void(const std::string& path)> damage;
};

void SetHeaderByte(const std::string& path, std::size_t offset, char value) {
    // Rewrites the whole file with one byte changed. The size check keeps the index in range, and
    // also stops on a file that could not be read.
    std::string bytes = ReadBytes(path);
    ASSERT_GT(bytes.size(), offset);
    bytes[offset] = value;
    WriteBytes(path, bytes);
}

const UnwritableContent kUnwritable[] = {
    // The file-format write version: above 2 reads as a database that must not be written.
    {"WriteVersionByteChanged", [](const std::string& path) { SetHeaderByte(path, 18, 3); }},
    {"TableWithAnExtraNotNullColumn",
     [](const std::string& path) {
         // Starts from an empty file and puts the same two values back. An insert that gives only
         // key and value then breaks the NOT NULL rule on extra, while reads still work.
         fs::remove(path);
         Exec(path, "CREATE TABLE prefs(key TEXT PRIMARY KEY NOT NULL, value, extra NOT NULL) WITHOUT ROWID;"
                    "INSERT INTO prefs VALUES('CurrencyCount', 250, 1), ('LevelNo', 7, 1)");
     }},
    {"TriggerThatRefusesWrites",
     [](const std::string& path) {
         // The trigger fires on inserts alone, so reading the table gives no hint that writes are
         // refused.
         Exec(path, "CREATE TRIGGER no_writes BEFORE INSERT ON prefs BEGIN SELECT RAISE(ABORT, 'no'); END");
     }},
};

// Adds the parameter to the fixture, so the folder, log and store work as in the other tests.
class PreferencesContentTest : public PreferencesTest, public ::testing::WithParamInterface<UnwritableContent> {};

TEST_P(PreferencesContentTest, IsMovedAsideAndEveryReadableValueGoesIntoAFreshStore) {
    ASSERT_TRUE(prefs.Open(folder.path()));
    ASSERT_TRUE(prefs.SetInt("CurrencyCount", 250));
    ASSERT_TRUE(prefs.SetInt("LevelNo", 7));
    prefs.Close();
    GetParam().damage(DatabasePath());

    // Both values can still be read, so Open itself has to find out that the file takes no writes:
    // the move and the log line are checked before the first SetInt after it.
    ASSERT_TRUE(prefs.Open(folder.path()));
    EXPECT_EQ(prefs.GetInt("CurrencyCount"), 250);
    EXPECT_EQ(prefs.GetInt("LevelNo"), 7);
    ASSERT_EQ(AsideDatabases(folder.path()).size(), 1u);
    ASSERT_EQ(log.errors.size(), 1u);
    // The two are CurrencyCount and LevelNo.
    EXPECT_TRUE(Contains(log.errors[0], "with the 2 values that could be read")) << log.errors[0];
    EXPECT_TRUE(prefs.SetInt("LevelNo", 8)) << "progress is saved again";
    Reopen();
    EXPECT_EQ(prefs.GetInt("LevelNo"), 8);
    EXPECT_EQ(prefs.GetInt("CurrencyCount"), 250);
    EXPECT_EQ(AsideDatabases(folder.path()).size(), 1u) << "the fresh store is not moved again";
}

INSTANTIATE_TEST_SUITE_P(Unwritable, PreferencesContentTest, ::testing::ValuesIn(kUnwritable),
                         [](const ::testing::TestParamInfo<UnwritableContent>& param) { return std::string(param.param.name); });

// In a child process, so that dropping root (who writes anywhere) and a file-size limit stay
// there. Exits 0 when every check held, else prints what failed.
void ExpectInChild(const std::function<std::string()>& scenario) {
    // An empty string from the scenario means success; any other text is printed and gives exit
    // code 1. _Exit skips the exit handlers and static destructors, so the child does not run the
    // cleanup it inherited.
    EXPECT_EXIT(
        {
            const std::string failure = scenario();
            if (!failure.empty()) std::fprintf(stderr, "%s\n", failure.c_str());
            std::_Exit(failure.empty() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

// Root ignores folder permissions: the child runs as nobody, owning the folder.
bool BecomeAnOrdinaryUser(const std::string& folder) {
    // An ordinary user is already bound by folder permissions, so nothing has to change.
    if (geteuid() != 0) return true;
    constexpr uid_t kNobody = 65534;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder))
        if (chown(entry.path().c_str(), kNobody, kNobody) != 0) return false;
    // The order matters: chown needs root and so comes first, and the group is changed before the
    // user, because after setuid the process may no longer do it.
    return chown(folder.c_str(), kNobody, kNobody) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
}

TEST_F(PreferencesTest, AStoreInAReadOnlyFolderKeepsWhatItHoldsAndWritesOnceTheFolderAllows) {
    ASSERT_TRUE(prefs.Open(folder.path()));
    ASSERT_TRUE(prefs.SetInt("CurrencyCount", 250));
    prefs.Close();
    const std::string here = folder.path();
    ExpectInChild([here] {
        LogCapture childLog;
        if (!BecomeAnOrdinaryUser(here)) return std::string("cannot drop root");
        // SQLite creates its log and index beside the database, so a folder without write
        // permission blocks writes even though the file itself belongs to the user.
        fs::permissions(here, fs::perms::owner_read | fs::perms::owner_exec);
        Preferences store;
        // Open returns false, yet the store stays usable: it answers from the values it read, and
        // a write that fails is still seen by later reads.
        if (store.Open(here)) return std::string("opened for writing in a read-only folder");
        if (store.GetInt("CurrencyCount") != 250) return std::string("the balance was not read");
        if (store.SetInt("CurrencyCount", 300)) return std::string("a write reported success");
        if (store.GetInt("CurrencyCount") != 300) return std::string("the run lost its own write");
        // The failed open and the failed write share a single line.
        if (childLog.errors.size() != 1) return "said " + std::to_string(childLog.errors.size()) + " times";
        if (!Contains(childLog.errors[0], "1 values it holds are kept")) return childLog.errors[0];
        fs::permissions(here, fs::perms::owner_all);
        // This write also carries the earlier 300 to disk, which the reopening below confirms.
        if (!store.SetInt("LevelNo", 4)) return std::string("no write once the folder allows");
        store.Close();
        if (!store.Open(here)) return std::string("cannot open again");
        if (store.GetInt("CurrencyCount") != 300 || store.GetInt("LevelNo") != 4)
            return std::string("the values of the run did not reach the disk");
        return std::string();
    });
}

TEST_F(PreferencesTest, AStoreOnAFullDiskKeepsWhatItHoldsAndWritesOnceThereIsRoom) {
    ASSERT_TRUE(prefs.Open(folder.path()));
    ASSERT_TRUE(prefs.SetInt("CurrencyCount", 250));
    prefs.Close();
    const std::string here = folder.path();
    ExpectInChild([here] {
        LogCapture childLog;
        Preferences store;
        {
            // Set before Open, so the store meets the full disk while opening. A limit of 0 lets
            // no file grow at all.
            const FileSizeLimit full(0);
            if (store.Open(here)) return std::string("opened for writing on a full disk");
            if (store.GetInt("CurrencyCount") != 250) return std::string("the balance was not read");
            if (store.SetInt("CurrencyCount", 300)) return std::string("a write reported success");
        }
        // The limit ended with the block above. This write has to bring the failed 300 along with
        // it.
        if (!store.SetInt("LevelNo", 4)) return std::string("no write once there is room");
        store.Close();
        if (!store.Open(here)) return std::string("cannot open again");
        if (store.GetInt("CurrencyCount") != 300 || store.GetInt("LevelNo") != 4)
            return std::string("the values of the run did not reach the disk");
        return std::string();
    });
}

TEST_F(PreferencesTest, FullDiskFailsTheWriteKeepsTheValueAndWritesItWithTheNextWriteThatWorks) {
    ASSERT_TRUE(prefs.Open(folder.path()));
    ASSERT_TRUE(prefs.SetInt("level", 1));
    // The results are kept and checked after the limit is gone, because a failing check prints,
    // and that output may itself go to a file.
    bool savedInt = true, savedString = true, deleted = true;
    {
        const FileSizeLimit full(1);
        savedInt = prefs.SetInt("level", 2);
        savedString = prefs.SetString("record", "x");
        deleted = prefs.DeleteKey("level");
    }
    EXPECT_FALSE(savedInt);
    EXPECT_FALSE(savedString);
    EXPECT_FALSE(deleted);
    // In memory the level went from 1 to 2 and was then deleted, although none of that reached the
    // disk.
    EXPECT_FALSE(prefs.HasKey("level")) << "the run sees its own delete";
    EXPECT_EQ(prefs.GetString("record"), "x") << "the run sees its own write";
    ASSERT_EQ(log.errors.size(), 1u) << "one line for one kind of failure";
    EXPECT_TRUE(Contains(log.errors[0], DatabasePath())) << log.errors[0];

    // There is room again, so this fails because of the value: NaN is refused. It is not kept for
    // a later write either, as the check for volume after reopening shows.
    EXPECT_FALSE(prefs.SetFloat("volume", std::nanf("")));
    EXPECT_EQ(log.errors.size(), 2u) << "another kind of failure gets its own line";

    // One successful write brings the failed string and the failed delete to disk as well.
    ASSERT_TRUE(prefs.SetInt("after", 3)) << "the store recovers once there is room";
    Reopen();
    EXPECT_FALSE(prefs.HasKey("level")) << "the delete that failed was made with the next write";
    EXPECT_EQ(prefs.GetString("record"), "x") << "so was the write that failed";
    EXPECT_FALSE(prefs.HasKey("volume"));
    EXPECT_EQ(prefs.GetInt("after"), 3);
}

TEST_F(PreferencesTest, FolderThatCannotExistKeepsValuesForTheRunOnly) {
    WriteBytes(folder / "plain-file", "a file, not a folder");
    // A path below a plain file cannot be created by any user, so the test also holds for root.
    const std::string impossible = folder / "plain-file/data";
    EXPECT_FALSE(prefs.Open(impossible));
    EXPECT_FALSE(prefs.IsOpen());
    // The number of lines for the failed open is left free; only the growth from here on is
    // checked.
    const std::size_t openErrors = log.errors.size();
    EXPECT_GE(openErrors, 1u);

    EXPECT_FALSE(prefs.SetInt("level", 4));
    EXPECT_FALSE(prefs.SetInt("level", 5));
    EXPECT_FALSE(prefs.SetString("record", "x"));
    // Both writes to level returned false, and the later one counts for the rest of the run.
    EXPECT_EQ(prefs.GetInt("level"), 5);
    EXPECT_EQ(prefs.GetString("record"), "x");
    EXPECT_EQ(log.errors.size(), openErrors + 1) << "one line, not one per write";
}

TEST_F(PreferencesTest, DatabaseThatCannotBeOpenedIsLeftWhereItIs) {
    // A folder in the database's place: not corrupt content, so nothing is moved.
    fs::create_directories(DatabasePath());
    // Open fails here without starting a fresh store, because the obstacle is not a file with bad
    // content.
    EXPECT_FALSE(prefs.Open(folder.path()));
    EXPECT_TRUE(fs::is_directory(DatabasePath()));
    EXPECT_TRUE(AsideDatabases(folder.path()).empty());
    ASSERT_EQ(log.errors.size(), 1u);
    EXPECT_TRUE(Contains(log.errors[0], DatabasePath())) << log.errors[0];
    EXPECT_FALSE(prefs.SetInt("level", 2));
    // As with the impossible folder, the value lasts for the run even though the write reported
    // failure.
    EXPECT_EQ(prefs.GetInt("level"), 2);
}

TEST_F(PreferencesTest, StoreNeverOpenedKeepsValuesAndSaysSo) {
    EXPECT_FALSE(prefs.SetInt("level", 2));
    // False says that nothing reached a disk; the key is gone from memory all the same.
    EXPECT_FALSE(prefs.DeleteAll());
    EXPECT_FALSE(prefs.HasKey("level"));
    // SetInt and DeleteAll both failed, but for the same reason, so there is one line.
    EXPECT_EQ(log.errors.size(), 1u);
}

TEST_F(PreferencesTest, InMemoryStoreWritesAndForgetsAtClose) {
    ASSERT_TRUE(prefs.OpenInMemory());
    // Succeeds, unlike on a store that was not opened: here memory is the intended place.
    ASSERT_TRUE(prefs.SetInt("level", 3));
    EXPECT_EQ(prefs.GetInt("level"), 3);
    prefs.Close();
    ASSERT_TRUE(prefs.OpenInMemory());
    EXPECT_FALSE(prefs.HasKey("level"));
    // The store was given no path, so the fixture's folder must still be empty.
    EXPECT_TRUE(fs::is_empty(folder.path()));
}

} // namespace
} // namespace sf
