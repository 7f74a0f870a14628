/*
 * Serves prepared HTTP replies on the loopback address from one background thread. The constructor
 * opens the listener and a wake pipe before that thread starts; Run then accepts connections,
 * collects a request up to its blank line, looks up the path, sends the reply and closes.
 * Connections belong to that thread alone, while the routes are shared with callers under mutex_.
 * A path without a route when its request is handled gets a 404.
 */
#include "tests/support/LocalHttpServer.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace ms::test {
namespace {

[[noreturn]] void Die(const char* what) {
    std::perror(what);
    std::abort();
}

void NonBlocking(int fd) { fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK); }

int Listen(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) Die("LocalHttpServer: socket");
    int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel pick a free port, which getsockname reads back below.
    addr.sin_port = 0;
    if (::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) != 0) Die("LocalHttpServer: bind");
    if (::listen(fd, 1024) != 0) Die("LocalHttpServer: listen");
    socklen_t len = sizeof addr;
    getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
    port = ntohs(addr.sin_port);
    // Run accepts until accept4 fails; on a blocking listener that loop would wait for the next
    // client.
    NonBlocking(fd);
    return fd;
}

}  // namespace

struct LocalHttpServer::Connection {
    int fd = -1;
    std::string in;
    std::string out;
    // Bytes of `out` already sent; the rest goes out in later rounds.
    size_t sent = 0;
    bool answered = false;  ///< a reply (or a hang) was chosen
    bool hanging = false;
};

LocalHttpServer::LocalHttpServer() {
    listenFd_ = Listen(port_);
    if (::pipe2(wakeFds_, O_CLOEXEC | O_NONBLOCK) != 0) Die("LocalHttpServer: pipe");
    thread_ = std::thread([this] { Run(); });
}

LocalHttpServer::~LocalHttpServer() {
    // The order matters: the flag is set before the byte wakes poll, which could otherwise wait up
    // to 200 ms, and the thread is joined before the descriptors it polls are closed.
    stop_ = true;
    char byte = 1;
    [[maybe_unused]] auto written = ::write(wakeFds_[1], &byte, 1);
    thread_.join();
    ::close(listenFd_);
    ::close(wakeFds_[0]);
    ::close(wakeFds_[1]);
}

void LocalHttpServer::Route(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(reply);
}

void LocalHttpServer::Redirect(const std::string& path, const std::string& location) {
    Route(path, Reply{.status = 302, .reason = "Found", .body = "moved", .headers = {{"Location", location}}});
}

std::string LocalHttpServer::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + std::string(path);
}

// The listener is closed again, so the port is not reserved once this returns.
int LocalHttpServer::UnusedPort() {
    int port = 0;
    int fd = Listen(port);
    ::close(fd);
    return port;
}

// Returns a copy, so the lock is not held while the reply is sent.
LocalHttpServer::Reply LocalHttpServer::Lookup(const std::string& path) {
    std::lock_guard lock(mutex_);
    if (auto it = routes_.find(path); it != routes_.end()) return it->second;
    return Reply{.status = 404, .reason = "Not Found", .body = "no such page: " + path};
}

void LocalHttpServer::Run() {
    std::vector<std::unique_ptr<Connection>> connections;
    std::vector<pollfd> fds;
    auto close = [&](size_t i) {
        ::close(connections[i]->fd);
        connections.erase(connections.begin() + static_cast<std::ptrdiff_t>(i));
        --open_;
    };
    while (!stop_) {
        fds.clear();
        fds.push_back({wakeFds_[0], POLLIN, 0});
        fds.push_back({listenFd_, POLLIN, 0});
        // POLLOUT is asked for only while bytes are left to send. An idle socket is usually
        // writable, and poll would return at once, round after round.
        for (auto& c : connections)
            fds.push_back({c->fd, static_cast<short>(POLLIN | (c->sent < c->out.size() ? POLLOUT : 0)), 0});
        if (::poll(fds.data(), fds.size(), 200) < 0 && errno != EINTR) Die("LocalHttpServer: poll");
        if (fds[1].revents & POLLIN) {
            while (true) {
                int fd = ::accept4(listenFd_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
                if (fd < 0) break;
                auto c = std::make_unique<Connection>();
                c->fd = fd;
                connections.push_back(std::move(c));
                ++open_;
            }
        }
        // Connections accepted just now are not in `fds`; they are served from the next round.
        for (size_t i = fds.size() - 2; i-- > 0;) {
            Connection& c = *connections[i];
            short events = fds[i + 2].revents;
            if (events & (POLLIN | POLLHUP | POLLERR)) {
                char buffer[4096];
                ssize_t n = ::read(c.fd, buffer, sizeof buffer);
                // 0 bytes means the client has closed its side; this is also how a hanging
                // connection ends before the server stops.
                if (n == 0 || (n < 0 && errno != EAGAIN && errno != EINTR)) {
                    close(i);
                    continue;
                }
                if (n > 0) c.in.append(buffer, static_cast<size_t>(n));
            }
            if (!c.answered && c.in.find("\r\n\r\n") != std::string::npos) {
                c.answered = true;
                ++requests_;
                // "GET /path HTTP/1.1"
                size_t start = c.in.find(' ') + 1;
                // For "GET /a?b=1 HTTP/1.1" start is 4 and end is 10, so the route looked up is
                // "/a?b=1", query included.
                size_t end = c.in.find(' ', start);
                Reply r = Lookup(c.in.substr(start, end - start));
                if (r.hang) {
                    c.hanging = true;
                    continue;
                }
                c.out = "HTTP/1.1 " + std::to_string(r.status) + " " + r.reason + "\r\nContent-Type: " + r.contentType +
                        "\r\nConnection: close\r\n";
                // Without a length, the client learns where the body ends only from the close.
                if (!r.omitLength) c.out += "Content-Length: " + std::to_string(r.body.size()) + "\r\n";
                for (auto& [name, value] : r.headers) c.out += name + ": " + value + "\r\n";
                c.out += "\r\n" + r.body;
            }
            if (c.answered && !c.hanging && c.sent < c.out.size()) {
                // MSG_NOSIGNAL makes a send to a closed peer return an error instead of raising
                // SIGPIPE, which by default ends the process. After a partial send or EAGAIN the
                // rest waits for another round.
                ssize_t n = ::send(c.fd, c.out.data() + c.sent, c.out.size() - c.sent, MSG_NOSIGNAL);
                if (n > 0)
                    c.sent += static_cast<size_t>(n);
                else if (n < 0 && errno != EAGAIN && errno != EINTR) {
                    close(i);
                    continue;
                }
                if (c.sent == c.out.size()) close(i);
            }
        }
    }
    for (auto& c : connections) ::close(c->fd);
    open_ = 0;
}

}  // namespace ms::test
