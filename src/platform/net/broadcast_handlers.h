#pragma once

#include "core/event.h"
#include "net/protocol.h"

#include <map>

namespace toehold::net {

template <Broadcast T> Bytes broadcastMessage(const T& record) {
    return Writer()(Message::Broadcast, keyOf<T>, encode(record)).bytes();
}

/// Hands each broadcast to whoever asked for its record. On a server, `Sender` is the connection that it came from.
template <class... Sender> class BroadcastHandlers {
public:
    /// The handler ends with its owner.
    template <Broadcast T, class Owner, class Handler> void on(Owner* owner, Handler handler) {
        byKey_[keyOf<T>].subscribe(owner, [owner, handler](Sender... sender, Reader payload) {
            std::invoke(handler, owner, sender..., decode<T>(payload));
        });
    }

    /// A key that nobody has asked for is dropped: its scene may simply not be open here.
    void dispatch(Sender... sender, Reader& message) const {
        const auto handlers = byKey_.find(message.next<std::uint16_t>());
        if (handlers != byKey_.end()) handlers->second(sender..., message);
    }

private:
    std::map<std::uint16_t, Event<Sender..., Reader>> byKey_;
};

} // namespace toehold::net
