/*
 * Routes remote calls between the copies of an object. A call is stored in a list when it is
 * declared, and its place there travels as one byte, so both sides must declare the same calls in
 * the same order. An outgoing message holds the object's id, the behaviour's number, the index and
 * the arguments; the receiving object picks the behaviour by number, and the behaviour runs the
 * stored logic on the arguments that are left.
 */
#include "net/network_behaviour.h"

#include "net/network_manager.h"

namespace toehold {

std::uint8_t NetworkBehaviour::addCall(Call call) {
    calls_.push_back(std::move(call));
    return static_cast<std::uint8_t>(calls_.size() - 1);
}

void NetworkBehaviour::receiveCall(net::Reader& message, net::Connection sender) {
    const auto index = message.next<std::uint8_t>();
    if (index >= calls_.size()) throw net::BadMessage("there is no such call");
    const Call& call = calls_[index];
    // A call with `callers` is one that clients make, so it needs a sender; one without must come
    // from the server, whose sender is empty.
    if (call.callers.has_value() != static_cast<bool>(sender)) throw net::BadMessage("a call goes the wrong way");
    // Ignored rather than thrown, since a BadMessage would get the sender kicked by the server.
    if (call.callers == Callers::Owner && sender != networkObject_->owner()) return;
    call.run(message, sender);
}

net::Bytes NetworkBehaviour::callMessage(std::uint8_t index, const net::Writer& arguments) const {
    return net::Writer()(net::Message::Call, networkObject_->id(), number_, index, arguments.bytes()).bytes();
}

void NetworkBehaviour::callServer(std::uint8_t index, const net::Writer& arguments) {
    if (!networkObject_ || !networkObject_->onClient_)
        log::warn("{}: call {} is not sent, as the client is not started", object().name, index);
    else if (calls_[index].callers == Callers::Owner && !isOwner())
        log::warn("{}: call {} is not sent, as this client is not the owner", object().name, index);
    else networkObject_->manager()->client.send(callMessage(index, arguments));
}

bool NetworkBehaviour::mayCallClients() const {
    const bool started = networkObject_ && networkObject_->onServer_;
    if (!started) log::warn("{}: a call is not sent, as the server is not started", object().name);
    return started;
}

void NetworkBehaviour::callObservers(std::uint8_t index, const net::Writer& arguments, Late late) {
    if (!mayCallClients()) return;
    net::ServerObjects& objects = networkObject_->manager()->serverObjects;
    const net::Bytes message = callMessage(index, arguments);
    objects.sendToObservers(*networkObject_, message);
    // The key pairs the behaviour's number with the index, which is unique only within one
    // behaviour.
    if (late == Late::GetLastCall) objects.keepForLateObservers(*networkObject_, {number_, index}, message);
}

void NetworkBehaviour::callTarget(std::uint8_t index, const net::Writer& arguments, net::Connection target) {
    if (!mayCallClients()) return;
    net::Server& server = networkObject_->manager()->server;
    if (server.clients().contains(target)) server.send(target, callMessage(index, arguments));
    else log::warn("{}: call {} is not sent, as its target is not connected", object().name, index);
}

} // namespace toehold
