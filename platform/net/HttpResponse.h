#pragma once
// The outcome of one HTTP request: either a response with a status below 400 and its whole body, or a
// failure (no connection, an HTTP error status, a body over the limit, a refused URL) with a text for people.

#include <string>

namespace ms {

struct HttpResponse {
    /// True for a status below 400 with the body complete; false for every failure.
    bool ok = false;
    /// The final response's status (after redirects); 0 when no response arrived.
    long status = 0;
    /// The body as received (bytes, not decoded); kept for HTTP error statuses too.
    std::string body;
    /// The Content-Type header of the final response, "" when there was none.
    std::string contentType;
    /// Why the request failed ("HTTP/1.1 404 Not Found", "Couldn't connect to server..."); "" when ok.
    std::string error;
    /// The URL that was asked for.
    std::string url;
};

}  // namespace ms
