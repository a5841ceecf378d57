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

JsonLinesSink::JsonLinesSink(std::string path) : filePath(std::move(path)) {}

JsonLinesSink::~JsonLinesSink() = default;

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
        pending.push_back(std::move(line));
        if (posted) return;
        posted = true;
    }
    writer.Post([this] { AppendPending(); });
}

void JsonLinesSink::Flush() { writer.Drain(); }

void JsonLinesSink::AppendPending() {
    std::vector<std::string> batch;
    {
        std::lock_guard lock(mutex);
        batch.swap(pending);
        posted = false;
    }
    bool ok = false;
    if (FILE* file = std::fopen(filePath.c_str(), "a")) {
        ok = true;
        for (const std::string& line : batch) ok = ok && std::fputs(line.c_str(), file) >= 0 && std::fputc('\n', file) != EOF;
        ok = std::fclose(file) == 0 && ok;
    }
    if (!ok && !reportedFailure) {
        reportedFailure = true;
        Log::Error("cannot append to " + filePath + "; service records are being dropped");
    }
}

} // namespace sf::game
