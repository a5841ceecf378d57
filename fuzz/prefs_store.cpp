// Arbitrary bytes as a run of operations on the preference store (set, delete, close and open
// again): every read must give what a plain map of the same operations holds, across reopens.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/Preferences.h"
#include "fuzz/FuzzFile.h"

namespace {

// Picked by a byte modulo kCount, so kCount must stay last: with five operations a byte of 7 gives
// 2, Delete, and kCount itself never comes up.
enum class Op : std::uint8_t { SetInt, SetString, Delete, DeleteAll, Reopen, kCount };

// Compares presence first, then the value through the getter of the type last written, which the
// model keeps as its first letter.
void Check(const sf::Preferences& store, const std::map<std::string, std::string>& model, const std::string& key) {
    const auto found = model.find(key);
    if (store.HasKey(key) != (found != model.end())) std::abort();
    if (found != model.end() && found->second.starts_with('s') && store.GetString(key) != found->second.substr(1))
        std::abort();
    if (found != model.end() && found->second.starts_with('i') &&
        std::to_string(store.GetInt(key)) != found->second.substr(1))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    sf::Log::SetConsole(false);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string database = sf::fuzz::TemporaryFile("preferences.db");
    const std::string folder = database.substr(0, database.rfind('/'));
    // Every input uses the same folder. A database left from the last one, or its write-ahead
    // files, would bring back keys the new model lacks.
    for (const char* suffix : {"", "-wal", "-shm"}) std::remove((database + suffix).c_str());
    sf::Preferences store;
    if (!store.Open(folder)) std::abort();
    std::map<std::string, std::string> model; // value with its type first: 'i' or 's'
    // Three bytes make one operation: what to do, the key and the value. One or two bytes left at
    // the end are ignored.
    for (std::size_t at = 0; at + 2 < size; at += 3) {
        const auto op = static_cast<Op>(data[at] % static_cast<std::uint8_t>(Op::kCount));
        // Just eight keys, a to h, so that operations often meet on the same one.
        const std::string key(1, static_cast<char>('a' + data[at + 1] % 8));
        const std::uint8_t value = data[at + 2];
        switch (op) {
        case Op::SetInt:
            // Runs from -128 to 127, so negative numbers are stored too.
            if (!store.SetInt(key, value - 128)) std::abort();
            model[key] = "i" + std::to_string(value - 128);
            break;
        case Op::SetString:
            // One byte repeated 0 to 4 times: 7 gives two bytes of 7, and 10 gives an empty
            // string.
            if (!store.SetString(key, std::string(value % 5, static_cast<char>(value)))) std::abort();
            model[key] = "s" + std::string(value % 5, static_cast<char>(value));
            break;
        case Op::Delete:
            if (!store.DeleteKey(key)) std::abort();
            model.erase(key);
            break;
        case Op::DeleteAll:
            if (!store.DeleteAll()) std::abort();
            model.clear();
            break;
        case Op::Reopen:
            // The model is left as it is, since closing and opening must lose nothing.
            store.Close();
            if (!store.Open(folder)) std::abort();
            break;
        case Op::kCount: break;
        }
        // After DeleteAll and Reopen the key only chooses which entry to look at.
        Check(store, model, key);
    }
    store.Close();
    return 0;
}
