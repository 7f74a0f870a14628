#pragma once
// A small HTTP/1.1 server on 127.0.0.1 for tests and benchmarks: it listens on a free port, answers GET
// requests from a table of routes on its own thread (404 for anything else) and closes each connection
// after its answer. A route can also hold a connection open without answering, to stand for a server
// that hangs.

#include <atomic>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace ms::test {

class LocalHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string reason = "OK";
        std::string body{};
        std::string contentType = "text/plain; charset=utf-8";
        std::vector<std::pair<std::string, std::string>> headers{};
        /// Leaves out Content-Length: the body then ends when the connection closes.
        bool omitLength = false;
        /// Never answers; the connection stays open until the client closes it.
        bool hang = false;
    };

    LocalHttpServer();
    ~LocalHttpServer();
    LocalHttpServer(const LocalHttpServer&) = delete;
    LocalHttpServer& operator=(const LocalHttpServer&) = delete;

    /// Answers GET `path` (with its leading slash) with `reply` from now on.
    void Route(const std::string& path, Reply reply);
    void Text(const std::string& path, std::string body) { Route(path, Reply{.body = std::move(body)}); }
    void Redirect(const std::string& path, const std::string& location);

    int port() const { return port_; }
    /// "http://127.0.0.1:PORT" + path.
    std::string Url(std::string_view path) const;
    /// Requests parsed so far.
    int requestCount() const { return requests_.load(); }
    /// Connections the server holds open right now.
    int openConnections() const { return open_.load(); }

    /// A port on 127.0.0.1 that nothing listens on (it was free a moment ago).
    static int UnusedPort();

private:
    struct Connection;
    void Run();
    Reply Lookup(const std::string& path);

    int listenFd_ = -1;
    int wakeFds_[2] = {-1, -1};
    int port_ = 0;
    std::mutex mutex_;
    std::unordered_map<std::string, Reply> routes_;
    std::atomic<int> requests_{0};
    std::atomic<int> open_{0};
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

}  // namespace ms::test
