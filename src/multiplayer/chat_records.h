#pragma once

#include <string>

namespace toehold {

/// A chat line, from a client to the server and from there to every client.
struct ServerChat {
    static constexpr std::string_view wireName = "ServerChat";

    int clientid = 0;
    std::string name;
    std::string message;

    void fields(auto& field) { field(clientid, name, message); }
};

/// A line of news from the server.
struct ServerGameMessage {
    static constexpr std::string_view wireName = "ServerGameMessage";
    enum Type { PlayerLeft = 0, PlayerPlaced = 1 };

    int messageType = PlayerLeft;
    std::string imp_Value;  ///< the player's name
    std::string img_Value2; ///< the place in decimal, from "0" for first

    void fields(auto& field) { field(messageType, imp_Value, img_Value2); }
};

} // namespace toehold
