#pragma once
// Appends records as JSON lines to a file, one object per record. Writing happens on the
// engine's task thread in batches, so a frame never waits for the disk; Flush waits.

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/TaskThread.h"
#include "game/services/ServiceSink.h"

namespace sf::game {

class JsonLinesSink final : public ServiceSink {
public:
    explicit JsonLinesSink(std::string path);
    ~JsonLinesSink() override; // writes what is queued
    JsonLinesSink(const JsonLinesSink&) = delete;
    JsonLinesSink& operator=(const JsonLinesSink&) = delete;

    void Write(const ServiceRecord& record) override;
    void Flush() override;
    [[nodiscard]] const std::string& path() const noexcept { return filePath; }

    [[nodiscard]] static std::string ToJsonLine(const ServiceRecord& record);

private:
    void AppendPending(); // on the task thread

    std::string filePath;
    std::mutex mutex;
    std::vector<std::string> pending; // lines not yet handed to the task thread
    bool posted = false;              // an append of `pending` is on its way
    bool reportedFailure = false;     // task thread only
    TaskThread writer;                // last: it finishes its appends before the rest goes
};

} // namespace sf::game
