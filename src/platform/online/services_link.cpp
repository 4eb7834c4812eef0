#include "online/services_link.h"

#include <curl/curl.h>

namespace toehold {

void ServicesLink::use(std::string url) { url_ = url.erase(url.find_last_not_of('/') + 1); }

Answer<std::string> ServicesLink::send(HttpRequest request) {
    if (request.url.starts_with('/')) {
        if (own_) {
            const auto ownUrl = co_await own_->url();
            url_ = *ownUrl;
        }
        if (url_.empty()) throw RequestFailure("no services are set");
        request.url.insert(0, url_);
    }
    co_return co_await http_.send(std::move(request));
}

std::string ServicesLink::host() const {
    const std::unique_ptr<CURLU, decltype(&curl_url_cleanup)> url(curl_url(), curl_url_cleanup);
    char* part = nullptr;
    curl_url_set(url.get(), CURLUPART_URL, url_.c_str(), 0);
    curl_url_get(url.get(), CURLUPART_HOST, &part, 0);
    const std::string host = part ? part : "";
    curl_free(part);
    return host;
}

void ServicesLink::update() {
    if (own_) own_->update();
    http_.deliver();
}

void ServicesLink::close() {
    url_.clear();
    const auto own = std::move(own_);
    http_.close();
}

} // namespace toehold
