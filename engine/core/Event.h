#pragma once
// Multicast event. Listeners run in subscription order. A listener may subscribe or unsubscribe
// (itself or others) while the event is being raised: a listener added during a raise first runs
// at the next raise; one removed during a raise is not called afterwards.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace sf {

// Names one subscription; 0 is none.
struct EventToken {
    std::uint64_t value = 0;
    [[nodiscard]] explicit operator bool() const noexcept { return value != 0; }
    friend bool operator==(EventToken, EventToken) = default;
};

template <typename... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;

    EventToken Subscribe(Listener listener) {
        const EventToken token{nextToken++};
        listeners.push_back({token, std::move(listener)});
        return token;
    }

    // Returns false when the token is not (or no longer) subscribed.
    bool Unsubscribe(EventToken token) {
        for (Entry& e : listeners) {
            if (e.token == token && e.listener) {
                e.listener = nullptr;
                if (raising == 0) Compact();
                else dirty = true;
                return true;
            }
        }
        return false;
    }

    void Raise(Args... args) {
        ++raising;
        const size_t count = listeners.size(); // later subscribers wait for the next raise
        for (size_t i = 0; i < count; ++i) {
            // Copy: the listener may unsubscribe itself and release its own closure.
            if (listeners[i].listener) {
                Listener call = listeners[i].listener;
                call(args...);
            }
        }
        if (--raising == 0 && dirty) Compact();
    }

    void Clear() {
        for (Entry& e : listeners) e.listener = nullptr;
        if (raising == 0) Compact();
        else dirty = true;
    }

    [[nodiscard]] size_t listenerCount() const noexcept {
        size_t n = 0;
        for (const Entry& e : listeners) n += e.listener ? 1 : 0;
        return n;
    }

private:
    struct Entry {
        EventToken token;
        Listener listener;
    };
    void Compact() {
        std::erase_if(listeners, [](const Entry& e) { return !e.listener; });
        dirty = false;
    }
    std::vector<Entry> listeners;
    std::uint64_t nextToken = 1;
    int raising = 0;
    bool dirty = false;
};

} // namespace sf
