#include "platform/net/HttpClient.h"

#include <curl/curl.h>

#include <poll.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <deque>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ms {
namespace {

constexpr const char* kAllowedProtocols = "http,https";
constexpr size_t kMaxReserve = size_t{4} << 20;

void GlobalInit() {
    // curl_global_init is not safe to race with itself; every client goes through here first.
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return std::string(s);
}

/// A URL or a server's text for messages: control characters would garble a log line, and a huge one
/// would drown it.
std::string Printable(const std::string& text) {
    std::string out;
    for (char c : text.substr(0, 200)) out += std::iscntrl(static_cast<unsigned char>(c)) ? '?' : c;
    if (text.size() > 200) out += "...";
    return out;
}

/// "" when the URL may be fetched, otherwise why not.
std::string RefusalOf(const std::string& url) {
    if (url.find('\0') != std::string::npos) return "the URL \"" + Printable(url) + "\" holds a NUL character";
    CURLU* parsed = curl_url();
    if (!parsed) return "out of memory while reading the URL";
    std::string refusal;
    CURLUcode rc = curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0);
    char* scheme = nullptr;
    if (rc != CURLUE_OK) {
        refusal = "\"" + Printable(url) + "\" is not a URL (" + curl_url_strerror(rc) + ")";
    } else if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) != CURLUE_OK || !scheme) {
        refusal = "\"" + Printable(url) + "\" has no scheme; only http and https URLs are fetched";
    } else {
        std::string s = scheme;
        std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
        if (s != "http" && s != "https")
            refusal = "only http and https URLs are fetched, not " + s + ": \"" + Printable(url) + "\"";
    }
    curl_free(scheme);
    curl_url_cleanup(parsed);
    return refusal;
}

std::string SizeText(size_t bytes) {
    if (bytes % (size_t{1} << 20) == 0) return std::to_string(bytes >> 20) + " MiB";
    if (bytes % 1024 == 0) return std::to_string(bytes >> 10) + " KiB";
    return std::to_string(bytes) + " bytes";
}

}  // namespace

struct HttpClient::Impl {
    struct Transfer {
        HttpTransferId id = 0;
        CURL* easy = nullptr;
        HttpRequest request;
        Ref<Object> owner;
        bool owned = false;
        Callback done;
        HttpResponse response;
        std::string statusLine;
        bool tooLarge = false;
        char errorText[CURL_ERROR_SIZE] = {};
    };

    explicit Impl(HttpClientSettings s) : settings(s) {
        GlobalInit();
        multi = curl_multi_init();
        if (!multi) return;
        // libcurl tells which sockets it waits on and when it wants time; Poll then drives only the
        // sockets that are ready, one at a time, and stops when its budget is spent.
        curl_multi_setopt(multi, CURLMOPT_SOCKETFUNCTION, &Impl::OnSocket);
        curl_multi_setopt(multi, CURLMOPT_SOCKETDATA, this);
        curl_multi_setopt(multi, CURLMOPT_TIMERFUNCTION, &Impl::OnTimer);
        curl_multi_setopt(multi, CURLMOPT_TIMERDATA, this);
        curl_multi_setopt(multi, CURLMOPT_MAX_TOTAL_CONNECTIONS,
                          static_cast<long>(std::max(settings.maxConnections, 1)));
    }
    ~Impl() {
        for (auto& [id, t] : transfers) Release(*t);
        transfers.clear();
        if (multi) curl_multi_cleanup(multi);
    }

    static bool OwnerGone(const Transfer& t) {
        if (!t.owned) return false;
        Object* o = t.owner.Get();
        return !o || o->IsDestroyRequested();
    }

    /// Takes the transfer out of libcurl; its connection is closed or returned to the cache.
    void Release(Transfer& t) {
        if (!t.easy) return;
        curl_multi_remove_handle(multi, t.easy);
        curl_easy_cleanup(t.easy);
        t.easy = nullptr;
        --active;
    }

