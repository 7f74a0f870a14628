#pragma once
// One HTTP GET: the URL and the limits that keep a bad server or a wrong URL from hanging or flooding the
// game. Only http:// and https:// URLs are fetched, also across redirects.

#include <cstddef>
#include <string>

namespace ms {

struct HttpRequest {
    std::string url{};
    /// Redirects followed before the request fails (a loop of redirects ends here).
    int maxRedirects = 5;
    /// Bytes of body kept; a larger body fails the request instead of filling memory.
    size_t maxBodyBytes = size_t{32} << 20;
    /// Seconds to reach the server (name lookup and connection); a dead host fails after this.
    float connectTimeoutSeconds = 10.0f;
    /// Seconds without a single byte arriving after which a stalled transfer fails; 0 waits for ever.
    float stallTimeoutSeconds = 30.0f;
};

}  // namespace ms
