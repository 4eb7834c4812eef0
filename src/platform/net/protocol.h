#pragma once

#include "net/wire.h"

namespace toehold::net {

/// Raise this whenever a message, a record, a call or a networked template changes.
inline constexpr int protocolVersion = 2;

/// The first byte of every message. docs/race.md gives what follows each.
enum class Message : std::uint8_t {
    Hello,
    Welcome,
    Refusal,
    Clients,
    Broadcast,
    Call,
    LoadScene,
    SceneLoaded,
    Spawn,
    Despawn,
    States,
};

enum class ConnectionState { Stopped, Starting, Started, Stopping };

inline constexpr std::size_t longestClientMessage = 512; ///< bytes
inline constexpr std::size_t longestMessage = 1200;      ///< bytes; fits one datagram
inline constexpr float stateInterval = 0.05f;            ///< seconds between two states of one object

} // namespace toehold::net
