/*
 * Runs a real server inside the test's own process and gives the client tests a way to press
 * buttons, read labels and send raw messages. A routine on the Pump object polls the server once
 * per frame, so it needs no thread and moves only as the world is stepped.
 */
#pragma once

#include "input/input.h"
#include "store/store.h"
#include "support/network_test.h"
#include "ui/button.h"
#include "ui/label.h"

namespace toehold {

/// The real lobby and maps as a client, against a server whose every word the test chooses.
class ClientTest : public NetworkTest {
protected:
    net::Server server;

    ClientTest() {
        store().clear();
        fps = 30;
        server.start({.port = 0}, 60);
        pump_ = world().create("Pump");
        // Tests go from the lobby to a map; without this the pump would vanish with the first
        // scene and the server would fall silent.
        pump_->surviveSceneChanges();
        world().routines().run(*pump_->add<Behaviour>(), pump());
    }

    static std::string text(std::string_view path) { return world().find(path)->getInChildren<Label>()->text; }
    static bool isShown(std::string_view path) {
        const Handle<Object> object = world().find(path);
        return object && object->isActive();
    }
    static void click(std::string_view path) {
        ASSERT_TRUE(isShown(path) && world().find(path)->get<Button>()->interactable) << path;
        world().find(path)->get<Button>()->onClick();
    }

    // Writes the values back to back as one message for the first client, so a client must already
    // be connected.
    template <class... Values> void send(const Values&... values) {
        server.send(server.clients().begin()->first, net::Writer()(values...).bytes());
    }

private:
    Routine pump() {
        for (;; co_await nextFrame()) server.poll();
    }

    Handle<Object> pump_;
};

} // namespace toehold