    static size_t OnBody(char* data, size_t size, size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        size_t bytes = size * count;
        if (t.response.body.size() + bytes > t.request.maxBodyBytes) {
            t.tooLarge = true;
            return 0;  // anything but `bytes` makes libcurl stop with CURLE_WRITE_ERROR
        }
        t.response.body.append(data, bytes);
        return bytes;
    }

    static size_t OnHeader(char* data, size_t size, size_t count, void* user) {
        auto& t = *static_cast<Transfer*>(user);
        size_t bytes = size * count;
        std::string_view line(data, bytes);
        // Every response of a redirect chain (and any 100 Continue) starts with its own status line; the
        // last one is the answer.
        if (line.starts_with("HTTP/")) {
            t.statusLine = Printable(Trim(line));
            t.response.body.clear();
        } else if (line.size() > 15 &&
                   std::equal(line.begin(), line.begin() + 15, "content-length:", [](char a, char b) {
                       return std::tolower(static_cast<unsigned char>(a)) == b;
                   })) {
            // One allocation for the body instead of a dozen while it grows; only up to a few MiB, as the
            // length is the server's claim and the bytes may never come.
            std::string value = Trim(line.substr(15));
            size_t length = 0;
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), length);
            if (ec == std::errc{} && end == value.data() + value.size() && length <= t.request.maxBodyBytes)
                t.response.body.reserve(std::min(length, kMaxReserve));
        }
        return bytes;
    }

    static int OnSocket(CURL*, curl_socket_t socket, int what, void* user, void*) {
        auto& self = *static_cast<Impl*>(user);
        if (what == CURL_POLL_REMOVE)
            self.sockets.erase(socket);
        else
            self.sockets[socket] = what;
        return 0;
    }

    static int OnTimer(CURLM*, long timeoutMs, void* user) {
        auto& self = *static_cast<Impl*>(user);
        if (timeoutMs < 0)
            self.deadline.reset();
        else
            self.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        return 0;
    }

    using Clock = std::chrono::steady_clock;

    bool Spent(Clock::time_point start) const {
        return Clock::now() - start >= std::chrono::duration<double>(settings.pollBudgetSeconds);
    }

    /// Lets libcurl work on what is due (its timer, then ready sockets in turn) until the budget is spent.
    void Advance(Clock::time_point start) {
        auto spent = [&] { return Spent(start); };
        int running = 0;
        StartWaiting();
        if (deadline && Clock::now() >= *deadline) {
            deadline.reset();
            curl_multi_socket_action(multi, CURL_SOCKET_TIMEOUT, 0, &running);
        }
        if (sockets.empty() || spent()) return;
        fds.clear();
        for (auto [socket, what] : sockets) {
            short events = 0;
            if (what == CURL_POLL_IN || what == CURL_POLL_INOUT) events |= POLLIN;
            if (what == CURL_POLL_OUT || what == CURL_POLL_INOUT) events |= POLLOUT;
            fds.push_back({socket, events, 0});
        }
        if (::poll(fds.data(), fds.size(), 0) <= 0) return;
        // Sockets left over when a poll runs out of time go first next time, so none starves.
        const size_t count = fds.size();
        const size_t first = nextSocket % count;
        for (size_t k = 0; k < count; ++k) {
            const pollfd& p = fds[(first + k) % count];
            if (!p.revents || !sockets.count(p.fd)) continue;
            int mask = 0;
            if (p.revents & (POLLIN | POLLHUP)) mask |= CURL_CSELECT_IN;
            if (p.revents & POLLOUT) mask |= CURL_CSELECT_OUT;
            if (p.revents & (POLLERR | POLLNVAL)) mask |= CURL_CSELECT_ERR;
            curl_multi_socket_action(multi, p.fd, mask, &running);
            if (spent()) {
                nextSocket = first + k + 1;
                return;
            }
        }
        nextSocket = 0;
    }

    bool Start(Transfer& t) {
        t.easy = curl_easy_init();
        if (!t.easy) return false;
        const HttpRequest& r = t.request;
        CURL* e = t.easy;
        curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
        curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
        curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, kAllowedProtocols);
        curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
        curl_easy_setopt(e, CURLOPT_MAXREDIRS, static_cast<long>(std::max(r.maxRedirects, 0)));
        curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS,
                         static_cast<long>(std::clamp(r.connectTimeoutSeconds, 0.001f, 3600.0f) * 1000.0f));
        if (r.stallTimeoutSeconds > 0.0f) {
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_LIMIT, 1L);
            curl_easy_setopt(e, CURLOPT_LOW_SPEED_TIME,
                             std::max(1L, static_cast<long>(std::min(r.stallTimeoutSeconds, 86400.0f) + 0.5f)));
        }
        curl_easy_setopt(e, CURLOPT_MAXFILESIZE_LARGE,
                         static_cast<curl_off_t>(std::min<size_t>(r.maxBodyBytes, size_t{1} << 62)));
        curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Impl::OnBody);
        curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
        curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Impl::OnHeader);
        curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
        curl_easy_setopt(e, CURLOPT_ERRORBUFFER, t.errorText);
        curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
        // No signals: the name lookup runs on libcurl's resolver thread, and a game owns its signals.
        curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
        // The machine itself is never reached through a proxy (a developer's local server, the tests).
        curl_easy_setopt(e, CURLOPT_NOPROXY, "localhost,127.0.0.1,::1");
        curl_easy_setopt(e, CURLOPT_USERAGENT, "Mothership/1.0");
        if (curl_multi_add_handle(multi, e) != CURLM_OK) {
            curl_easy_cleanup(e);
            t.easy = nullptr;
            return false;
        }
        ++active;
        return true;
    }

    /// Hands waiting requests to libcurl while connections are free. Starting one costs libcurl a good
    /// part of a millisecond, so only a few start per poll: a burst of requests spreads over frames.
    void StartWaiting() {
        int started = 0;
        while (!waiting.empty() && active < settings.maxConnections && started < settings.startsPerPoll) {
            HttpTransferId id = waiting.front();
            waiting.pop_front();
            auto it = transfers.find(id);
            if (it == transfers.end()) continue;  // cancelled while it waited
            ++started;
            if (!Start(*it->second)) {
                it->second->response.error = "the HTTP request could not start (out of memory?)";
                ready.push_back(id);
            }
        }
    }

    void Finish(Transfer& t, CURLcode result) {
        HttpResponse& r = t.response;
        long status = 0;
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
        r.status = status;
        char* type = nullptr;
        if (curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &type) == CURLE_OK && type) r.contentType = type;
        if (t.tooLarge || result == CURLE_FILESIZE_EXCEEDED) {
            r.error = "the response is larger than the limit of " + SizeText(t.request.maxBodyBytes);
            r.body.clear();
        } else if (result != CURLE_OK) {
            r.error = t.errorText[0] ? std::string(t.errorText) : std::string(curl_easy_strerror(result));
            r.body.clear();
        } else if (status < 100 || status > 999) {
            // libcurl reads some garbled status lines as an answer without a status ("HTTP/20.1 405!") or
            // with one that is no HTTP status (a version of thirty digits gave -1).
            r.error = "the server's answer has no valid HTTP status line" +
                      (t.statusLine.empty() ? std::string() : ": \"" + t.statusLine + "\"");
            r.body.clear();
        } else if (status >= 400) {
            r.error = t.statusLine.empty() ? "HTTP status " + std::to_string(status) : t.statusLine;
        } else {
            r.ok = true;
        }
        Release(t);
    }

    HttpClientSettings settings;
    CURLM* multi = nullptr;
    /// The sockets libcurl waits on and for what (CURL_POLL_IN, ...), and when it next wants time.
    std::unordered_map<curl_socket_t, int> sockets;
    std::optional<std::chrono::steady_clock::time_point> deadline;
    std::vector<pollfd> fds;
    size_t nextSocket = 0;
    std::unordered_map<HttpTransferId, std::unique_ptr<Transfer>> transfers;
    /// Requests not yet handed to libcurl, oldest first; `active` are in its hands.
    std::deque<HttpTransferId> waiting;
    int active = 0;
    /// Finished transfers in the order they finished, waiting for their callbacks.
    std::vector<HttpTransferId> ready;
    HttpTransferId lastId = 0;
    bool polling = false;
};

