/*
 * Draws the developers' network panel along the right edge of the screen and turns its buttons
 * into calls on the discovery component and the network manager. Servers arrive through
 * ServerFoundCallback and collect in _endPoints, from which the list of join buttons is drawn.
 * Starting a server or a client is put off until the window has been closed.
 */
#include "multiplayer/network_discovery_hud.h"

#include "data/data.h"
#include "multiplayer/network_discovery.h"
#include "net/network_manager.h"

#include <imgui.h>

namespace toehold {

TOEHOLD_COMPONENT(NetworkDiscoveryHud);

namespace {

constexpr float width = 240, margin = 10, rowHeight = 30; // pixels

void heading(const char* text) {
    ImGui::Separator();
    ImGui::TextUnformatted(text);
}

/// A heading over one button that starts or stops something. Returns whether it was pressed.
bool switchRow(const char* title, bool running) {
    heading(title);
    // ImGui takes the button's identity from what follows the ###, so the caption can change
    // between Start and Stop while the button stays the same one.
    return ImGui::Button(fmt::format("{}###{}", running ? "Stop" : "Start", title).c_str(), {-1, rowHeight});
}

} // namespace

void NetworkDiscoveryHud::describe(Fields& f) { f("networkDiscovery", networkDiscovery); }

void NetworkDiscoveryHud::onWake() { setEnabled(DATA::Instance()->environment == ENVIROMENT::development); }

void NetworkDiscoveryHud::onStart() {
    if (!networkDiscovery) networkDiscovery = world().find<NetworkDiscovery>();
    networkDiscovery->listensToKeys = true;
    networkDiscovery->ServerFoundCallback.subscribe(this, [this](const net::Endpoint& server) {
        // A running search reports the same server again and again, and without this test each
        // report would add another button.
        if (std::ranges::count(_endPoints, server) == 0) _endPoints.push_back(server);
    });
}

void NetworkDiscoveryHud::onDestroy() {
    // The discovery component may have been destroyed first.
    if (networkDiscovery) networkDiscovery->listensToKeys = false;
}

void NetworkDiscoveryHud::draw() {
    NetworkDiscovery& discovery = *networkDiscovery;
    NetworkManager& network = *discovery.get<NetworkManager>();
    const ImVec2 screen = ImGui::GetIO().DisplaySize;
    // On a screen of 1280 by 720 the panel starts at x = 1280 - 240 - 10 = 1030 and is 720 - 20 =
    // 700 high.
    ImGui::SetNextWindowPos({screen.x - width - margin, margin});
    ImGui::SetNextWindowSize({width, screen.y - 2 * margin});
    ImGui::Begin("Discovery", nullptr, ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove);

    heading("Server");
    const bool start = ImGui::Button("Start", {ImGui::GetContentRegionAvail().x / 2, rowHeight});
    ImGui::SameLine();
    if (ImGui::Button("Stop", {-1, rowHeight})) network.server.stop();
    if (switchRow("Advertising", discovery.IsAdvertising))
        discovery.IsAdvertising ? discovery.StopSearchingOrAdvertising() : discovery.AdvertiseServer();
    if (switchRow("Searching", discovery.IsSearching))
        discovery.IsSearching ? discovery.StopSearchingOrAdvertising() : discovery.SearchForServers();
    const auto chosen = _endPoints.empty() ? std::nullopt : drawServerList();
    ImGui::End();

    try {
        // Both starts may throw, and every ImGui Begin needs its End, so they run after the window
        // is finished. A failure is logged and the panel carries on.
        if (start) network.startServer();
        if (chosen) {
            discovery.StopSearchingOrAdvertising();
            // The endpoint found belongs to the discovery socket, so just its host is used; the
            // port is the one that the game's own connection is set to.
            network.startClient({chosen->host, network.endpoint().port});
        }
    } catch (const net::TransportError& error) {
        log::error("{}", error.what());
    }
}

std::optional<net::Endpoint> NetworkDiscoveryHud::drawServerList() {
    heading("Servers");
    ImGui::BeginChild("Servers");
    std::optional<net::Endpoint> chosen;
    for (const net::Endpoint& server : _endPoints)
        if (ImGui::Button(server.host.c_str(), {-1, 0})) chosen = server;
    ImGui::EndChild();
    return chosen;
}

} // namespace toehold
