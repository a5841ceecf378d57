#pragma once
// Where a service front sends its records: a file on desktop, a list in tests.

#include <string>
#include <vector>

#include "game/services/ServiceRecord.h"

namespace sf::game {

class ServiceSink {
public:
    virtual ~ServiceSink() = default;
    virtual void Write(const ServiceRecord& record) = 0;
    virtual void Flush() {}
};

// Keeps every record, for tests.
class RecordingSink final : public ServiceSink {
public:
    void Write(const ServiceRecord& record) override { records.push_back(record); }
    std::vector<ServiceRecord> records;
};

} // namespace sf::game
