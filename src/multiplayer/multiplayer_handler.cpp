/*
 * Keeps the order of finish and turns the end of a match into a result, a podium or an error
 * notice. On the server, AddWinnerServer() records and broadcasts a placing and ends the match
 * once the podium is full; a client keeps its own list through AddWinnerClient(). Client endings
 * pass through CleanClientForNextMatch(), which acts once, whether the cause is a win, a timeout,
 * a notice or a lost connection.
 */
#include "multiplayer/multiplayer_handler.h"

#include "core/shown_text.h"
#include "data/data.h"
#include "data/sound_manager.h"
#include "graphics/camera.h"
#include "graphics/virtual_camera.h"
#include "level/game_manager.h"
#include "multiplayer/chat_records.h"
#include "multiplayer/multiplayer_ui_manager.h"
#include "multiplayer/player_spawner.h"
#include "multiplayer/racer_names.h"
#include "net/network_manager.h"
#include "tween/tween.h"
#include "ui/button.h"
#include "ui/label.h"

#include <ranges>

namespace toehold {

TOEHOLD_COMPONENT(MultiplayerHandler);

void MultiplayerHandler::describe(Fields& f) {
    f("MapIndexOnData", MapIndexOnData)("allplayerparent", allplayerparent);
    f("sessiontimoutNotice", sessiontimoutNotice)("onlyoneplayerleftNotice", onlyoneplayerleftNotice);
    f("virtualCamera", virtualCamera)("stateDrivenCamera", stateDrivenCamera)("waterSurface", waterSurface);
    f("animaitonDuration", animaitonDuration)("startingtran", startingtran)("endingtran", endingtran);
    f("PodiumSpawnPoint", PodiumSpawnPoint);
}

void MultiplayerHandler::onWake() {
    instance = this;
    get<PlayerSpawner>()->OnSpawned.subscribe(this, &MultiplayerHandler::onPlayerSpawn);
    data = DATA::Instance();
    matchsessiontimeout = data->MultiplayerMatchSessesionTimout;
    network_ = NetworkManager::instance;
    if (network_) {
        // The chat is live before this client's racer has spawned.
        if (network_->client.isStarted()) LocalClientID = network_->client.connection().clientId;
        network_->client.handlers.on<ServerDisconnectReason>(this, &MultiplayerHandler::OnServerBroadcast);
        network_->client.handlers.on<ServerCommunication>(this, &MultiplayerHandler::OnServerCommunicationBroadcast);
    }
    flyIn();
}

/// The local player's object reports a lost connection, but it may be lost before there is one.
void MultiplayerHandler::onFrame() {
    const bool lost = network_ && !network_->isServer() && !network_->client.isStarted();
    // A cleaned client has stopped its own connection, so that isn't a loss. The notice itself
    // cleans the client, and so it is shown once and not on every frame.
    if (lost && !isclientcleaned && !localplayer_camparent && winners.empty())
        OnServerBroadcastLocally(connectionLostNotice);
}

void MultiplayerHandler::flyIn() {
    Object& camera = Camera::main()->object();
    // The tweens are given just their targets, so the starting pose is set first; equal duration
    // and easing bring position and rotation to the end together.
    camera.setPose(startingtran->position(), startingtran->rotation());
    tweenPosition(*this, camera, endingtran->position(), animaitonDuration).ease(Ease::InQuad);
    tweenRotation(*this, camera, endingtran->rotation(), animaitonDuration).ease(Ease::InQuad);
}

void MultiplayerHandler::onPlayerSpawn(NetworkObject& player) { player.object().setParent(allplayerparent); }

int MultiplayerHandler::GetRewardAmount(int place) const {
    // The -1 that stands for a match already over becomes a huge index here, and `at` throws.
    return data->multiplayerscenedata.at(static_cast<std::size_t>(MapIndexOnData))
        .rewardamount.at(static_cast<std::size_t>(place));
}

int MultiplayerHandler::AddWinnerServer(const _Winners& winner) {
    if (gamefinished) return -1;
    const int place = static_cast<int>(winners.size());
    winners.push_back(winner);
    // Sent before the check below, which may end the match. The place is the size of the list
    // before the addition, so the first finisher gets 0.
    network_->server.broadcast(ServerGameMessage{ServerGameMessage::PlayerPlaced, winner.name, std::to_string(place)});
    CheckWinnersList();
    return place;
}

int MultiplayerHandler::AddWinnerClient(const _Winners& winner) {
    if (gamefinished) return -1;
    const int place = static_cast<int>(winners.size());
    winners.push_back(winner);
    // Places past the podium are recorded but not shown.
    if (place < podiumPlaces) MultiplayerUIManager::Instance->AddWinner(place, winner.name);
    return place;
}

void MultiplayerHandler::CheckWinnersList() {
    if (std::ssize(winners) >= podiumPlaces) OnMultiplayerGameWin();
}

void MultiplayerHandler::OnMultiplayerGameWin() {
    // Set before the early return, because MatchServer::race() watches this flag on a server
    // without a screen too.
    gamefinished = true;
    if (network_ && network_->isServerOnly()) return; // nobody is there to see the rest
    GameManager::ins->multiplayerResultpanel.spectorbtn->object().setActive(false);
    GameManager::ins->OnMultiplayerGameWin();
    SpawnPodium();
    CleanClientForNextMatch();
    SoundManager::instance->PlayThisClip(SoundManager::MatchEndFanfare);
    SoundManager::instance->PlayThisClip(SoundManager::MatchEndCheer);
}

void MultiplayerHandler::SpawnPodium() { GameManager::ins->SpawnPodium(*PodiumSpawnPoint, winners); }

void MultiplayerHandler::CleanClientForNextMatch() {
    // The flag goes up before the client stops, so that onFrame() doesn't take the stop for a lost
    // connection; a second call does nothing.
    if (std::exchange(isclientcleaned, true)) return;
    log::info("cleaning client for next  match");
    if (!network_) return;
    network_->client.stop();
    // A server in the same process has yet to see its last messages delivered, and then ends the networking itself.
    if (!network_->isServer()) network_->object().destroy();
}

void MultiplayerHandler::OnServerBroadcast(const ServerDisconnectReason& r) {
    if (r.reason == ServerDisconnectReason::timeout) timeoutclient();
    else OnServerBroadcastLocally(r.reason);
}

void MultiplayerHandler::timeoutclient() {
    // Runs first, so that the lines below have the last word on the result panel.
    OnMultiplayerGameWin();
    const auto& result = GameManager::ins->multiplayerResultpanel;
    result.WinnerRenkResultText->text = "<color=red><size=120>Time out";
    result.WinRewardText->object().parent()->setActive(false);
}

void MultiplayerHandler::OnServerBroadcastLocally(const std::string& detail) {
    GameManager::ins->MultiplayerEndWithError(detail);
    CleanClientForNextMatch();
}

void MultiplayerHandler::OnServerCommunicationBroadcast(const ServerCommunication& c) {
    if (c.note == "enable-npc") log::info("the server has let the animals loose");
}

const std::string& MultiplayerHandler::nameOf(net::Connection client, const std::string& given) {
    // Later names are ignored: a client that first gives Red and then Blue stays Red.
    if (const auto known = NameAndIDS.find(client.clientId); known != NameAndIDS.end()) return known->second;
    // Thrown before anything is stored, so the client's name is still open after a bad one.
    if (!showsInOneLine(given)) throw net::BadMessage("a name holds a character that can't be shown");
    const auto isHeld = [this](const std::string& name) {
        return std::ranges::count(NameAndIDS | std::views::values, name) > 0;
    };
    // Nothing here removes a name, so one whose racer has left stays taken. Entries of a std::map
    // don't move, so the returned reference outlives later insertions.
    return NameAndIDS.emplace(client.clientId, distinctName(given, isHeld)).first->second;
}

// Has to run before SendCommunicationBroadcast(), which sends through servermanager.
void MultiplayerHandler::setupforserver() { servermanager = network_; }

void MultiplayerHandler::SendCommunicationBroadcast(const std::string& command) {
    OnServerCommunicationBroadcast({command});
    servermanager->server.broadcast(ServerCommunication{command});
}

void MultiplayerHandler::CleanServerForNextMatch() {
    log::info("cleaning server for next  match");
    log::info("using application.quit() to force dellocate the server :)");
    world().quit();
}

} // namespace toehold
