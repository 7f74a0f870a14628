// What a server sends, received by the game's HTTP client: a local listening socket answers the client's
// request with the input and closes, and the client is polled as the game polls it, once a frame.

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/LoaderTargets.h"
#include "platform/net/HttpClient.h"

namespace ms::fuzz {

namespace {

[[noreturn]] void Fault(const char* what, const std::string& detail = {}) {
    std::fprintf(stderr, "HTTP client fault: %s%s\n", what, detail.c_str());
    std::abort();
}

/// A non-blocking listening socket on the loopback interface, opened once; its port.
int Listener(int& port) {
    static int listener = -1, listening = 0;
    if (listener < 0) {
        listener = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (listener < 0 || ::bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            ::listen(listener, 16) != 0 || ::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size) != 0)
            Fault("no local socket to listen on");
        listening = ntohs(address.sin_port);
    }
    port = listening;
    return listener;
}

/// One connection of the server: reads the request's head, then sends the input and closes its side.
struct Connection {
    Connection() = default;
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;
    int fd = -1;
    std::string request;
    size_t sent = 0;
    bool closedSending = false;

    ~Connection() {
        if (fd >= 0) ::close(fd);
    }
    void Serve(std::string_view response) {
        char buffer[4096];
        for (ssize_t got; (got = ::recv(fd, buffer, sizeof buffer, MSG_DONTWAIT)) > 0;)
            request.append(buffer, static_cast<size_t>(got));
        if (request.find("\r\n\r\n") == std::string::npos || closedSending) return;
        while (sent < response.size()) {
            ssize_t put = ::send(fd, response.data() + sent, response.size() - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
            if (put <= 0) return;
            sent += static_cast<size_t>(put);
        }
        ::shutdown(fd, SHUT_WR);
        closedSending = true;
    }
};

}  // namespace

void ReceiveHttpResponse(std::string_view input) {
    int port = 0;
    const int listener = Listener(port);
    HttpClient client;
    HttpRequest request;
    request.url = "http://127.0.0.1:" + std::to_string(port) + "/fuzz";
    // No redirects: a Location naming another host would send the client out to the network.
    request.maxRedirects = 0;
    request.maxBodyBytes = 4096;
    request.connectTimeoutSeconds = 1.0f;
    request.stallTimeoutSeconds = 1.0f;
    std::optional<HttpResponse> outcome;
    int delivered = 0;
    client.Get(request, [&](HttpResponse response) {
        outcome = std::move(response);
        ++delivered;
    });

    // Every connection is answered the same way (a client may open another after a broken one).
    std::vector<std::unique_ptr<Connection>> connections;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(900);
    while (!outcome) {
        if (std::chrono::steady_clock::now() > deadline) Fault("no outcome within 0.9 s");
        for (int fd; (fd = ::accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0;)
            connections.emplace_back(std::make_unique<Connection>())->fd = fd;
        for (auto& connection : connections) connection->Serve(input);
        client.Poll();
    }
    client.Poll();
    if (delivered != 1) Fault("outcomes delivered: ", std::to_string(delivered));

    const HttpResponse& r = *outcome;
    if (r.ok && (r.status <= 0 || r.status >= 400 || !r.error.empty()))
        Fault("ok with the status ", std::to_string(r.status) + " and the error \"" + r.error + "\"");
    if (!r.ok && r.error.empty()) Fault("a failure without a reason, status ", std::to_string(r.status));
    if (r.body.size() > request.maxBodyBytes) Fault("a body over the limit: ", std::to_string(r.body.size()));
    // The reason goes into log lines and onto the screen.
    for (char c : r.error)
        if (std::iscntrl(static_cast<unsigned char>(c))) Fault("a control character in the error: ", r.error);
}

}  // namespace ms::fuzz
