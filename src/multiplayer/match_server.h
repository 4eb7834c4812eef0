#pragma once

#include "net/protocol.h"
#include "net/transport.h"
#include "scene/behaviour.h"

namespace toehold {

class MultiplayerHandler;
class NetworkManager;

/// Conducts one match, from the open lobby to the last goodbye, once the network manager beside it starts a server.
class MatchServer final : public Behaviour {
public:
    /// In seconds of real time.
    struct Limits {
        float lobby = 20;          ///< from the first client to the final countdown, unless the lobby fills
        float announcement = 3;    ///< the chosen map is shown
        float loading = 45;        ///< a client that takes longer is sent away
        std::optional<float> race; ///< in place of the configured time limit
        float celebration = 8;     ///< from the last racer's finish to the closing notice
        float farewell = 10;       ///< at most, for the clients to hear the end and go
        float empty = 25;          ///< an open lobby waits for anybody at all
    };

    Limits limits;
    std::optional<int> seats; ///< in place of the lobby's number
    std::string map;          ///< the scene to race in; with none, any of the configured maps
    bool dedicated = false;   ///< the process ends with the match

    /// From now on, a connection is begun only when `mayCome` expects its proof of a pass, and its holder is let in
    /// only when `redeem` takes the pass itself. Until then, everybody is.
    void admitOnly(std::function<bool(const std::string& pass)> redeem, net::Transport::Screen mayCome);

    Event<const std::string&> seatFreed; ///< with the pass of whoever left while the lobby was open
    Event<> lobbyClosed;

private:
    void onWake() override;

    std::optional<std::string> objectionTo(const std::string& pass);
    void onClientState(net::Connection client, net::ConnectionState state);

    Routine conduct();
    Routine gather();
    Routine openMap();
    Routine awaitLoading();
    Routine race();
    void takeUpDuties();
    void end();

    int clientCount() const;
    bool anyoneRacing() const;

    Handle<NetworkManager> network_;
    RoutineHandle conducting_;
    bool lobbyOpen_ = false;
    std::map<net::Connection, std::string> passes_;
    std::function<bool(const std::string& pass)> redeemPass_;
};

} // namespace toehold
