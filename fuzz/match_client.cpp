// What a hostile server can send to a client in the middle of a race.

#include "multiplayer/multiplayer_handler.h"
#include "net/network_manager.h"
#include "scene/scenes.h"
#include "support/match_input.h"

namespace toehold {
namespace {

using namespace net;

/// Loading a map takes far longer than an input, so one match serves many, for as long as it lasts.
class Match {
public:
    Match() {
        log::setThreshold(log::Level::Error);
        world().spawn(Template::named("services/sound"));
        scenes().open("MultiplayerLobby");
        NetworkManager::instance->patience = 1e6f;
        NetworkManager::instance->startClient({.port = silentServer_.port()});
        client().interpret(Reader(Writer()(Message::Welcome, Connection{0}).bytes()));
        spawn(1, {}, false, "SceneLoader");
        scenes().open("HarbourSprint");
        spawn(2, {}, false, "Pads");
        spawn(3, {}, true, "kit/life/bear");
        spawn(4, Connection{0}, true, "race/racer");
        spawn(5, Connection{1}, true, "race/racer");
    }

    static bool isOn() { return NetworkManager::instance && client().isStarted(); }

    static void play(ByteView input) {
        playMessages(input, [](const Bytes& message) {
            if (!isOn()) return;
            try {
                client().interpret(Reader(message));
            } catch (const BadMessage&) {
                // The client would leave now, which the tests cover. Staying saves loading the map again.
            }
        });
    }

private:
    static Client& client() { return NetworkManager::instance->client; }

    static void spawn(std::uint16_t id, Connection owner, bool fromTemplate, const std::string& name) {
        Writer message;
        writePose(message(Message::Spawn, ObjectId{id}, owner, fromTemplate, name), {{0, 1.5f, 0}});
        client().interpret(Reader(message.bytes()));
    }

    Transport silentServer_ = Transport::listen({.port = 0}, 1, 1);
    World world_;
};

} // namespace
} // namespace toehold

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static std::optional<toehold::Match> match;
    static int inputs = 0;
    if (inputs++ % 200 == 0 || !match->isOn()) match.emplace();
    match->play({data, size});
    return 0;
}
