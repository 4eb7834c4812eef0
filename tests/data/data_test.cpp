/*
 * Checks how the game's configuration is loaded from JSON: what is missing gets a default, and a
 * bad achievement id is refused.
 */
#include "data/data.h"
#include "support/world_test.h"

namespace toehold {
namespace {

using Configuration = WorldTest;

TEST_F(Configuration, IsNullWhenMissingAndGivesTheMatchItsDefaultLength) {
    EXPECT_EQ(DATA::named("Nowhere"), nullptr) << "not an empty configuration";
    addAsset("DATA.json", R"({"environment": "development"})");
    const Asset<DATA> data = DATA::Instance();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->environment, ENVIROMENT::development);
    // The JSON above does not mention this value, so it has to come from the default.
    EXPECT_EQ(data->MultiplayerMatchSessesionTimout, 780);
}

TEST_F(Configuration, RefusesAnAchievementIdThatAProfileCouldNotList) {
    // An empty id, one with an underscore and none at all. Profiles list ids with an underscore
    // after each, so jump_1 would read back as two ids, jump and 1.
    for (const char* achievement : {R"({"id": ""})", R"({"id": "jump_1"})", R"({"type": "Jumpingg"})"}) {
        addAsset("DATA.json", fmt::format(R"({{"achievements": [{{"id": "fine"}}, {}]}})", achievement));
        EXPECT_THROW(DATA::Instance(), ContentError) << achievement;
    }
    addAsset("DATA.json", R"({"achievements": [{"id": "fine"}, {"id": "jump1"}]})");
    EXPECT_EQ(DATA::Instance()->achievements.at(1).id, "jump1");
}

} // namespace
} // namespace toehold
