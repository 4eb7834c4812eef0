/*
 * Ties the server and the client to the frame: a system polls both in the Receive phase, then
 * sends object states and flushes at the end of the frame. Managers take part only while enabled,
 * as they join and leave a roster that the system walks.
 */
#include "net/network_manager.h"

#include "scene/roster.h"
#include "scene/scenes.h"

namespace toehold {

TOEHOLD_COMPONENT(NetworkManager);

namespace {

/// Takes the news in before a frame's steps, and sends what they made after them.
class NetworkPump final : public System {
    void run(Phase phase) override {
        if (phase != Phase::Receive && phase != Phase::EndOfFrame) return;
        // Walks a copy, because a handler run by `poll` may enable or disable a manager and so
        // change the roster.
        for (NetworkManager* manager : std::vector(Roster<NetworkManager>::all()))
            world().guard(*manager, [&] { phase == Phase::Receive ? receive(*manager) : send(*manager); });
    }

    static void receive(NetworkManager& manager) {
        manager.server.poll();
        manager.client.poll();
    }

    static void send(NetworkManager& manager) {
        // States are sent before the flushes, so that they need not wait for the next frame's.
        manager.serverObjects.sendStates();
        manager.clientObjects.sendStates();
        manager.server.flush();
        manager.client.flush();
    }
};

} // namespace

void NetworkManager::describe(Fields& f) {
    f("address", address)("port", port)("patience", patience);
    f("loadableScenes", loadableScenes)("spawnableTemplates", spawnableTemplates);
}

void NetworkManager::onWake() {
    instance = this;
    object().surviveSceneChanges();
    world().system<NetworkPump>();
    scenes().changed.subscribe(this, [this] {
        serverObjects.adoptScene();
        clientObjects.reportScene();
    });
}

void NetworkManager::onEnable() { Roster<NetworkManager>::join(this); }

void NetworkManager::onDisable() { Roster<NetworkManager>::leave(this); }

void NetworkManager::onDestroy() {
    client.stop();
    server.stop();
}

} // namespace toehold
