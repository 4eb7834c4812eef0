#pragma once

#include "level/atteck_type.h"
#include "net/network_behaviour.h"

namespace toehold {

class CustomAbilityes;
class GameManager;
class Label;

/// A racer. The copy that this client owns is played; every other copy is stripped to a puppet that follows it.
class NetworkPlayer final : public NetworkBehaviour {
public:
    ServerCall<std::string, int> SomeoneWinServer{this, &NetworkPlayer::countFinish};
    ObserversCall<std::string, int, net::Connection> SomeoneWinClient{this, &NetworkPlayer::showFinish};
    ServerCall<int, std::string, int> UpdateCharacterServer{this, &NetworkPlayer::relayCharacter};
    ObserversCall<std::string, int> UpdateCharacterClient{this, &NetworkPlayer::showCharacter, Late::GetLastCall};
    ObserversCall<std::string> ServerDisconnectClient{this, &NetworkPlayer::showNotice};
    TargetCall<AtteckType, net::ObjectId, float> OnAnimalAtteckClient{this, &NetworkPlayer::takeHit};

    Handle<Object> camParent; ///< carries the camera's target
    Handle<GameManager> manager;
    /// By class name, what only the owner's copy keeps, and only while it races.
    std::vector<std::string> nonplayerscript;
    Handle<CustomAbilityes> playerscript;
    Handle<Label> nametext;
    std::string playername;
    Handle<Object> mydetailscanvas; ///< the name tag
    std::string myname;
    bool isActive = true; ///< still racing
    bool islocalclientwin = false;

    void describe(Fields& f) override;

    void OnPlayerWin();
    void EnablePlayer(bool enable);
    void GiveWinPrize(int place);
    void clearPlayerScripts();
    /// On the server: has the owner knock its player down.
    void AnimalAtteck(AtteckType type, Object& target, float duration);

private:
    void onStartServer() override;
    void onStartClient() override;
    void onStopClient() override;

    void takeControl();
    void becomePuppet();
    void stopSimulating();

    void countFinish(net::Connection sender, const std::string& name, int characterid);
    void showFinish(const std::string& name, int characterid, net::Connection sender);
    void relayCharacter(net::Connection sender, int cid, const std::string& name, int character);
    void showCharacter(const std::string& name, int character);
    void showNotice(const std::string& reason);
    void takeHit(AtteckType type, net::ObjectId target, float duration);

    bool finishCounted_ = false; ///< on the server
};

} // namespace toehold
