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

/// Makes requests on a thread of its own. Everything here is called on the main thread.
class HttpClient {
public:
    HttpClient();
    ~HttpClient();

    /// The body of a 2xx response. Any other status is a failure with that status, and so is silence.
    Answer<std::string> send(HttpRequest request);

    /// Resolves the answers of the requests that have ended.
    void deliver();
    bool isBusy() const { return !answers_.empty(); }

    /// Fails every request under way, and every later one.
    void close();

private:
    class Transfer;
    class Worker;

    std::unique_ptr<Worker> worker_; ///< made by the first request
    std::vector<std::pair<const Transfer*, Answer<std::string>>> answers_;
    bool closed_ = false;
};

} // namespace toehold
