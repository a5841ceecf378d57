#pragma once
// Appends records as JSON lines to a file, one object per record. Writing happens on a
// background thread in batches, so a frame never waits for the disk; Flush waits.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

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
    void Run();

    std::string filePath;
    std::mutex mutex;
    std::condition_variable wake, drained;
    std::deque<std::string> queue;
    bool writing = false;
    bool stopping = false;
    bool reportedFailure = false;
    std::thread worker;
};

} // namespace sf::game
