#pragma once

#include "online/http_client.h"
#include "online/own_services.h"

namespace toehold {

/// The way to toehold-services, wherever they are. Until it is told, every request fails at once.
class ServicesLink {
public:
    void use(std::string url);
    /// The services start with the first request, so a run that needs none has none.
    void use(std::unique_ptr<OwnServices> own) { own_ = std::move(own); }
    bool exists() const { return own_ || !url_.empty(); }

    /// The request's `url` is a path on the services, or a whole address elsewhere.
    Answer<std::string> send(HttpRequest request);
    /// The host that the services are reached at.
    std::string host() const;

    void update();
    bool isBusy() const { return (http_ && http_->isBusy()) || (own_ && own_->isStarting()); }
    /// Fails every request under way, and every later one.
    void close();

private:
    std::unique_ptr<HttpClient> http_; ///< made by the first request
    bool closed_ = false;
    std::string url_;
    std::unique_ptr<OwnServices> own_;
};

} // namespace toehold
