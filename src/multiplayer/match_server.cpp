/*
 * Takes one match through its stages in a coroutine: the lobby fills, a map is announced and
 * loaded, the race runs, the clients leave and the server ends. The start of the server launches
 * conduct(), which awaits the other stages in turn, with a limit in real seconds on its waits for
 * clients. Meanwhile the network calls objectionTo() and onClientState(), which share lobbyOpen_
 * and passes_ with the rest. onWake() has to come before admitOnly(), since it sets network_.
 */
#include "multiplayer/match_server.h"

#include "data/data.h"
#include "multiplayer/chatting.h"
#include "multiplayer/lobby_manager.h"
#include "multiplayer/multiplayer_handler.h"
#include "multiplayer/random_bounce_value_setter.h"
#include "multiplayer/safe_scene_loader.h"
#include "net/network_manager.h"
#include "scene/scenes.h"

namespace toehold {

TOEHOLD_COMPONENT(MatchServer);

namespace {

/// Waits for the condition, but no longer than so many real seconds.
Wait within(double limit, std::function<bool()> condition) {
    const double deadline = world().clock().realTime + limit;
    return until([=] { return condition() || world().clock().realTime >= deadline; });
}

/// The place in `DATA` of the map of that name, or else of any map in rotation.
int chooseMap(const std::string& name) {
    // A name match wins even for a map out of rotation. Otherwise the draw is among places in
    // `DATA`: with entries 0, 2 and 3 in rotation, a draw of 1 gives map 2. At least one entry has
    // to be in rotation then.
    std::vector<int> rotation;
    for (int index = 0; const auto& listed : DATA::Instance()->multiplayerscenedata) {
        if (listed.scenename == name) return index;
        if (listed.inRotation) rotation.push_back(index);
        ++index;
    }
    return rotation.at(static_cast<std::size_t>(world().random().below(static_cast<int>(rotation.size()))));
}

} // namespace

void MatchServer::onWake() {
    network_ = get<NetworkManager>();
    // Both sides wake with this component, so it is here that a client learns which scenes a server may ask for.
    for (const auto& listed : DATA::Instance()->multiplayerscenedata)
        network_->loadableScenes.push_back(listed.scenename);
    network_->server.gatekeeper = [this](const std::string& pass) { return objectionTo(pass); };
    network_->server.clientStateChanged.subscribe(this, &MatchServer::onClientState);
    network_->server.stateChanged.subscribe(this, [this](net::ConnectionState state) {
        // Whatever the new state, the earlier run ends first, so two runs can't conduct side by
        // side.
        conducting_.stop();
        if (state != net::ConnectionState::Started) return;
        if (!seats) seats = world().find<LobbyManager>()->MaxPlayersToStartGame;
        // Players who share an address can still fill the match, and nobody else can keep them out of it.
        network_->server.limitEachAddress(static_cast<std::size_t>(*seats));
        conducting_ = run(conduct());
    });
}

std::optional<std::string> MatchServer::objectionTo(const std::string& pass) {
    // An empty `seats` compares below every number, so nobody gets in before it is set. The pass
    // comes last because redeeming may use it up, and a refusal for a full or started match leaves
    // it unspent.
    if (clientCount() >= seats) return "The match is full.";
    if (!lobbyOpen_) return "The match has already started.";
    if (redeemPass_ && !redeemPass_(pass)) return "This match is not expecting you.";
    return std::nullopt;
}

void MatchServer::admitOnly(std::function<bool(const std::string& pass)> redeem, net::Transport::Screen mayCome) {
    redeemPass_ = std::move(redeem);
    network_->server.screenConnections(std::move(mayCome));
}

void MatchServer::onClientState(net::Connection client, net::ConnectionState state) {
    if (state == net::ConnectionState::Started) passes_[client] = network_->server.clients().at(client).pass;
    else if (lobbyOpen_) seatFreed(passes_.extract(client).mapped());
}

int MatchServer::clientCount() const { return static_cast<int>(network_->server.clients().size()); }

Routine MatchServer::conduct() {
    co_await gather();
    if (clientCount() > 0) co_await openMap();
    if (clientCount() > 0) co_await race();
    co_await within(limits.farewell, [this] { return clientCount() == 0; });
    end();
}

Routine MatchServer::gather() {
    lobbyOpen_ = true;
    // Should everyone leave again, the next to come gets a whole wait too.
    do {
        co_await within(limits.empty, [this] { return clientCount() > 0; });
        if (clientCount() == 0) break;
        // With the default limits, a lone client who comes after 10 seconds and leaves at 15 sets
        // off a fresh wait of 25 seconds.
        co_await within(limits.lobby, [this] { return clientCount() == 0 || clientCount() >= seats; });
    } while (clientCount() == 0);
    lobbyOpen_ = false;
    lobbyClosed();
}

Routine MatchServer::openMap() {
    world().find<LobbyManager>()->SERVERStartLastCounter();
    co_await realSeconds(LobbyManager::lastCounterSeconds);

    const int chosen = chooseMap(map);
    // Clients get just the index, so their map list needs the same order as the server's.
    network_->server.broadcast(LobbyManager::MapSelect{chosen});
    co_await realSeconds(limits.announcement);

    SafeSceneLoader::instance->LoadScene(
        DATA::Instance()->multiplayerscenedata[static_cast<std::size_t>(chosen)].scenename);
    co_await until([] { return !scenes().isLoading(); });
    // The handler's instance is set as it wakes, so this has to follow the load.
    takeUpDuties();
}

void MatchServer::takeUpDuties() {
    MultiplayerHandler::instance->setupforserver();
    network_->server.handlers.on<ServerChat>(Chatting::Ins.get(), &Chatting::OnServerMessage);
    network_->server.clientStateChanged.subscribe(Chatting::Ins.get(), &Chatting::OnPlayerLeftGame);
}

Routine MatchServer::awaitLoading() {
    const auto stragglers = [this] {
        std::vector<net::Connection> late;
        for (const auto& [connection, client] : network_->server.clients())
            if (!client.sceneLoaded || !SafeSceneLoader::instance->hasLoaded(connection)) late.push_back(connection);
        return late;
    };
    co_await within(limits.loading, [&] { return stragglers().empty(); });
    // Asked again after the wait, so that the kick reaches just those still loading; the list is a
    // copy, apart from the live clients.
    for (const net::Connection late : stragglers()) network_->server.kick(late, "The map took too long to load.");
}

Routine MatchServer::race() {
    const Handle<MultiplayerHandler> match = MultiplayerHandler::instance;
    // The clients' clocks run from when they have the map, and not from when the slowest of them has.
    const double deadline = world().clock().realTime + limits.race.value_or(match->matchsessiontimeout);
    // This wait counts against the race: with 780 seconds and 45 spent loading, 735 are left.
    co_await awaitLoading();
    for (RandomBounceValueSetter* pads : world().findAll<RandomBounceValueSetter>()) pads->Initialize();

    // The scene goes early only where a player's own game is the server.
    const auto isOver = [&] { return !match || match->gamefinished || clientCount() == 0; };
    co_await within(deadline - world().clock().realTime, [&] { return isOver() || !anyoneRacing(); });
    if (isOver()) co_return;

    const bool timedOut = anyoneRacing();
    if (!timedOut) co_await within(limits.celebration, isOver);
    if (isOver()) co_return;
    using Ending = MultiplayerHandler::ServerDisconnectReason;
    // Set first, so that AddWinnerServer() takes no more finishers. A podium that fills sets it
    // too, and then race() has returned above without this notice.
    match->gamefinished = true;
    network_->server.broadcast(Ending{timedOut ? Ending::timeout : match->onlyoneplayerleftNotice});
}

bool MatchServer::anyoneRacing() const {
    const std::vector<_Winners>& winners = MultiplayerHandler::instance->winners;
    // Goes by connection and not by the number of winners: if A and B finish, A leaves and C races
    // on, C is still found.
    return std::ranges::any_of(network_->server.clients(), [&](const auto& client) {
        return std::ranges::count(winners, client.first, &_Winners::connection) == 0;
    });
}

// A dedicated server quits its process in both of its branches; the handler is missing when no map
// was opened. Otherwise the object goes, and the network manager beside it goes too.
void MatchServer::end() {
    if (!dedicated) object().destroy();
    else if (MultiplayerHandler::instance) MultiplayerHandler::instance->CleanServerForNextMatch();
    else world().quit();
}

} // namespace toehold
