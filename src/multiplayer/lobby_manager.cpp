/*
 * Takes the player from the search for a match to the choice of a map. FindMatch obtains a ticket,
 * onFrame polls it, and actOn waits on, tries again or joins the assigned server. A local
 * countdown then runs until the server's own timer messages replace it, and the server's map
 * message opens the map panel. Before that message a lost connection starts a new search; after
 * it, the player gets an error and the way home. The server side of the last countdown is here
 * too.
 */
#include "multiplayer/lobby_manager.h"

#include "data/data.h"
#include "data/sound_manager.h"
#include "frontend/ads_controller.h"
#include "input/input.h"
#include "level/custom_abilityes.h"
#include "net/network_manager.h"
#include "online/online.h"
#include "scene/scenes.h"
#include "ui/button.h"
#include "ui/image.h"
#include "ui/label.h"

namespace toehold {

TOEHOLD_COMPONENT(LobbyManager);

namespace {
constexpr float musicStart = 9.3f; // seconds into the track
constexpr const char* serverError = "<color=red>Server Error";
constexpr const char* everyRaceFull = "<color=red>Every race is full. Waiting for a place...";
} // namespace

void LobbyManager::_lobbypanel::describe(Fields& f) {
    f("panel", panel)("findingmatchObject", findingmatchObject)("backbtn", backbtn);
}

void LobbyManager::_mapselectionpanel::describe(Fields& f) {
    f("panel", panel)("popup", popup)("mapname", mapname)("mapimage", mapimage);
}

void LobbyManager::describe(Fields& f) {
    f("MaxPlayersToStartGame", MaxPlayersToStartGame)("MinPlayersToStartGame", MinPlayersToStartGame);
    f("lobbypanel", lobbypanel)("mapselectionpanel", mapselectionpanel);
    f("currentscene", currentscene)("gamescene", gamescene)("MatchQueue", MatchQueue)("player", player);
    f("firstText", firstText)("secondText", secondText);
    f("gamestartobj", gamestartobj)("gamestartTimerText", gamestartTimerText)("GameStartTime", GameStartTime);
    f("sceneenviroment", sceneenviroment)("auto_shutdown_server", auto_shutdown_server);
}

void LobbyManager::onWake() { player->HomePanel = true; }

void LobbyManager::onStart() {
    data = DATA::Instance();
    // The value serves as an index, so the enumerators have to count up from 0 without gaps.
    environment = enumNames(data->environment)[static_cast<std::size_t>(data->environment)];
    log::info("{}", environment);
    gamestartobj->setActive(false);
    isserver = false;
    EnableEnviroment();
    secondText->object().setActive(false);

    servermanager = network_ = NetworkManager::instance;
    network_->client.handlers.on<MapSelect>(this, &LobbyManager::OnMapSelectByServer);
    network_->client.handlers.on<ServerTimer>(this, &LobbyManager::OnServerTimeCall);
    network_->client.stateChanged.subscribe(this, &LobbyManager::OnLocalClientStateChange);
    AssignEvents();
    // The role is looked up after the second has passed, so a process that has become a server by
    // then doesn't search for a match.
    after(1, [this] {
        if (!network_->isServerOnly()) data->TestLocally ? ConnectClientLocally() : FindMatch();
    });
    SoundManager::instance->PlayThisBgm(SoundManager::MenuMusic, musicStart);
}

void LobbyManager::onFrame() {
    if (!ticket) return;
    delaybeforeusingticket -= deltaTime();
    if (delaybeforeusingticket > 0) return;
    // Set anew before the answer is in, so a slow answer doesn't hold up the next poll and two
    // reads can overlap; readTicket allows for that.
    delaybeforeusingticket = pollInterval;
    PollTicket();
}

void LobbyManager::onLateFrame() {
    if (!matchfound) return;
    const int players = static_cast<int>(network_->client.clients().size());
    // The count is capped for display: with a maximum of 8, nine clients still show as 8/8.
    secondText->text = fmt::format("{}/{}", std::min(players, MaxPlayersToStartGame), MaxPlayersToStartGame);
}

void LobbyManager::EnableEnviroment() {
    // Exactly one scenery ends up active, whatever the scene had switched on.
    const int chosen = world().random().below(static_cast<int>(sceneenviroment.size()));
    for (int index = 0; Object * scenery : sceneenviroment) scenery->setActive(index++ == chosen);
}

void LobbyManager::AssignEvents() {
    ads = AdsController::instance;
    lobbypanel.backbtn->onClick.subscribe(this, &LobbyManager::OnClickHome);
}

// Also the way back after a failure, so it first undoes what showMatchFound and actOn have set up:
// the countdown, the delayed text, the player count and the locked back button.
void LobbyManager::FindMatch() {
    localclientstate = NetworkState::FindingMatch;
    tween_timer.kill();
    waitingText_.stop();
    gamestartobj->setActive(false);
    lobbypanel.backbtn->interactable = true;
    firstText->text = "Finding match...";
    secondText->object().setActive(false);
    matchfound = false;
    run(createTicket());
}

Routine LobbyManager::createTicket() {
    const auto answer = co_await online().matchmaker().createTicket(MatchQueue);
    if (!answer) co_return log::error("no ticket was made: {}", answer.error);
    ticket = *answer;
    // The first poll comes a full interval after the ticket.
    delaybeforeusingticket = pollInterval;
}

void LobbyManager::PollTicket() {
    if (ticket) run(readTicket(*ticket));
}

// Takes the id by value, because the ticket can be reset or replaced while the answer is on its
// way. The copy is also what shows afterwards whether the answer still matters.
Routine LobbyManager::readTicket(std::string id) {
    const auto answer = co_await online().matchmaker().ticketStatus(id);
    if (ticket != id) co_return; // an overlapping poll has settled it
    // A failed read keeps the ticket, so the next poll simply asks again.
    if (!answer) log::error("the ticket could not be read: {}", answer.error);
    else if (const auto& assignment = *answer) actOn(*assignment);
    else log::info("no ticket update just wait");
}

void LobbyManager::actOn(const MatchAssignment& assignment) {
    using Status = MatchAssignment::Status;
    log::info("{}  message  {}", nameOf(assignment.status), assignment.message);
    if (assignment.status == Status::InProgress) {
        firstText->text = assignment.full ? everyRaceFull : "Finding Match...";
        // The ticket is kept, so polling goes on.
        return;
    }
    // Every status from here on is final. Without the reset, onFrame would keep polling and could
    // act on the same answer twice.
    ticket.reset();
    if (assignment.status == Status::Timeout) return retryAfter("<color=red>Server timeout");
    // An assignment without a port counts as a failure, as there is nothing to connect to.
    if (assignment.status == Status::Failed || !assignment.port) return retryAfter(serverError);

    localclientstate = NetworkState::JoinedServer;
    log::info("ip address->{}  port numer->{}", assignment.address, *assignment.port);
    network_->startClient({assignment.address, static_cast<std::uint16_t>(*assignment.port)}, assignment.pass);
    lobbypanel.backbtn->interactable = false;
    showMatchFound();
}

// The notice stays up for 3 seconds, until FindMatch writes its own text over it.
void LobbyManager::retryAfter(std::string notice) {
    firstText->text = std::move(notice);
    after(3, &LobbyManager::FindMatch);
}

void LobbyManager::StopFindingMatch() {
    // The ticket is emptied before the request goes out. That stops the polling at once, and
    // readTicket drops an answer that comes in late.
    if (ticket) run(deleteTicket(*std::exchange(ticket, std::nullopt)));
}

Routine LobbyManager::deleteTicket(std::string id) {
    const auto answer = co_await online().matchmaker().deleteTicket(id);
    if (!answer) log::error("the ticket could not be deleted: {}", answer.error);
}

void LobbyManager::ConnectClientLocally() {
    try {
        network_->startClient(network_->endpoint());
    } catch (const net::TransportError& error) {
        return log::error("no local server can be reached: {}", error.what());
    }
    showMatchFound();
}

void LobbyManager::showMatchFound() {
    firstText->text = "Match Found";
    matchfound = true;
    secondText->object().setActive(true);
    // The handle is kept so that FindMatch can stop the timer; otherwise a connection lost within
    // 2 seconds would let this text replace "Finding match...".
    waitingText_ = after(2, &LobbyManager::Settexttowaitingforplayers);
    StartMatchCoundown();
}

void LobbyManager::Settexttowaitingforplayers() { firstText->text = "Waiting For Players..."; }

// An estimate by the client alone, until the first ServerTimer arrives. The linear tween spends as
// many seconds as it counts, so from 30 it drops by one each second, and being unscaled it ignores
// the game's time scale.
void LobbyManager::StartMatchCoundown() {
    matchtimer = GameStartTime;
    gamestartobj->setActive(true);
    const auto show = [this](int secondsLeft) {
        matchtimer = secondsLeft;
        gamestartTimerText->text = fmt::format("game starts in  <color=yellow><size=100>{} seconds", matchtimer);
    };
    tween_timer =
        tweenValue(*this, matchtimer, 0, static_cast<float>(GameStartTime), show).ease(Ease::Linear).unscaled();
}

// Shared by the server, which does the counting, and the clients, which show what ServerTimer
// brings.
void LobbyManager::showLastCounter(int secondsLeft) {
    gamestartTimerText->text = fmt::format("game starts in  <color=green><size=120>{} seconds", secondsLeft);
}

void LobbyManager::OnServerTimeCall(const ServerTimer& t) {
    // Otherwise the local countdown would overwrite the server's number in its next update.
    tween_timer.kill();
    showLastCounter(t.Time);
    SoundManager::instance->PlayThisClip(SoundManager::LobbyTick);
    input().vibrate(90);
}

void LobbyManager::OnMapSelectByServer(const MapSelect& map) {
    // The index comes over the network and is checked before use: with 3 maps, 0 to 2 pass, while
    // -1 and 3 are refused.
    if (map.mapindex < 0 || map.mapindex >= std::ssize(data->multiplayerscenedata))
        throw net::BadMessage("there is no such map");
    const DATA::_multiplayerScenedata& chosen = data->multiplayerscenedata[static_cast<std::size_t>(map.mapindex)];
    mapselectionpanel.mapname->text = chosen.name;
    mapselectionpanel.mapimage->picture = chosen.icon;
    ChangePanel(State::MapSelection);
    // unsubscribe names only the owner, so it has to come before the new subscription, which it
    // could otherwise remove as well.
    network_->client.stateChanged.unsubscribe(this);
    network_->client.stateChanged.subscribe(this, &LobbyManager::onLostAfterMapSelection);
}

// Opening the map panel also hides the countdown; going back to the lobby panel doesn't bring it
// back.
void LobbyManager::ChangePanel(State panel) {
    currentPanel = panel;
    lobbypanel.panel->setActive(panel == State::Lobby);
    mapselectionpanel.panel->setActive(panel == State::MapSelection);
    if (panel != State::MapSelection) return;
    gamestartobj->setActive(false);
    input().vibrate(300);
}

void LobbyManager::OnLocalClientStateChange(net::ConnectionState state) {
    if (state == net::ConnectionState::Stopped) FindMatch();
}

/// No new search starts this late, but the map panel has no way out.
void LobbyManager::onLostAfterMapSelection(net::ConnectionState state) {
    if (state != net::ConnectionState::Stopped) return;
    ChangePanel(State::Lobby);
    waitingText_.stop();
    firstText->text = serverError;
    secondText->object().setActive(false);
    lobbypanel.backbtn->interactable = true;
}

void LobbyManager::OnAdStop() {
    is_onadstarcalled = false;
    // None serves as a marker. If stop() raises the state event, FindMatch has changed the state
    // by the time of the check below, and a second call would make a second ticket.
    localclientstate = NetworkState::None;
    network_->client.stop();
    // Before the map is known, stopping a live connection has started the search already.
    if (localclientstate == NetworkState::None) FindMatch();
}

void LobbyManager::OnClickHome() {
    // Comes before the client is stopped, or the closing connection would start a new search on
    // the way out.
    network_->client.stateChanged.unsubscribe(this);
    // Comes before StopFindingMatch, which starts a routine of its own to delete the ticket.
    stopRoutines();
    StopFindingMatch();
    network_->client.stop();
    network_->object().destroy();
    scenes().load("HomeScene");
}

void LobbyManager::SERVERStartLastCounter() {
    // Later calls do nothing, so only one countdown is ever started.
    if (std::exchange(StartedCountdown, true)) return;
    // The tween reports the same whole second many times over, and only a change is broadcast: 3,
    // 3, 2, 2 sends 3 and 2. The last number sits behind a shared pointer because this lambda
    // can't change a captured int, and copies of it must agree.
    const auto announce = [this, announced = std::make_shared<int>(0)](int secondsLeft) {
        showLastCounter(secondsLeft);
        if (std::exchange(*announced, secondsLeft) != secondsLeft)
            servermanager->server.broadcast(ServerTimer{secondsLeft});
    };
    tweenValue(*this, lastCounterSeconds, 0, lastCounterSeconds, announce)
        .ease(Ease::Linear)
        .unscaled()
        .onComplete(killAllTweens);
}

bool LobbyManager::IsPlayerSlotAvailable() const {
    return std::ssize(servermanager->server.clients()) <= MaxPlayersToStartGame;
}

void LobbyManager::UnloadScene() {
    // Acts only while the lobby is still the current scene, so a race that has already loaded is
    // left alone.
    if (scenes().currentName() == currentscene) servermanager->serverObjects.loadScene("Empty");
}

Routine LobbyManager::CheckServer() {
    for (;;) {
        co_await realSeconds(auto_shutdown_server);
        log::info("the lobby holds {} clients", servermanager->server.clients().size());
    }
}

void LobbyManager::ResetTimer() { timer = now() + auto_shutdown_server; }

} // namespace toehold