HttpClient::HttpClient(HttpClientSettings settings) : impl_(std::make_unique<Impl>(settings)) {}

HttpClient::~HttpClient() = default;

HttpTransferId HttpClient::Get(HttpRequest request, Callback done) {
    return Get(std::move(request), Ref<Object>{}, std::move(done));
}

HttpTransferId HttpClient::Get(HttpRequest request, Ref<Object> owner, Callback done) {
    auto t = std::make_unique<Impl::Transfer>();
    t->id = ++impl_->lastId;
    t->owned = owner.WasSet();
    t->owner = std::move(owner);
    t->done = std::move(done);
    t->response.url = request.url;
    t->request = std::move(request);
    HttpTransferId id = t->id;
    Impl::Transfer& transfer = *t;
    impl_->transfers.emplace(id, std::move(t));

    std::string refusal = RefusalOf(transfer.request.url);
    if (refusal.empty() && !impl_->multi) refusal = "the HTTP client could not start (out of memory?)";
    if (refusal.empty()) {
        impl_->waiting.push_back(id);
    } else {
        transfer.response.error = std::move(refusal);
        impl_->ready.push_back(id);
    }
    return id;
}

bool HttpClient::Cancel(HttpTransferId id) {
    auto it = impl_->transfers.find(id);
    if (it == impl_->transfers.end()) return false;
    impl_->Release(*it->second);
    impl_->transfers.erase(it);
    return true;
}

