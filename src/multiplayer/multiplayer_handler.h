#pragma once

#include "core/assets.h"
#include "multiplayer/winners.h"
#include "scene/behaviour.h"

namespace toehold {

class NetworkManager;
class NetworkObject;
class NetworkPlayer;
class StateDrivenCamera;
class VirtualCamera;
struct DATA;

namespace Pellor::Components {
class CameraTargetFollow;
}

/// The hub of a match, on the server and on every client: who has finished, and how the match ends.
class MultiplayerHandler final : public Behaviour {
public:
    struct ServerDisconnectReason {
        static constexpr std::string_view wireName = "MultiplayerHandler+ServerDisconnectReason";
        static constexpr const char* timeout = "timeout";
        std::string reason; ///< `timeout`, or a notice to show
        void fields(auto& field) { field(reason); }
    };

    struct ServerCommunication {
        static constexpr std::string_view wireName = "MultiplayerHandler+ServerCommunication";
        std::string note; ///< a command word
        void fields(auto& field) { field(note); }
    };

    static constexpr const char* connectionLostNotice =
        "<size=60>Connection Lost</size><color=white>\r\n"
        " Uh-oh! It seems like your connection to the server got lost on the journey ): \r\n";

    static inline Handle<MultiplayerHandler> instance;

    int MapIndexOnData = 0;        ///< this map in `DATA::multiplayerscenedata`
    std::vector<_Winners> winners; ///< the index is the place
    bool gamefinished = false;
    Handle<Object> allplayerparent;
    float matchsessiontimeout = 780; ///< seconds; taken from `DATA`
    std::string sessiontimoutNotice;
    std::string onlyoneplayerleftNotice; ///< the server's notice once nobody is left racing
    bool matchend = false;
    Handle<NetworkManager> servermanager;
    Handle<Pellor::Components::CameraTargetFollow> localplayer_camparent;
    std::vector<Handle<NetworkPlayer>> allplayerlist;
    Handle<VirtualCamera> virtualCamera;
    Handle<StateDrivenCamera> stateDrivenCamera;
    Handle<Object> waterSurface;
    float animaitonDuration = 3; ///< seconds of the opening flight
    Handle<Object> startingtran;
    Handle<Object> endingtran;
    Handle<Object> PodiumSpawnPoint;
    std::map<int, std::string> NameAndIDS; ///< by client id; on the server
    int LocalClientID = 0;                 ///< this client's number, from the server's welcome
    Asset<DATA> data;
    bool isclientcleaned = false;

    void describe(Fields& f) override;

    void onPlayerSpawn(NetworkObject& player);
    /// Coins, for the places 0 to 2.
    int GetRewardAmount(int place) const;
    /// Both return the place, or -1 when the match is over.
    int AddWinnerServer(const _Winners& winner);
    int AddWinnerClient(const _Winners& winner);
    void CheckWinnersList();
    void OnMultiplayerGameWin();
    void SpawnPodium();
    void CleanClientForNextMatch();
    void OnServerBroadcast(const ServerDisconnectReason& r);
    void timeoutclient();
    void OnServerBroadcastLocally(const std::string& detail);
    void OnServerCommunicationBroadcast(const ServerCommunication& c);

    // On the server.
    /// The name that this client races under. The first that it gives stays its own, so that it can't put another
    /// racer's name on a placing or a chat line later; one that an earlier racer holds gets a number. Throws
    /// BadMessage for a name that can't be shown.
    const std::string& nameOf(net::Connection client, const std::string& given);
    void setupforserver();
    void SendCommunicationBroadcast(const std::string& command);
    void CleanServerForNextMatch();

private:
    void onWake() override;
    void onFrame() override;
    void flyIn();

    Handle<NetworkManager> network_;
};

} // namespace toehold
