/*
 * Speaks JSON over HTTP to a server on loopback, one blocking request at a time. signIn() fetches
 * a challenge, signs it with the key and keeps the token, which send() adds to later requests. The
 * user id and profile path follow from the key, so a changed key needs a new signIn().
 */
#pragma once

#include "signing/signing.h"

#include <arpa/inet.h>
#include <httplib.h>
#include <nlohmann/json.hpp>

namespace toehold {

/// One player who speaks to toehold-services directly, and waits for each answer.
class ServicesClient {
public:
    struct Reply {
        int status = 0; ///< 0 when no answer came
        nlohmann::json json;
    };

    KeyPair key = KeyPair::generate();
    std::string token;

    explicit ServicesClient(int port) { connectTo(port); }
    /// From another loopback address than 127.0.0.1.
    ServicesClient(int port, std::string from) : from_(std::move(from)) { connectTo(port); }
    // Only the number after the last colon is used, so a URL ending in :8080 gives 8080; the host
    // is always 127.0.0.1.
    explicit ServicesClient(const std::string& url) { connectTo(std::stoi(url.substr(url.rfind(':') + 1))); }

    // Replaces the connection but keeps key and token, so a client can follow a server to another
    // port.
    void connectTo(int port) {
        http_ = std::make_unique<httplib::Client>("127.0.0.1", port);
        http_->set_keep_alive(true);
        http_->set_tcp_nodelay(true);
        // Paths go out as written, so callers must escape them.
        http_->set_url_encode(false);
        http_->set_read_timeout(60);
        if (!from_.empty())
            http_->set_socket_options([from = from_](socket_t socket) {
                // Port 0 lets the kernel pick one. Binding before the connect is what fixes the
                // source address.
                sockaddr_in address{AF_INET, 0, {}};
                inet_pton(AF_INET, from.c_str(), &address.sin_addr);
                bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address);
            });
    }

    std::string id() const { return userIdOf(key.publicKey()); }
    std::string profilePath() const { return "/v1/documents/users2/" + id(); }

    Reply send(const std::string& method, const std::string& path, const std::string& body = {}) {
        httplib::Request request;
        request.method = method;
        request.path = path;
        request.body = body;
        if (!token.empty()) request.set_header("Authorization", "Bearer " + token);
        const httplib::Result result = http_->send(request);
        // A body that is not JSON becomes a discarded value instead of throwing here; at() on it
        // throws later.
        return result ? Reply{result->status, nlohmann::json::parse(result->body, nullptr, false)} : Reply{};
    }

    /// The body of a sign-in that answers a fresh challenge.
    nlohmann::json proof() {
        const std::string challenge = send("POST", "/v1/challenges").json.at("challenge");
        return {{"publicKey", key.publicKey()},
                {"challenge", challenge},
                {"signature", key.sign(signInStatement(challenge))}};
    }

    void signIn() { token = send("POST", "/v1/sessions", proof().dump()).json.at("token"); }
    int upload(const nlohmann::json& profile) { return send("PUT", profilePath(), profile.dump()).status; }
    nlohmann::json profile() { return send("GET", profilePath()).json.at("document"); }

private:
    std::string from_;
    std::unique_ptr<httplib::Client> http_;
};

} // namespace toehold
