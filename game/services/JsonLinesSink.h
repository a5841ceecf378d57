#pragma once
// Appends records as JSON lines to a file, one object per record. Writing happens on the
// engine's task thread in batches, so a frame never waits for the disk; Flush waits.
// The file stays valid JSON lines: a torn last line (a crash or a full disk in mid-write) is cut
// off before the next append, and a file that would pass `maxBytes` is moved to `<path>.1`
// (replacing the older one) so the pair never holds much more than twice that.

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core/TaskThread.h"
#include "game/services/ServiceSink.h"

namespace sf::game {

class JsonLinesSink final : public ServiceSink {
public:
    static constexpr std::uintmax_t kDefaultMaxBytes = 4u << 20;

    explicit JsonLinesSink(std::string path, std::uintmax_t rotateAtBytes = kDefaultMaxBytes);
    ~JsonLinesSink() override; // writes what is queued
    JsonLinesSink(const JsonLinesSink&) = delete;
    JsonLinesSink& operator=(const JsonLinesSink&) = delete;

    void Write(const ServiceRecord& record) override;
    void Flush() override;
    [[nodiscard]] const std::string& path() const noexcept { return filePath; }

    [[nodiscard]] static std::string ToJsonLine(const ServiceRecord& record);

private:
    // All on the task thread.
    void AppendPending();
    void MendTornLastLine();
    void RotateIfFull(std::uintmax_t incomingBytes);

    std::string filePath;
    std::uintmax_t maxBytes;
    std::mutex mutex;
    std::vector<std::string> pending; // lines not yet handed to the task thread
    bool posted = false;              // an append of `pending` is on its way
    bool reportedFailure = false;     // task thread only
    bool mayBeTorn = true;            // task thread only: at start and after a failed append
    TaskThread writer;                // last: it finishes its appends before the rest goes
};

} // namespace sf::game
