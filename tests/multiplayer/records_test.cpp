/*
 * Pins the keys and exact bytes of the chat, lobby and match records, so that a change to what
 * goes over the wire fails here.
 */
#include "multiplayer/chat_records.h"
#include "multiplayer/lobby_manager.h"
#include "multiplayer/multiplayer_handler.h"

#include <gtest/gtest.h>

namespace toehold {
namespace {

template <class T> void expectOnTheWire(const T& record, std::uint16_t key, const net::Bytes& bytes) {
    EXPECT_EQ(net::keyOf<T>, key) << T::wireName;
    EXPECT_EQ(net::encode(record), bytes) << T::wireName;
    net::Reader reader(bytes);
    // Compares bytes after the round trip, so records need no equality operator.
    EXPECT_EQ(net::encode(net::decode<T>(reader)), bytes) << T::wireName;
}

TEST(Records, KeepTheirKeysAndBytes) {
    // Zigzag doubles 64 to 128, which takes two bytes; the length 2 becomes 0x04.
    expectOnTheWire(ServerChat{64, "ab", ""}, 0x1D19, {0x80, 0x01, 0x04, 'a', 'b', 0x00});
    expectOnTheWire(ServerGameMessage{1, "Al", "2"}, 0xC9C3, {0x02, 0x04, 'A', 'l', 0x02, '2'});
    expectOnTheWire(LobbyManager::MapSelect{2}, 0xB87A, {0x04});
    expectOnTheWire(LobbyManager::ServerTimer{4}, 0x4C98, {0x08});
    expectOnTheWire(MultiplayerHandler::ServerDisconnectReason{"no"}, 0xE3BD, {0x04, 'n', 'o'});
    expectOnTheWire(MultiplayerHandler::ServerCommunication{"x"}, 0xFE0B, {0x02, 'x'});
}

} // namespace
} // namespace toehold
