/*
 * Runs a racer on the server, on the client that owns it and on the clients that watch it. At
 * client start the owner's copy takes the camera, the panels and the input, and the others lose
 * the parts that simulate. Names, characters and finishes travel one path: the owner calls the
 * server, which checks the message and passes it on to the observers, whose handlers check it
 * again before showing it. Animal attacks start on the server and go to the owner alone, because
 * its copy is the one that is played.
 */
#include "multiplayer/network_player.h"

#include "animation/animator.h"
#include "character/components/camera_target_follow.h"
#include "character/controller/abstract_ability.h"
#include "character/controller/abstract_combat.h"
#include "character/controller/cs_player_controller.h"
#include "core/type_name.h"
#include "data/data.h"
#include "data/pdata.h"
#include "data/sound_manager.h"
#include "graphics/virtual_camera.h"
#include "input/input.h"
#include "level/animals/animal_atteck_receiver.h"
#include "level/custom_abilityes.h"
#include "level/game_manager.h"
#include "multiplayer/multiplayer_handler.h"
#include "multiplayer/win_trigger_multiplayer.h"
#include "net/network_manager.h"
#include "net/network_transform.h"
#include "physics/collider.h"
#include "physics/rigid_body.h"
#include "ui/label.h"

namespace toehold {

TOEHOLD_COMPONENT(NetworkPlayer);

namespace {

constexpr float longestStun = 60; // seconds

bool isCharacter(int id) { return id >= 0 && id < std::ssize(DATA::Instance()->characters); }

// Throws before any state has changed, on the server as well as on the clients. The length counts
// bytes, so an accented letter in UTF-8 takes two.
void checkIdentity(const std::string& name, int character) {
    if (name.size() > longestPlayerName) throw net::BadMessage("a name is too long");
    if (!isCharacter(character)) throw net::BadMessage("there is no such character");
}

/// A profile from a newer version of the game may have chosen a character that the server would refuse.
int ownCharacter() { return isCharacter(PDATA::Character) ? PDATA::Character() : 0; }

/// Destruction waits for the end of the frame, and the component must not take another step.
void remove(Component& component) {
    component.setEnabled(false);
    component.destroy();
}

template <class T> void removeAll(const Object& object) {
    for (T* component : object.getAll<T>()) remove(*component);
}

} // namespace

void NetworkPlayer::describe(Fields& f) {
    f("camParent", camParent)("nonplayerscript", nonplayerscript)("playerscript", playerscript);
    f("nametext", nametext)("mydetailscanvas", mydetailscanvas);
}

void NetworkPlayer::onStartServer() {
    get<AnimalAtteckReceiver>()->OnReceiveAtteck.subscribe(this, &NetworkPlayer::AnimalAtteck);
    // Where the server has a client of its own, onStartClient decides between player and puppet,
    // as it knows who the owner is. The attack subscription above is needed in both cases.
    if (!networkObject().manager()->isServerOnly()) return;
    // The animals need to know where a player is, and nothing more.
    becomePuppet();
    get<Animator>()->setEnabled(false);
}

void NetworkPlayer::onStartClient() {
    log::info("onstart client called");
    isActive = true;
    // This is the local user's name on every copy, rivals included; the name of the racer itself
    // arrives in playername through showCharacter. It must be set before takeControl, which sends
    // it.
    myname = PDATA::Username();
    playerscript->OnStartClient(*this);
    MultiplayerHandler::instance->allplayerlist.push_back(this);
    if (isOwner()) takeControl();
    else becomePuppet();
}

void NetworkPlayer::takeControl() {
    object().tag = "Player"; // by which the on-screen controls and the hints tell it from its rivals
    MultiplayerHandler& handler = *MultiplayerHandler::instance;
    handler.stateDrivenCamera->setEnabled(true);
    handler.stateDrivenCamera->follow = camParent;
    playerscript->camanim = handler.stateDrivenCamera->get<Animator>();
    handler.localplayer_camparent = camParent->get<Pellor::Components::CameraTargetFollow>();
    // Set on the owner's copy alone, so code that uses manager must first make sure that it runs
    // for the owner.
    manager = GameManager::ins;
    manager->OnClickMultiplayerRespawn.subscribe(playerscript.get(), &CustomAbilityes::ReSpawn);
    handler.LocalClientID = networkObject().owner().clientId;
    // The character isn't loaded here: the owner, like everyone else, gets it when the server's
    // answer reaches showCharacter.
    UpdateCharacterServer(handler.LocalClientID, myname, ownCharacter());
    mydetailscanvas->setActive(false);
    manager->ChangePanel(GameManager::Panel::Gameplay);
}

void NetworkPlayer::becomePuppet() {
    camParent->destroy();
    stopSimulating();
}

void NetworkPlayer::stopSimulating() {
    // The comparison uses the component's own class, so an entry that names a base class doesn't
    // match the classes derived from it. Entries must follow when a class is renamed, or puppets
    // keep that component.
    for (Component* component : object().getAll<Component>())
        if (std::ranges::count(nonplayerscript, typeName(typeid(*component))) > 0) remove(*component);
    removeAll<Pellor::Abilities::AbstractAbility>(object());
    removeAll<Pellor::Combat::AbstractCombat>(object());
    removeAll<RigidBody>(object());
}

// Goes further than becomePuppet, which leaves a rival its colliders. This is for the owner's copy
// once its race is over.
void NetworkPlayer::clearPlayerScripts() {
    stopSimulating();
    removeAll<Collider>(object());
}

// The notice is for an owner who was still racing in an open match. The handler may already be
// gone when the client stops, hence the null test.
void NetworkPlayer::onStopClient() {
    MultiplayerHandler* handler = MultiplayerHandler::instance;
    // A client that has been cleaned stopped on purpose, and may be showing the server's own notice.
    if (isOwner() && !islocalclientwin && handler && !handler->gamefinished && !handler->isclientcleaned)
        handler->OnServerBroadcastLocally(MultiplayerHandler::connectionLostNotice);
}

void NetworkPlayer::OnPlayerWin() {
    if (MultiplayerHandler::instance->gamefinished || !isOwner()) return;
    // Input and isActive go off before the server has answered, so a hit that arrives in the
    // meantime is ignored by takeHit.
    EnablePlayer(false);
    SomeoneWinServer(myname, ownCharacter());
}

void NetworkPlayer::EnablePlayer(bool enable) {
    if (enable) return;
    if (const auto controller = get<Pellor::Controller::CSPlayerController>()) controller->ClearInputs();
    isActive = false;
}

void NetworkPlayer::countFinish(net::Connection sender, const std::string& given, int characterid) {
    checkIdentity(given, characterid);
    MultiplayerHandler& handler = *MultiplayerHandler::instance;
    // A finish counts once for a player, and none count after the match has ended; repeated claims
    // are dropped without a word.
    if (handler.gamefinished || finishCounted_) return;
    // The position is the server's latest for this player, not something the claim carries.
    if (const Vec3 at = get<NetworkTransform>()->latestPosition(); !WinTriggerMultiplayer::isWithinReach(at))
        return log::warn("client {} claims a finish from ({:.1f}, {:.1f}, {:.1f}), out of reach of the line",
                         sender.clientId, at.x, at.y, at.z);
    // Set after the reach test, so a claim refused for its position doesn't use up the player's
    // one finish.
    finishCounted_ = true;
    const std::string& name = handler.nameOf(sender, given);
    // A server with a client of its own shares the list, and that client adds to it.
    if (networkObject().manager()->isServerOnly()) handler.AddWinnerServer({name, characterid, sender});
    SomeoneWinClient(name, characterid, sender);
}

void NetworkPlayer::showFinish(const std::string& name, int characterid, net::Connection sender) {
    checkIdentity(name, characterid);
    MultiplayerHandler& handler = *MultiplayerHandler::instance;
    // Each client adds the finisher to its own list, and the place that comes back counts from
    // zero.
    const int place = handler.AddWinnerClient({name, characterid, sender});
    isActive = false;
    if (isOwner()) {
        // From here on, onStopClient treats a lost connection as no news for this player.
        islocalclientwin = true;
        GiveWinPrize(place);
        manager->ChangePanel(GameManager::Panel::MultiplayerWin);
        // The body stays for two seconds while the panel, the podium and the sound begin at once.
        after(2, &NetworkPlayer::clearPlayerScripts);
        handler.SpawnPodium();
        input().vibrate(150);
        SoundManager::instance->PlayThisClip(SoundManager::RaceFinished);
    }
    // Runs for rivals' finishes too, as any of them changes the list.
    handler.CheckWinnersList();
}

void NetworkPlayer::GiveWinPrize(int place) {
    // Places run from 0 to podiumPlaces - 1; a later finisher gets no win, no money and no
    // SetWinner call.
    if (place < 0 || place >= podiumPlaces) return;
    PDATA::MultiplayerWin += 1;
    PDATA::Money += MultiplayerHandler::instance->GetRewardAmount(place);
    manager->SetWinner(place);
}

void NetworkPlayer::relayCharacter(net::Connection sender, int /*cid*/, const std::string& given, int character) {
    checkIdentity(given, character);
    // The name goes with the connection that sent it, whatever number the call claims.
    UpdateCharacterClient(MultiplayerHandler::instance->nameOf(sender, given), character);
}

void NetworkPlayer::showCharacter(const std::string& name, int character) {
    checkIdentity(name, character);
    playername = name;
    nametext->text = name;
    playerscript->LoadThisCharacter(character);
}

void NetworkPlayer::showNotice(const std::string& reason) {
    log::info("{}", reason);
    GameManager::ins->MultiplayerEndWithError(reason);
}

void NetworkPlayer::AnimalAtteck(AtteckType type, Object& target, float duration) {
    log::info("animal atteck");
    // The client can look an attacker up just by its network id, so one without a network object
    // is sent as None.
    const Handle<NetworkObject> attacker = target.get<NetworkObject>();
    OnAnimalAtteckClient(networkObject().owner(), type, attacker ? attacker->id() : net::ObjectId::None, duration);
}

void NetworkPlayer::takeHit(AtteckType type, net::ObjectId target, float duration) {
    // None and Car serve as the ends of the enum, so a type added after Car would be refused until
    // this test is changed. A stun of 60 seconds passes and one of 75 is refused.
    if (type < AtteckType::None || type > AtteckType::Car || duration < 0 || duration > longestStun)
        throw net::BadMessage("there is no such hit");
    // The attacker may have left this client's world while the message was on its way, in which
    // case the hit is dropped.
    const Handle<NetworkObject> attacker = networkObject().manager()->clientObjects.find(target);
    // A finished player has no body left to knock down.
    if (!attacker || !isOwner() || !isActive) return;
    playerscript->StunPlayer(type, attacker->object(), duration);
    input().vibrate(80);
    if (type == AtteckType::Car) SoundManager::instance->PlayThisClip(SoundManager::CarHit);
    if (type == AtteckType::Animal) SoundManager::instance->PlayThisClip(SoundManager::AnimalHit, object().position());
}

} // namespace toehold
