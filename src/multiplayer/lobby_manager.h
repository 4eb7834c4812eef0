#pragma once

#include "core/assets.h"
#include "net/protocol.h"
#include "scene/behaviour.h"
#include "tween/tween.h"

namespace toehold {

class AdsController;
class Button;
class CustomAbilityes;
class Image;
class Label;
class NetworkManager;
struct DATA;
struct MatchAssignment;

/// Runs "MultiplayerLobby": finds a match, joins its server, and shows the wait until that loads a map.
class LobbyManager final : public Behaviour {
public:
    enum class State { Lobby, MapSelection };
    enum class NetworkState { None, FindingMatch, JoinedServer };

    struct MapSelect {
        static constexpr std::string_view wireName = "LobbyManager+MapSelect";
        int mapindex = 0; ///< into `DATA::multiplayerscenedata`
        void fields(auto& field) { field(mapindex); }
    };

    struct ServerTimer {
        static constexpr std::string_view wireName = "LobbyManager+ServerTimer";
        int Time = 0; ///< seconds until the match starts
        void fields(auto& field) { field(Time); }
    };

    struct _lobbypanel {
        Handle<Object> panel;
        Handle<Object> findingmatchObject;
        Handle<Button> backbtn;
        void describe(Fields& f);
    };

    struct _mapselectionpanel {
        Handle<Object> panel;
        Handle<Object> popup;
        Handle<Label> mapname;
        Handle<Image> mapimage;
        void describe(Fields& f);
    };

    static constexpr int lastCounterSeconds = 4;
    static constexpr float pollInterval = 1.5f; ///< seconds

    int MaxPlayersToStartGame = 8;
    int MinPlayersToStartGame = 5;
    _lobbypanel lobbypanel;
    _mapselectionpanel mapselectionpanel;
    std::string currentscene = "MultiplayerLobby";
    std::string gamescene;
    NetworkState localclientstate = NetworkState::None;
    std::string MatchQueue = "default-queue";
    std::string environment = "production";
    Asset<DATA> data;
    Handle<CustomAbilityes> player; ///< the preview character
    bool isserver = false;
    Handle<Label> firstText;  ///< the status line
    Handle<Label> secondText; ///< the player count
    bool matchfound = false;
    Handle<Object> gamestartobj;
    Handle<Label> gamestartTimerText;
    int GameStartTime = 20; ///< seconds
    Handle<AdsController> ads;
    std::vector<Handle<Object>> sceneenviroment; ///< one of these sceneries is shown
    State currentPanel = State::Lobby;
    Handle<NetworkManager> servermanager; ///< for the server's operations
    std::optional<std::string> ticket;
    float delaybeforeusingticket = pollInterval; ///< seconds to the next poll
    int matchtimer = 0;
    Tween tween_timer;
    bool StartedCountdown = false;
    bool is_onadstarcalled = false;
    float auto_shutdown_server = 25; ///< seconds
    float timer = 0;

    void describe(Fields& f) override;

    void FindMatch();
    void PollTicket();
    void StopFindingMatch();
    void ConnectClientLocally();
    void Settexttowaitingforplayers();
    void StartMatchCoundown();
    void ChangePanel(State panel);
    void OnClickHome();
    void OnServerTimeCall(const ServerTimer& t);
    void OnMapSelectByServer(const MapSelect& map);
    void OnLocalClientStateChange(net::ConnectionState state);
    void OnAdStop();
    void EnableEnviroment();
    void AssignEvents();

    // On the server.
    void SERVERStartLastCounter();
    /// Counts the clients that are in, so it still holds with a full house.
    bool IsPlayerSlotAvailable() const;
    /// Clears the scene `currentscene` away, here and on every client.
    void UnloadScene();
    /// Logs the number of clients every `auto_shutdown_server` seconds. It is `MatchServer` that ends an empty server.
    Routine CheckServer();
    void ResetTimer();
    void ShutdownServer() {}

private:
    void onWake() override;
    void onStart() override;
    void onFrame() override;
    void onLateFrame() override;

    Routine createTicket();
    Routine readTicket(std::string id);
    Routine deleteTicket(std::string id);
    void actOn(const MatchAssignment& assignment);
    void retryAfter(std::string notice);
    void showMatchFound();
    void showLastCounter(int secondsLeft);
    void onLostAfterMapSelection(net::ConnectionState state);

    Handle<NetworkManager> network_;
    RoutineHandle waitingText_;
};

} // namespace toehold
