/*
 * Joins an object's networked behaviours into one unit on the wire. On waking it numbers them, and
 * calls find their behaviour by that number. A captured state is a time stamp followed by what
 * each behaviour wrote, with no marks between the parts, so the receiving copy must have the same
 * behaviours in the same order.
 */
#include "net/network_object.h"

#include "net/network_behaviour.h"
#include "net/network_manager.h"

namespace toehold {

TOEHOLD_COMPONENT(NetworkObject);

void NetworkObject::onWake() {
    behaviours_ = object().getAll<NetworkBehaviour>();
    for (std::size_t number = 0; number < behaviours_.size(); ++number) {
        behaviours_[number]->networkObject_ = this;
        behaviours_[number]->number_ = static_cast<std::uint8_t>(number);
    }
}

// Real time, like the stamps in `captureState`, so that both run at the same rate.
void NetworkObject::onFrame() { playback_.advance(world().clock().realDelta); }

void NetworkObject::onDestroy() {
    // Only the server's copy despawns the object for the others; a client's copy just goes.
    if (onServer_ && manager_) manager_->serverObjects.despawn(*this);
}

void NetworkObject::bind(NetworkManager& manager, net::ObjectId id, net::Connection owner) {
    manager_ = &manager;
    id_ = id;
    owner_ = owner;
}

void NetworkObject::notify(void (NetworkBehaviour::*callback)()) {
    for (NetworkBehaviour* behaviour : behaviours_)
        if (behaviour) world().guard(*behaviour, [&] { (behaviour->*callback)(); });
}

void NetworkObject::receiveCall(net::Reader& message, net::Connection sender) {
    const auto number = message.next<std::uint8_t>();
    if (number >= behaviours_.size()) throw net::BadMessage("a call names no behaviour");
    if (behaviours_[number]) behaviours_[number]->receiveCall(message, sender);
}

net::Bytes NetworkObject::captureState() const {
    net::Writer parts;
    for (const NetworkBehaviour* behaviour : behaviours_)
        if (behaviour) behaviour->writeState(parts);
    if (parts.bytes().empty()) return {};
    return net::Writer()(net::PlaybackClock::stamp(world().clock().realTime), parts.bytes()).bytes();
}

bool NetworkObject::receiveState(net::ByteView state) {
    net::Reader reader(state);
    const std::optional<double> time = playback_.receive(reader.next<std::uint16_t>());
    // An old state is refused before any behaviour reads from it, so they all skip it together.
    if (!time) return false;
    for (NetworkBehaviour* behaviour : behaviours_)
        if (behaviour) behaviour->readState(reader, *time);
    reader.expectEnd();
    return true;
}

} // namespace toehold
