// An input is "METHOD PATH", a line break and a body, sent by a signed-in player; $ME, $OTHER, $TICKET and $TOKEN stand
// for what could never be guessed. One whose first line names HTTP goes through the socket byte for byte instead.
#include "services/api.h"
#include "services/database.h"
#include "services/http_server.h"
#include "services/schema.h"
#include "support/raw_connection.h"
#include "support/services_client.h"

using namespace toehold;
using namespace toehold::services;

namespace {

void require(bool holds, const char* rule) {
    if (holds) return;
    fmt::print(stderr, "broken: {}\n", rule);
    std::abort();
}

class Target {
public:
    // The schema has to be there before a player signs in. The other player's profile and ticket
    // give an input something to harm, and others_ is read last, so that it holds them.
    Target() {
        createSchema(database_);
        for (ServicesClient* player : {&me_, &other_}) {
            player->signIn();
            player->upload({{"Coin", 7}, {"multiplayerwin", 1}});
        }
        ticket_ = other_.send("POST", "/v1/tickets", R"({"environment": "production", "queue": "default-queue"})")
                      .json.at("id");
        others_ = whatIsNotMine();
    }

    void run(std::string input) {
        // Each search resumes at the value just put in, so no value may contain the name it
        // replaces.
        for (const auto& [name, value] : {std::pair{"$ME", me_.id()}, std::pair{"$OTHER", other_.id()},
                                          std::pair{"$TICKET", ticket_}, std::pair{"$TOKEN", me_.token}})
            for (std::size_t at = 0; (at = input.find(name, at)) != std::string::npos;)
                input.replace(at, std::strlen(name), value);

        // Without a line break the whole input is the line and the body is empty. Otherwise the
        // body keeps its leading line break, which JSON allows.
        const std::string line = input.substr(0, input.find('\n'));
        if (line.find("HTTP") != std::string::npos) RawConnection(server_.port(), input).finish();
        else call(line, input.substr(line.size()));
        require(whatIsNotMine() == others_, "a player changes nothing but their own");
        database_.execute("DELETE FROM challenges"); // the clock stands still, so they would pile up
    }

private:
    void call(const std::string& line, const std::string& body) {
        // Without a space the whole line serves as both method and path, because npos + 1 is 0.
        const std::size_t space = line.find(' ');
        const auto before = myProfile();
        const Api::Response response = api_.answer({line.substr(0, space), line.substr(space + 1), me_.token, body});
        require(response.status < Status::InternalError, "no request makes the services fail");
        // Throws on an answer that isn't JSON, which ends the run like a broken rule, so successes
        // must be JSON too.
        const Json json = Json::parse(response.json);
        if (response.status == Status::Ok) return;
        require(json.contains("error"), "a refusal has a reason");
        require(myProfile() == before, "a refusal changes nothing");
    }

    // Empty when there is no profile, so deleting it counts as a change too.
    std::optional<std::string> myProfile() {
        return database_.selectValue<std::string>("SELECT body FROM profiles WHERE id = ?", {me_.id()});
    }

    // The player's own profile and tickets are left out, since requests may change them. The
    // settings are compared whole.
    std::vector<std::tuple<std::string>> whatIsNotMine() {
        return database_.select<std::string>("SELECT body FROM profiles WHERE id <> ? UNION SELECT body FROM settings "
                                             "UNION SELECT id FROM tickets WHERE user_id <> ?",
                                             {me_.id(), me_.id()});
    }

    // Each member uses ones above it: the API the database, the server the API, and the clients
    // the server's port.
    Database database_{"sqlite::memory:"};
    Api api_{database_, [] { return std::int64_t{1'700'000'000'000}; }};
    HttpServer server_{api_, "127.0.0.1", 0, {.proxies = {"127.0.0.1"}}}; // sends far more than any one player
    ServicesClient me_{server_.port()}, other_{server_.port()};
    std::string ticket_;
    std::vector<std::tuple<std::string>> others_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // One target serves all inputs, so what an input did to the player's own data is there for the
    // next.
    static Target target;
    target.run({data, data + size});
    return 0;
}