void HttpClient::CancelAll() {
    for (auto& [id, t] : impl_->transfers) impl_->Release(*t);
    impl_->transfers.clear();
    impl_->ready.clear();
    impl_->waiting.clear();
}

void HttpClient::DropOrphans() {
    std::erase_if(impl_->transfers, [&](auto& entry) {
        if (!Impl::OwnerGone(*entry.second)) return false;
        impl_->Release(*entry.second);
        return true;
    });
}

void HttpClient::Poll() {
    Impl& m = *impl_;
    if (m.polling) return;  // a callback that polls again would deliver out of order
    m.polling = true;
    struct Reset {
        bool& flag;
        ~Reset() { flag = false; }
    } reset{m.polling};

    const auto start = Impl::Clock::now();
    DropOrphans();
    if (m.multi && !m.transfers.empty()) {
        m.Advance(start);
        // Releasing a finished transfer costs libcurl some work too; those left over wait in libcurl's
        // queue for the next poll. At least one goes each time, so a slow machine still makes progress.
        int left = 0;
        bool first = true;
        while (first || !m.Spent(start)) {
            CURLMsg* msg = curl_multi_info_read(m.multi, &left);
            if (!msg) break;
            if (msg->msg != CURLMSG_DONE) continue;
            first = false;
            // The message dies with the handle: read it before Finish releases the handle.
            CURL* easy = msg->easy_handle;
            CURLcode result = msg->data.result;
            Impl::Transfer* t = nullptr;
            curl_easy_getinfo(easy, CURLINFO_PRIVATE, reinterpret_cast<char**>(&t));
            if (!t) continue;
            m.Finish(*t, result);
            m.ready.push_back(t->id);
        }
    }

    // Callbacks may start or cancel requests: work on a list of ids, and look each one up again.
    std::vector<HttpTransferId> ready = std::exchange(m.ready, {});
    for (HttpTransferId id : ready) {
        auto it = m.transfers.find(id);
        if (it == m.transfers.end()) continue;
        std::unique_ptr<Impl::Transfer> t = std::move(it->second);
        m.transfers.erase(it);
        if (Impl::OwnerGone(*t)) continue;
        Object* owner = t->owner.Get();
        try {
            t->done(std::move(t->response));
        } catch (...) {
            if (reporter_)
                reporter_(owner, std::current_exception());
            else
                std::fprintf(stderr, "HttpClient: a response callback threw an exception\n");
        }
    }
}

size_t HttpClient::pendingCount() const { return impl_->transfers.size(); }

}  // namespace ms
