/*
 * Formats records on the calling thread and appends them to a file on the task thread. Write
 * queues a finished line and posts AppendPending, which takes everything queued so far as one
 * batch, mends and rotates the file if needed, then appends. The mutex guards only `pending` and
 * `posted`, the two fields both threads use.
 */
#include "game/services/JsonLinesSink.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/JsonObjectWriter.h"

namespace sf::game {
namespace {

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    // Supplies the fraction that time_t drops; 42 ms past 9:03:07 prints as 09:03:07.042.
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return buffer;
}

} // namespace

JsonLinesSink::JsonLinesSink(std::string path, std::uintmax_t rotateAtBytes)
    : filePath(std::move(path)), maxBytes(rotateAtBytes) {}

JsonLinesSink::~JsonLinesSink() = default;

std::string JsonLinesSink::ToJsonLine(const ServiceRecord& record) {
    std::string line;
    JsonObjectWriter json(line);
    json.Add("kind", record.kind);
    if (!record.name.empty()) json.Add("name", record.name);
    json.Add("level", record.level).BeginObject("params");
    for (const Params::Entry& e : record.params.entries())
        std::visit([&](const auto& v) { json.Add(e.key, v); }, e.value);
    // The UTC time is taken when the record is formatted, not when its batch reaches the disk.
    json.EndObject().Add("play_time", record.playTime).Add("utc", UtcNow());
    json.Finish();
    return line;
}

void JsonLinesSink::Write(const ServiceRecord& record) {
    std::string line = ToJsonLine(record);
    {
        std::lock_guard lock(mutex);
        pending.push_back(std::move(line));
        // The append already posted will take this line too, so a burst of writes costs one task.
        if (posted) return;
        posted = true;
    }
    writer.Post([this] { AppendPending(); });
}

void JsonLinesSink::Flush() { writer.Drain(); }

void JsonLinesSink::AppendPending() {
    std::vector<std::string> batch;
    {
        // Emptying the queue and clearing `posted` under one lock means a later Write posts again,
        // so no line is left without a task. The disk work then runs unlocked.
        std::lock_guard lock(mutex);
        batch.swap(pending);
        posted = false;
    }
    std::uintmax_t incomingBytes = 0;
    for (const std::string& line : batch) incomingBytes += line.size() + 1;
    // Mending comes first, so that a torn line is not carried into the rotated file or counted in
    // its size.
    if (mayBeTorn) MendTornLastLine();
    RotateIfFull(incomingBytes);
    bool ok = false;
    if (FILE* file = std::fopen(filePath.c_str(), "a")) {
        ok = true;
        for (const std::string& line : batch) ok = ok && std::fputs(line.c_str(), file) >= 0 && std::fputc('\n', file) != EOF;
        // fclose writes out buffered data, so a full disk may show only here. It stands before `&&
        // ok` so that the file is closed after a failed write too.
        ok = std::fclose(file) == 0 && ok;
    }
    mayBeTorn = !ok;
    if (!ok && !reportedFailure) {
        reportedFailure = true;
        Log::Error("cannot append to " + filePath + "; service records are being dropped");
    }
}

// Scans backwards in chunks: a 10000-byte file is read from 5904, then 1808, then 0. A line break
// at index 95 of the first chunk keeps 5904 + 95 + 1 = 6000 bytes.
void JsonLinesSink::MendTornLastLine() {
    namespace fs = std::filesystem;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(filePath, error);
    if (error || size == 0) return;
    FILE* file = std::fopen(filePath.c_str(), "rb");
    if (!file) return;
    // Back from the end to the last line break; what follows it is a record cut short.
    std::uintmax_t keep = 0;
    std::uintmax_t end = size;
    char chunk[4096];
    bool found = false;
    while (end > 0 && !found) {
        const std::uintmax_t begin = end > sizeof chunk ? end - sizeof chunk : 0;
        const size_t count = static_cast<size_t>(end - begin);
        if (std::fseek(file, static_cast<long>(begin), SEEK_SET) != 0 || std::fread(chunk, 1, count, file) != count) {
            std::fclose(file);
            return;
        }
        for (size_t i = count; i-- > 0;)
            if (chunk[i] == '\n') {
                keep = begin + i + 1;
                found = true;
                break;
            }
        end = begin;
    }
    std::fclose(file);
    // The file ends in a line break, so nothing is torn. With no line break at all `keep` is 0 and
    // the whole content is cut.
    if (keep == size) return;
    fs::resize_file(filePath, keep, error);
    if (error) Log::Error("cannot cut the torn last line of " + filePath + ": " + error.message());
    else Log::Warning("cut a torn last line of " + std::to_string(size - keep) + " bytes from " + filePath);
}

void JsonLinesSink::RotateIfFull(std::uintmax_t incomingBytes) {
    namespace fs = std::filesystem;
    std::error_code error;
    const std::uintmax_t size = fs::file_size(filePath, error);
    // An empty file is never rotated, so a batch larger than the limit is still written whole.
    if (error || size == 0 || size + incomingBytes <= maxBytes) return;
    fs::rename(filePath, filePath + ".1", error);
    if (error) Log::Error("cannot rotate " + filePath + ": " + error.message());
}

} // namespace sf::game
