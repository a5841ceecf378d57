#include "game/services/JsonLinesSink.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <vector>

#include "engine/core/Log.h"
#include "engine/json/JsonObjectWriter.h"

namespace sf::game {
namespace {

std::string UtcNow() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char buffer[96];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                  utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, static_cast<int>(millis));
    return buffer;
}

} // namespace

JsonLinesSink::JsonLinesSink(std::string path) : filePath(std::move(path)), worker([this] { Run(); }) {}

JsonLinesSink::~JsonLinesSink() {
    {
        std::lock_guard lock(mutex);
        stopping = true;
    }
    wake.notify_one();
    worker.join();
}

std::string JsonLinesSink::ToJsonLine(const ServiceRecord& record) {
    std::string line;
    JsonObjectWriter json(line);
    json.Add("kind", record.kind);
    if (!record.name.empty()) json.Add("name", record.name);
    json.Add("level", record.level).BeginObject("params");
    for (const Params::Entry& e : record.params.entries())
        std::visit([&](const auto& v) { json.Add(e.key, v); }, e.value);
    json.EndObject().Add("play_time", record.playTime).Add("utc", UtcNow());
    json.Finish();
    return line;
}

void JsonLinesSink::Write(const ServiceRecord& record) {
    std::string line = ToJsonLine(record);
    {
        std::lock_guard lock(mutex);
        queue.push_back(std::move(line));
    }
    wake.notify_one();
}

void JsonLinesSink::Flush() {
    std::unique_lock lock(mutex);
    drained.wait(lock, [this] { return queue.empty() && !writing; });
}

void JsonLinesSink::Run() {
    std::vector<std::string> batch;
    std::unique_lock lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return stopping || !queue.empty(); });
        if (queue.empty() && stopping) break;
        batch.assign(std::make_move_iterator(queue.begin()), std::make_move_iterator(queue.end()));
        queue.clear();
        writing = true;
        lock.unlock();
        bool ok = false;
        if (FILE* file = std::fopen(filePath.c_str(), "a")) {
            ok = true;
            for (const std::string& line : batch) ok = ok && std::fputs(line.c_str(), file) >= 0 && std::fputc('\n', file) != EOF;
            ok = std::fclose(file) == 0 && ok;
        }
        lock.lock();
        writing = false;
        if (!ok && !reportedFailure) {
            reportedFailure = true;
            Log::Error("cannot append to " + filePath + "; service records are being dropped");
        }
        drained.notify_all();
    }
    drained.notify_all();
}

} // namespace sf::game
