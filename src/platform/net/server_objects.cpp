/*
 * Keeps the server's list of networked objects and tells clients about them. An object enters the
 * list through `adopt`, which gives it an id and introduces it to the clients that observe it, and
 * leaves through `despawn`. Server events drive the rest: a client is introduced to what it may
 * see when it is let in, and to the scene's objects once it reports that scene as loaded. States
 * that owners send, or that are captured here for objects without an owner, wait in their entries
 * until `sendStates` batches them for the other observers.
 */
#include "net/server_objects.h"

#include "net/network_behaviour.h"
#include "net/state_batch.h"
#include "scene/scenes.h"

namespace toehold::net {

namespace {
bool observes(const RemoteClient& client, const NetworkObject& object) { return object.global || client.sceneLoaded; }
} // namespace

ServerObjects::ServerObjects(NetworkManager& manager, Server& server) : manager_(manager), server_(server) {
    server.stateChanged.subscribe(this, &ServerObjects::onServerState);
    server.clientStateChanged.subscribe(this, &ServerObjects::onClientState);
    server.objectMessage.subscribe(this, &ServerObjects::onMessage);
}

Handle<NetworkObject> ServerObjects::spawn(const std::string& templateName, const std::optional<Pose>& pose,
                                           Connection owner) {
    // The template name has to be set before `adopt`, because `introduce` reads it to choose what
    // the Spawn message says, and `despawn` to choose whether the object is destroyed.
    const Template original = Template::named(templateName);
    const Handle<Object> copy =
        pose ? world().spawn(original, pose->position, pose->rotation) : world().spawn(original);
    const Handle<NetworkObject> object = copy->get<NetworkObject>();
    object->templateName_ = templateName;
    adopt(*object, owner);
    return object;
}

void ServerObjects::adoptScene() {
    if (!server_.isStarted()) return;
    // Objects that already have an id, such as global ones kept from an earlier scene, are passed
    // over, so calling this again adopts nothing twice.
    for (NetworkObject* object : world().findAll<NetworkObject>())
        if (object->id() == ObjectId::None) adopt(*object, {});
}

void ServerObjects::adopt(NetworkObject& object, Connection owner) {
    object.bind(manager_, ObjectId{++lastId_}, owner);
    object.onServer_ = true;
    const Entry& entry = entries_[object.id()] = {&object, {}, {}};
    for (const auto& [connection, client] : server_.clients())
        if (observes(client, object)) introduce(entry, connection);
    // Comes after the introductions, so that whatever a behaviour sends reliably from here reaches
    // clients that have already been sent the Spawn message.
    object.notify(&NetworkBehaviour::onStartServer);
}

void ServerObjects::introduce(const Entry& entry, Connection to) {
    const NetworkObject& object = *entry.object;
    const bool fromTemplate = !object.templateName_.empty();
    Writer message;
    message(Message::Spawn, object.id(), object.owner(), fromTemplate,
            fromTemplate ? object.templateName_ : object.object().name);
    writePose(message, {object.object().position(), object.object().rotation()});
    server_.send(to, message.bytes());
    // Kept calls go out by behaviour number and then call index, the order of the map's keys, not
    // in the order they were made.
    for (const auto& [call, lastCall] : entry.lastCalls) server_.send(to, lastCall);
}

void ServerObjects::despawn(NetworkObject& object) {
    sendToObservers(object, Writer()(Message::Despawn, object.id()).bytes());
    entries_.erase(object.id());
    object.onServer_ = false;
    // An object that came with the scene stays in it and only loses its id, which lets
    // `adoptScene` take it up again when the server next starts.
    if (object.templateName_.empty()) object.id_ = ObjectId::None;
    else object.object().destroy();
}

void ServerObjects::loadScene(const std::string& name) {
    // The old objects go while `sceneLoaded` still holds for their observers; cleared first, the
    // flag would keep the Despawn messages from them. Once it is cleared, objects of the new scene
    // are held back from each client until it reports that scene.
    for (NetworkObject* object : all())
        if (!object->global) despawn(*object);
    scene_ = name;
    for (auto& [connection, client] : server_.clients()) {
        client.sceneLoaded = false;
        server_.send(connection, Writer()(Message::LoadScene, scene_).bytes());
    }
    scenes().load(name);
}

void ServerObjects::sendToObservers(const NetworkObject& object, ByteView message) {
    for (const auto& [connection, client] : server_.clients())
        if (observes(client, object)) server_.send(connection, message);
}

void ServerObjects::keepForLateObservers(const NetworkObject& object, std::pair<int, int> call, Bytes message) {
    // Each call keeps only its latest message, which a late observer gets right after the Spawn.
    // `at` throws if the object isn't in the list.
    entries_.at(object.id()).lastCalls[call] = std::move(message);
}

void ServerObjects::sendStates() {
    const double now = world().clock().realTime;
    // Captures are considered only when a relay is due, so a captured state goes out in the same
    // pass.
    if (!relays_.isDue(now)) return;
    if (captures_.isDue(now))
        for (auto& [id, entry] : entries_)
            if (!entry.object->owner()) entry.unsentState = entry.object->captureState();

    for (const auto& [connection, client] : server_.clients()) {
        StateBatch batch;
        // An owner is not sent its own object's state back.
        for (const auto& [id, entry] : entries_)
            if (!entry.unsentState.empty() && entry.object->owner() != connection && observes(client, *entry.object))
                batch.add(id, entry.unsentState);
        for (const Bytes& message : batch.messages()) server_.send(connection, message, Transport::Delivery::Latest);
    }
    // Cleared even where nobody observed the object, so a state is relayed at most once.
    for (auto& [id, entry] : entries_) entry.unsentState.clear();
}

void ServerObjects::onServerState(ConnectionState state) {
    if (state == ConnectionState::Started) return adoptScene();
    // `all` returns a copy of the list, since `despawn` erases from `entries_` during the loop.
    for (NetworkObject* object : all()) despawn(*object);
    scene_.clear();
}

void ServerObjects::onClientState(Connection client, ConnectionState state) {
    if (state == ConnectionState::Stopped) {
        for (NetworkObject* object : all())
            if (object->owner() == client) despawn(*object);
        return;
    }
    // The client must already be in `clients()` when Started is announced, or `at` throws.
    RemoteClient& newcomer = server_.clients().at(client);
    // With no scene loaded since the start, the newcomer counts as being in the right one and sees
    // everything at once. Otherwise it gets only the global objects until it reports the scene.
    newcomer.sceneLoaded = scene_.empty();
    for (const auto& [id, entry] : entries_)
        if (observes(newcomer, *entry.object)) introduce(entry, client);
    if (!newcomer.sceneLoaded) server_.send(client, Writer()(Message::LoadScene, scene_).bytes());
}

void ServerObjects::onMessage(Connection sender, Message kind, Reader& message) {
    switch (kind) {
    case Message::Call:
        // The object may have gone while the call was on its way.
        if (NetworkObject* object = find(message.next<ObjectId>())) object->receiveCall(message, sender);
        break;
    case Message::SceneLoaded: onSceneLoaded(sender, message.next<std::string>()); break;
    case Message::States: onStates(sender, message); break;
    default: throw BadMessage("a client has no such message to send");
    }
}

void ServerObjects::onSceneLoaded(Connection sender, const std::string& scene) {
    RemoteClient& client = server_.clients().at(sender);
    // Ignores a repeated report, which would introduce everything twice, and a late one: if "a"
    // was replaced by "b" while a client was loading, its report of "a" changes nothing.
    if (client.sceneLoaded || scene != scene_) return;
    client.sceneLoaded = true;
    // Global objects were introduced when the client was let in.
    for (const auto& [id, entry] : entries_)
        if (!entry.object->global) introduce(entry, sender);
}

void ServerObjects::onStates(Connection sender, Reader& message) {
    while (!message.atEnd()) {
        const auto [id, state] = StateBatch::next(message);
        // `next` has already taken the state's bytes, so an entry for an unknown object or
        // another's object is skipped and the following one still reads correctly.
        NetworkObject* object = find(id);
        // Reading it here first keeps a bad state from ever reaching the other clients.
        if (object && object->owner() == sender && object->receiveState(state))
            entries_.at(id).unsentState.assign(state.begin(), state.end());
    }
}

Handle<NetworkObject> ServerObjects::find(ObjectId id) const {
    const auto entry = entries_.find(id);
    return entry == entries_.end() ? nullptr : entry->second.object;
}

std::vector<Handle<NetworkObject>> ServerObjects::all() const {
    std::vector<Handle<NetworkObject>> objects;
    for (const auto& [id, entry] : entries_) objects.push_back(entry.object);
    return objects;
}

} // namespace toehold::net
