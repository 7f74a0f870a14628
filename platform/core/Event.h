#pragma once
// A list of handlers called with the sender and an argument record, in the order of subscription. Every
// subscription belongs to a component, its owner, and ends by itself when the owner is destroyed; what a
// handler throws is reported by the dispatcher in the owner's name (the callback named after the event)
// and the other handlers still run. Subscribing or unsubscribing during a raise is safe: a handler
// removed during a raise is not called later in that raise, and one added during a raise is first called
// by the next raise.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace ms {

class Object;

/// Identifies one subscription; 0 is never handed out.
using EventToken = uint64_t;

namespace detail {
/// Runs `call(context)` through the owner's scene dispatcher, which reports an exception in the owner's name.
void InvokeAsOwner(Component& owner, const char* callback, void (*call)(void*), void* context);
}  // namespace detail

template <class Args, class Sender = Object>
class Event {
public:
    using Handler = std::function<void(Sender* sender, const Args& args)>;

    /// `name` is the callback named in error reports ("UpdateLocal"); a string literal.
    explicit Event(const char* name) : name_(name) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    /// Calls `handler` on every raise until `owner` is destroyed or the token is unsubscribed. The owner's
    /// being disabled does not pause it.
    EventToken Subscribe(Component& owner, Handler handler) {
        handlers_.push_back({++lastToken_, Ref<Component>(owner), std::make_shared<Handler>(std::move(handler))});
        return lastToken_;
    }
    /// Ends a subscription before its owner ends; unknown or ended tokens are ignored.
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
            Component* owner = handlers_[i].owner.Get();
            if (!owner) {
                handlers_[i].token = 0;  // the owner is gone, and its subscription with it
                continue;
            }
            // Held by a shared pointer: the vector may grow while the handler runs, and copying the
            // pointer costs no allocation where copying the function might.
            std::shared_ptr<Handler> handler = handlers_[i].handler;
            Call call{handler.get(), sender, &args};
            detail::InvokeAsOwner(*owner, name_, &Call::Run, &call);
        }
    }
    /// Subscriptions that are still on (their owners still there).
    size_t HandlerCount() const {
        size_t n = 0;
        for (const auto& entry : handlers_) n += entry.token != 0 && entry.owner;
        return n;
    }
    const char* name() const { return name_; }

private:
    struct Entry {
        EventToken token;
        Ref<Component> owner;
        std::shared_ptr<Handler> handler;
    };
    struct Call {
        Handler* handler;
        Sender* sender;
        const Args* args;
        static void Run(void* self) {
            auto* c = static_cast<Call*>(self);
            (*c->handler)(c->sender, *c->args);
        }
    };
    void Compact() {
        std::erase_if(handlers_, [](const Entry& e) { return e.token == 0 || !e.owner; });
    }

    const char* name_;
    std::vector<Entry> handlers_;
    EventToken lastToken_ = 0;
    int raising_ = 0;
};

/// Argument record for events that carry nothing.
struct NoArgs {};

}  // namespace ms
