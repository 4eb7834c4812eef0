/*
 * The server lists its clients, has them show the panel and starts the load; each client reports
 * when its own load ends, and the panel goes once everyone still listed has reported. A client
 * that disconnects is taken off the list, so it can't hold the others up. The list is kept on the
 * server, and the clients are sent only the panel's state and the two counts.
 */
#include "multiplayer/safe_scene_loader.h"

#include "multiplayer/player_spawner.h"
#include "net/network_manager.h"
#include "ui/label.h"

namespace toehold {

TOEHOLD_COMPONENT(SafeSceneLoader);

void SafeSceneLoader::describe(Fields& f) { f("LoadingPanel", LoadingPanel)("loadingtext", loadingtext); }

void SafeSceneLoader::onWake() {
    instance = this;
    showPanel(false);
}

void SafeSceneLoader::onStartServer() {
    networkObject().manager()->server.clientStateChanged.subscribe(this, &SafeSceneLoader::forget);
}

void SafeSceneLoader::onStartClient() {
    networkObject().manager()->clientObjects.sceneLoaded.subscribe(this, &SafeSceneLoader::OnSceneLoadingEnd);
}

void SafeSceneLoader::onStopClient() {
    if (NetworkManager* network = networkObject().manager()) network->clientObjects.sceneLoaded.unsubscribe(this);
    // A client that stops in the middle of a load can't count on the server's call to hide the
    // panel.
    if (LoadingPanel) showPanel(false);
}

void SafeSceneLoader::LoadScene(const std::string& scene) {
    NetworkManager* network = networkObject().manager();
    if (!network || !network->isServer()) return log::error("Only server can load scene");
    // The list has to be complete before the load starts, because a report from a client that
    // isn't in it marks nobody.
    allplayerdata.clear();
    for (const auto& [connection, client] : network->server.clients()) allplayerdata.push_back({connection.clientId});
    enableloadinpanel(true);
    updateplayercount(1, static_cast<int>(allplayerdata.size()));
    network->serverObjects.loadScene(scene);
}

void SafeSceneLoader::OnSceneLoadingEnd() {
    OnLoadingComplete(networkObject().manager()->client.connection().clientId);
}

bool SafeSceneLoader::hasLoaded(net::Connection client) const {
    return std::ranges::any_of(allplayerdata,
                               [&](const auto& entry) { return entry.id == client.clientId && entry.sceneloaded; });
}

void SafeSceneLoader::markLoaded(net::Connection sender, int id) {
    // A report counts only when the id sent is the sender's own. A repeated one changes no entry.
    for (allplayerloadingdata& entry : allplayerdata)
        if (entry.id == id && id == sender.clientId) entry.sceneloaded = true;
    reportProgress();
}

void SafeSceneLoader::forget(net::Connection client, net::ConnectionState state) {
    if (state != net::ConnectionState::Stopped) return;
    // Leaving can complete the load: with 3 of 4 loaded, the departure of the fourth makes it 3 of
    // 3.
    if (std::erase_if(allplayerdata, [&](const auto& entry) { return entry.id == client.clientId; })) reportProgress();
}

void SafeSceneLoader::reportProgress() {
    const auto loaded = std::ranges::count(allplayerdata, true, &allplayerloadingdata::sceneloaded);
    updateplayercount(static_cast<int>(loaded), static_cast<int>(allplayerdata.size()));
    // An empty list passes too, since 0 is not below 0.
    if (loaded < std::ssize(allplayerdata)) return;
    enableloadinpanel(false);
    if (const auto spawner = world().find<PlayerSpawner>()) spawner->LoadCharacters();
}

void SafeSceneLoader::showPanel(bool on) { LoadingPanel->setActive(on); }

void SafeSceneLoader::showCount(int a, int b) {
    loadingtext->text = fmt::format("{}/{} player successfully connected :)", a, b);
}

} // namespace toehold
