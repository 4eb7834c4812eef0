// What a hostile client can send to a server in the middle of a race.

#include "multiplayer/dedicated_server.h"
#include "multiplayer/multiplayer_handler.h"
#include "multiplayer/safe_scene_loader.h"
#include "net/network_manager.h"
#include "support/match_input.h"

namespace toehold {
namespace {

using namespace net;

constexpr Connection bystander{0}, rogue{1};

/// Loading a map takes far longer than an input, so one match serves many.
class Match {
public:
    Match() {
        log::setThreshold(log::Level::Error);
        DedicatedServer({.at = {.port = 0}, .map = "HarbourSprint", .seats = 1, .limits = {.race = 1e9f}});
        enter(bystander);
        while (!MultiplayerHandler::instance) world().step(0.1f);
        server().clients().at(bystander).sceneLoaded = true;
        SafeSceneLoader::instance->allplayerdata.at(0).sceneloaded = true;
        while (MultiplayerHandler::instance->allplayerparent->children().empty()) world().step(0.1f);
    }

    void play(ByteView input) {
        enter(rogue);
        server().clients().at(rogue).sceneLoaded = true;
        const ObjectId own =
            NetworkManager::instance->serverObjects.spawn("race/racer", net::Pose{{-18, 1.4f, 17}}, rogue)->id();
        playMessages(input, [&](Bytes message) {
            // The rogue's player has a new number each time, so object 0 stands for it.
            if (message.size() > 2 && message[1] == 0 && message[2] == 0)
                std::ranges::copy(Writer()(own).bytes(), message.begin() + 1);
            if (server().clients().contains(rogue)) server().receive(rogue, message);
        });
        if (!server().clients().contains(bystander) || MultiplayerHandler::instance->winners.size() > 1) std::abort();
        server().kick(rogue, "done");
        MultiplayerHandler::instance->winners.clear();
        world().step(0.1f);
    }

private:
    static Server& server() { return NetworkManager::instance->server; }

    /// Its slot of the transport is unconnected, so what is sent to it goes nowhere.
    static void enter(Connection client) {
        server().clients()[client] = {.peer = client.clientId};
        server().clientStateChanged(client, ConnectionState::Started);
    }

    World world_;
};

} // namespace
} // namespace toehold

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::optional<toehold::Match> match;
    static int inputs = 0;
    if (inputs++ % 2000 == 0) match.emplace();
    match->play({data, size});
    return 0;
}
