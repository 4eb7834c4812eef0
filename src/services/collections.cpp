#include "services/collections.h"

#include "services/input.h"

#include <algorithm>

namespace toehold::services {

const Collection& collectionNamed(std::string_view name) {
    static const Collection collections[] = {
        {
            .name = "users2",
            .table = "profiles",
            .writer = Collection::Writer::Owner,
            // A name of 3 to 15 characters, a channel's link of up to 120, and the ids of the characters and of the
            // achievements that the player has unlocked, each followed by "_", with room for a few more of each.
            .textFields =
                {{"username", {15, true}}, {"url", {120}}, {"CharacterString", {48}}, {"AchievementString", {128}}},
            .integerFields = {"win", "multiplayerwin", "character", "speedrun", "achievement", "lbversion", "Coin",
                              "Fallinwater", "Jumpingg", "LedgeGrab", "TotalFeetDitance"},
            .columns = {"lbversion", "speedrun", "multiplayerwin"},
            .indexes = {{.equal = {"lbversion"}, .order = "speedrun"},
                        {.equal = {}, .order = "multiplayerwin", .descending = true}},
        },
        {.name = "GameSettings",
         .table = "settings",
         .writer = Collection::Writer::Operator,
         .flagFields = {"Maintenance"}},
    };
    const auto found = std::ranges::find(collections, name, &Collection::name);
    if (found == std::end(collections)) throw Refusal(Status::NotFound, "there is no such collection");
    return *found;
}

} // namespace toehold::services
