#pragma once
// A list of handlers called with the sender and an argument record, in the order of subscription.
// Subscribing or unsubscribing during a raise is safe: a handler removed during a raise is not called
// later in that raise, and one added during a raise is first called by the next raise.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace ms {

class Object;

/// Identifies one subscription; 0 is never handed out.
using EventToken = uint64_t;

template <class Args, class Sender = Object>
class Event {
public:
    using Handler = std::function<void(Sender* sender, const Args& args)>;

    EventToken Subscribe(Handler handler) {
        handlers_.push_back({++lastToken_, std::make_shared<Handler>(std::move(handler))});
        return lastToken_;
    }
    void Unsubscribe(EventToken token) {
        for (auto& entry : handlers_)
            if (entry.token == token) entry.token = 0;
        if (raising_ == 0) Compact();
    }
    void Clear() {
        for (auto& entry : handlers_) entry.token = 0;
        if (raising_ == 0) Compact();
    }
    void Raise(Sender* sender, const Args& args) {
        ++raising_;
        struct Guard {
            Event* self;
            ~Guard() {
                if (--self->raising_ == 0) self->Compact();
            }
        } guard{this};
        const size_t count = handlers_.size();
        for (size_t i = 0; i < count; ++i) {
            if (handlers_[i].token == 0) continue;
            // Held by a shared pointer: the vector may grow while the handler runs, and copying the
            // pointer costs no allocation where copying the function might.
            std::shared_ptr<Handler> handler = handlers_[i].handler;
            (*handler)(sender, args);
        }
    }
    size_t HandlerCount() const {
        size_t n = 0;
        for (const auto& entry : handlers_) n += entry.token != 0;
        return n;
    }

private:
    struct Entry {
        EventToken token;
        std::shared_ptr<Handler> handler;
    };
    void Compact() { std::erase_if(handlers_, [](const Entry& e) { return e.token == 0; }); }

    std::vector<Entry> handlers_;
    EventToken lastToken_ = 0;
    int raising_ = 0;
};

/// Argument record for events that carry nothing.
struct NoArgs {};

}  // namespace ms
