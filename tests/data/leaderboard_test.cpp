/*
 * Checks what the two leaderboards show, when they load and which channel links they offer.
 * Profiles are uploaded as separate players, then the boards are opened through the interface and
 * their rows are read back as text. A board loads once, on first sight, so the point at which a
 * player is added decides on which board it can appear.
 */
#include "support/cloud_test.h"

#include "frontend/channel_link.h"
#include "frontend/profile_prefeb_script.h"
#include "ui/button.h"

namespace toehold {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class Leaderboard : public CloudTest {
protected:
    // Each call uploads as a new stranger, so the profiles do not overwrite one another. Fields in
    // rest are added or replace the defaults, as with lbversion.
    void addPlayer(const char* name, int wins, int time, nlohmann::json rest = nlohmann::json::object()) {
        nlohmann::json profile{{"username", name}, {"multiplayerwin", wins}, {"speedrun", time}, {"lbversion", 1}};
        profile.update(rest);
        ASSERT_EQ(stranger().upload(profile), 200);
    }

    // The first settle() finishes what the start has under way, the second waits for the board's
    // own request.
    void openBoard() {
        settle();
        cloud().ShowLeaderboard(true);
        settle();
    }

    static std::vector<std::string> rowsOf(std::string_view board) {
        std::vector<std::string> rows;
        for (const auto& row : world().find(board)->getAllInChildren<profilePrefebScript>())
            rows.push_back(row->renktext->text + ' ' + row->nametext->text + ' ' + row->speedruntext->text);
        return rows;
    }
};

TEST_F(Leaderboard, EachBoardIsFilledOnceWhenItIsFirstShown) {
    addPlayer("Ana", 5, 125, {{"url", "youtu.be/ana"}});
    addPlayer("<size=9>Bo", 7, 0, {{"url", "https://elsewhere.test/youtube.com"}});
    // A profile that cannot be read is left out without using up a rank: by its 6 wins it would
    // have been second, but Ana is.
    addPlayer("Damaged", 6, 1, {{"character", 999}});
    addPlayer("Old", 1, 50, {{"lbversion", 0}});
    addPlayer(" ", 0, 0, {{"url", "javascript:alert(1)//youtube.com"}});
    boot();
    openBoard();
    EXPECT_THAT(rowsOf("WinsBoard"), ElementsAre("1 <size=9>Bo 7", "2 Ana 5", "3 Old 1", "4 Unnamed climber 0"));
    EXPECT_THAT(rowsOf("TimesBoard"), IsEmpty());
    // Names are shown as they are typed; otherwise the size tag in this one would be taken as
    // formatting.
    EXPECT_TRUE(the<Label>("WinsBoard/Row/Name").literal);
    std::vector<std::string> channels;
    for (const auto& row : world().find("WinsBoard")->getAllInChildren<profilePrefebScript>())
        channels.push_back(row->youtubebtn->object().isActive() ? "link" : row->nolinkobj->isActive() ? "none" : "?");
    EXPECT_THAT(channels, ElementsAre("none", "link", "none", "none")) << "only a link that opens is offered";

    std::vector<std::string> opened;
    input().openLink.subscribe(&cloud(), [&](const std::string& link) { opened.push_back(link); });
    // Added after the wins were loaded but before the times were, so Cy shows on the second board
    // only.
    addPlayer("Cy", 0, 99);
    tap("TimesTab");
    settle();
    // The shortest time comes first: 99 s is 01 : 39 and 125 s is 02 : 05. A time of 0 means none
    // and is left out, and so is Old, whose 50 s belong to the earlier version.
    EXPECT_THAT(rowsOf("TimesBoard"), ElementsAre("1 Cy 01 : 39", "2 Ana 02 : 05"));
    EXPECT_FALSE(isShown("WinsBoard") || isShown("TimesBoard/NoData") || isShown("BoardLoading"));
    cloud().classicparent->children()[1]->get<profilePrefebScript>()->youtubebtn->onClick();
    EXPECT_THAT(opened, ElementsAre("https://youtu.be/ana"));

    tap("TimesBoard/Row");
    EXPECT_EQ(cloud().LoadedProfile->Name, "Cy");
    EXPECT_FALSE(cloud().LoadedProfile->IsPlayer || isShown("Leaderboard"));
    openBoard();
    EXPECT_TRUE(isShown("WinsBoard"));
    // Still four rows without Cy, so opening the board again did not load it again.
    EXPECT_EQ(rowsOf("WinsBoard").size(), 4u);
}

TEST_F(Leaderboard, AnEmptyBoardSaysSoAndAFailedOneStillOpens) {
    boot();
    openBoard();
    EXPECT_TRUE(isShown("WinsBoard/NoData"));
    tap("AboutBoards");
    runFor(0.5f);
    EXPECT_TRUE(isShown("BoardNotice"));
    tap("BoardNotice/Okay");

    services.stop();
    tap("TimesTab");
    settle();
    EXPECT_EQ(log.count("leaderboard loading problem issue=>"), 1);
    EXPECT_TRUE(isShown("TimesBoard") && cloud().isClassicLoaded);
    // A failed load must not claim that there is no data, and the loading sign has to go or the
    // player would be stuck behind it.
    EXPECT_FALSE(isShown("TimesBoard/NoData") || isShown("BoardLoading"));
}

using ChannelLink = WorldTest;

TEST_F(ChannelLink, PassesByItsHostAlone) {
    // The scheme may be missing, upper and lower case are the same, and subdomains count as the
    // site.
    for (const char* link :
         {"https://www.youtube.com/@ana", "HTTP://YouTube.com", "youtu.be/a?t=1", "m.youtube.com/c/é"})
        EXPECT_TRUE(isChannelLink(link)) << link;
    // The site's name in a path, before an @, after a # or as part of a longer host does not
    // count. A right host is still refused with a file scheme or with a space in the link.
    for (const char* link :
         {"", "https://evil.test/youtube.com", "https://youtube.com.evil.test", "notyoutube.com",
          "https://youtube.com@evil.test", "https://evil.test\\.youtube.com", "evil.test#.youtube.com",
          "file://youtube.com/etc", "javascript:alert(1)//youtube.com", "youtube.com/a b"})
        EXPECT_FALSE(isChannelLink(link)) << link;
}

} // namespace
} // namespace toehold
