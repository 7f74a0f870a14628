#pragma once
// HTTP GET requests that never block the game: transfers advance only when Poll is called (once per
// frame), each Poll moves data for at most a small time budget (what is left waits for the next one), and
// each outcome is handed to its callback from inside Poll, on the calling thread. A request with an owner
// is tied to it: once the owner is destroyed (or asked to be) the transfer is cancelled in the transfer
// layer and its callback never runs.

#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/net/HttpRequest.h"
#include "platform/net/HttpResponse.h"

namespace ms {

/// Names one request for Cancel; 0 is never handed out.
using HttpTransferId = uint64_t;

struct HttpClientSettings {
    /// Seconds of network work one Poll does at most before it leaves the rest for the next (one socket's
    /// work is never split, so a poll can run over by that much).
    double pollBudgetSeconds = 0.0005;
    /// Connections open at once; further requests wait for a free one, so a burst of requests does not
    /// open hundreds of connections in one frame.
    int maxConnections = 16;
    /// Requests handed to libcurl per Poll at most (starting one costs a good part of a millisecond).
    int startsPerPoll = 4;
};

class HttpClient {
public:
    using Callback = std::function<void(HttpResponse response)>;
    /// Hears exceptions thrown by callbacks (the owner, or nullptr for a request without one); the
    /// remaining callbacks of the poll still run.
    using ErrorReporter = std::function<void(Object* owner, std::exception_ptr error)>;

    explicit HttpClient(HttpClientSettings settings = {});
    /// Cancels every transfer; no callback runs.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    /// Starts a GET and returns at once; `done` runs from a later Poll with the outcome. A URL that is not
    /// http or https is refused without touching the network; its failure arrives at the next Poll.
    HttpTransferId Get(HttpRequest request, Callback done);
    /// The same, tied to `owner`: nothing runs for an owner that is gone by then, and its transfer ends.
    HttpTransferId Get(HttpRequest request, Ref<Object> owner, Callback done);
    /// Ends a transfer without calling its callback; false when it has already been delivered.
    bool Cancel(HttpTransferId id);
    void CancelAll();

    /// Advances every transfer by what the network has ready (no waiting), cancels those whose owner is
    /// gone, and calls the callbacks of those that have finished.
    void Poll();
    /// Cancels the transfers whose owner is gone, without advancing the others.
    void DropOrphans();

    /// Requests started and not yet delivered or cancelled.
    size_t pendingCount() const;
    void SetErrorReporter(ErrorReporter reporter) { reporter_ = std::move(reporter); }

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
    ErrorReporter reporter_;
};

}  // namespace ms
