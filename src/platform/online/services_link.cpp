/*
 * Sends a request to the services when its url starts with a slash, and otherwise straight to the
 * address given.
 */
#include "online/services_link.h"

namespace toehold {

void ServicesLink::use(std::string url) { url_ = url.erase(url.find_last_not_of('/') + 1); }

Answer<std::string> ServicesLink::send(HttpRequest request) {
    if (closed_) throw RequestFailure("the game is closing");
    if (request.url.starts_with('/')) {
        if (own_) {
            // Asked for each path, since a restarted program may listen on another port.
            const auto ownUrl = co_await own_->url();
            url_ = *ownUrl;
        }
        if (url_.empty()) throw RequestFailure("no services are set");
        request.url.insert(0, url_);
    }
    if (!HttpClient::make) throw RequestFailure("this program makes no requests");
    if (!http_) http_ = HttpClient::make();
    co_return co_await http_->send(std::move(request));
}

std::string ServicesLink::host() const {
    const size_t scheme = url_.find("//");
    const std::string rest = url_.substr(scheme == std::string::npos ? 0 : scheme + 2);
    // An IPv6 address loses its brackets: "[::1]:80/x" gives "::1".
    return rest.starts_with('[') ? rest.substr(1, rest.find(']') - 1) : rest.substr(0, rest.find_first_of(":/"));
}

void ServicesLink::update() {
    if (own_) own_->update();
    if (http_) http_->deliver();
}

void ServicesLink::close() {
    closed_ = true;
    own_.reset();
    http_.reset();
}

} // namespace toehold
