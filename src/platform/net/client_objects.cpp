/*
 * Keeps a client's table of networked objects in step with the server. Spawn messages fill it with
 * objects of the scene, copies of templates or, in a process that is the server too, the server's
 * own objects; calls and states then find their object by number. A requested scene's name waits
 * in `wantedScene_` until reportScene() sees it open. In the other direction, sendStates() sends
 * the states of objects that this client owns.
 */
#include "net/client_objects.h"

#include "net/network_behaviour.h"
#include "net/network_manager.h"
#include "net/pose_encoding.h"
#include "net/state_batch.h"
#include "scene/scenes.h"

namespace toehold::net {

namespace {

constexpr std::size_t mostObjects = 256;

Handle<NetworkObject> findInScene(const std::string& name) {
    // An object that already has a number is passed over, so of two crates with one name the first
    // spawn takes one and the second the other.
    for (NetworkObject* object : world().findAll<NetworkObject>())
        if (object->id() == ObjectId::None && object->object().name == name) return object;
    return {};
}

bool lists(const std::vector<std::string>& names, const std::string& name) {
    return std::ranges::find(names, name) != names.end();
}

} // namespace

ClientObjects::ClientObjects(NetworkManager& manager, Client& client) : manager_(manager), client_(client) {
    client.stateChanged.subscribe(this, &ClientObjects::onClientState);
    client.objectMessage.subscribe(this, &ClientObjects::onMessage);
}

Handle<NetworkObject> ClientObjects::find(ObjectId id) const {
    const auto entry = objects_.find(id);
    return entry == objects_.end() ? nullptr : entry->second;
}

void ClientObjects::onClientState(ConnectionState state) {
    // Acts on Stopping rather than Stopped, while the client still has its connection. The loop
    // takes begin() anew each time because despawn() erases the entry.
    if (state != ConnectionState::Stopping) return;
    while (!objects_.empty()) despawn(objects_.begin()->first);
}

void ClientObjects::onMessage(Message kind, Reader& message) {
    switch (kind) {
    case Message::Call:
        // An unknown number isn't an error, since spawn() leaves out objects that the scene lacks.
        if (NetworkObject* object = find(message.next<ObjectId>())) object->receiveCall(message, {});
        break;
    case Message::LoadScene: loadScene(message.next<std::string>()); break;
    case Message::Spawn: spawn(message); break;
    case Message::Despawn: despawn(message.next<ObjectId>()); break;
    case Message::States:
        while (!message.atEnd()) {
            // Each entry is read even if its object is unknown or under this side's authority, or
            // the next one would start in the wrong place.
            const auto [id, state] = StateBatch::next(message);
            if (NetworkObject* object = find(id); object && !object->hasAuthority()) object->receiveState(state);
        }
        break;
    default: throw BadMessage("a server has no such message to send");
    }
}

void ClientObjects::loadScene(const std::string& name) {
    if (!lists(manager_.loadableScenes, name)) throw BadMessage("the server names a scene that it may not load");
    wantedScene_ = name;
    // The server's own process doesn't load the scene a second time. If loading has already ended,
    // the report goes out at once.
    if (!manager_.isServer()) scenes().loadInBackground(name);
    else if (!scenes().isLoading()) reportScene();
}

void ClientObjects::reportScene() {
    if (wantedScene_.empty() || wantedScene_ != scenes().currentName()) return;
    // The exchange empties the name, so each request is reported once however often this is
    // called.
    client_.send(Writer()(Message::SceneLoaded, std::exchange(wantedScene_, {})).bytes());
    sceneLoaded();
}

void ClientObjects::spawn(Reader& message) {
    ObjectId id;
    Connection owner;
    bool fromTemplate;
    std::string name;
    message(id, owner, fromTemplate, name);
    const Pose pose = readPose(message);
    if (id == ObjectId::None || objects_.contains(id)) throw BadMessage("an object's number is not free");
    if (objects_.size() >= mostObjects) throw BadMessage("too many objects");

    Handle<NetworkObject> object;
    if (manager_.isServer()) object = manager_.serverObjects.find(id);
    else if (!fromTemplate) object = findInScene(name);
    else if (!lists(manager_.spawnableTemplates, name))
        throw BadMessage("the server names a template it may not spawn");
    else {
        object = world().spawn(Template::named(name), pose.position, pose.rotation)->get<NetworkObject>();
        object->templateName_ = name;
    }
    if (!object) return log::warn("the server has an object \"{}\" that this scene lacks", name);

    // The entry, number and flags must be in place before onStartClient runs, as its handlers may
    // look the object up or ask who owns it.
    objects_[id] = object;
    object->bind(manager_, id, owner);
    object->onClient_ = true;
    object->ownedHere_ = owner == client_.connection();
    object->notify(&NetworkBehaviour::onStartClient);
}

void ClientObjects::despawn(ObjectId id) {
    const Handle<NetworkObject> object = find(id);
    // The entry goes even if its object is already gone; otherwise the loop in onClientState()
    // would never end.
    objects_.erase(id);
    if (!object) return;
    object->onClient_ = false;
    object->notify(&NetworkBehaviour::onStopClient);
    // Cleared only after onStopClient, so that its handlers can still see the ownership.
    object->ownedHere_ = false;
    if (object->onServer_) return;
    // An object of the scene stays and gives up its number, which lets findInScene() match it
    // again. A copy of a template is destroyed.
    if (object->templateName_.empty()) object->id_ = ObjectId::None;
    else object->object().destroy();
}

void ClientObjects::sendStates() {
    // The order matters: a token is spent only when a capture is due. The pacer follows the
    // world's clock and the allowance real time, so a sped-up world still sends at most 30 batches
    // a second once the burst of 10 is used up.
    if (!captures_.isDue(world().clock().realTime) || !sends_.spend()) return;
    StateBatch batch;
    for (const auto& [id, object] : objects_)
        if (object && object->isOwner())
            if (const Bytes state = object->captureState(); !state.empty()) batch.add(id, state);
    for (const Bytes& message : batch.messages()) client_.send(message, Transport::Delivery::Latest);
}

} // namespace toehold::net
