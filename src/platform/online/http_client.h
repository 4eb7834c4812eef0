#pragma once

#include "online/answer.h"

#include <atomic>
#include <chrono>
#include <filesystem>

namespace toehold {

struct HttpRequest {
    std::string method = "GET";
    std::string url;                                       ///< http or https
    std::string token = {};                                ///< sent as a bearer token unless empty
    std::string json = {};                                 ///< the body
    std::int64_t maxSize = 4 << 20;                        ///< bytes; a longer response is a failure
    std::filesystem::path saveAs = {};                     ///< takes the response in place of memory
    std::shared_ptr<std::atomic<std::int64_t>> bytes = {}; ///< counts the response as it arrives
};

/// Makes requests without blocking. Everything here is called on the main thread.
class HttpClient {
public:
    /// Set by the module that does the work, in the programs that link one.
    static inline std::unique_ptr<HttpClient> (*make)() = nullptr;

    /// Fails every request that is under way.
    virtual ~HttpClient() = default;

    /// The body of a 2xx response. Any other status is a failure with that status, and so is silence.
    virtual Answer<std::string> send(HttpRequest request) = 0;

    /// Resolves the answers of the requests that have ended.
    virtual void deliver() = 0;
    virtual bool isBusy() const = 0;
};

} // namespace toehold
