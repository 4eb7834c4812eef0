#include "core/child_process.h"
#include "support/network_test.h"

namespace toehold {
namespace {

using ServerProgram = NetworkTest;
using testing::HasSubstr;
using testing::Not;

constexpr std::chrono::minutes patience{1};

std::filesystem::path program() { return programFolder() / "toehold-server"; }

TEST_F(ServerProgram, AManagedServerAdmitsEachAnnouncedPassOnceAndReportsOnItsLobby) {
    ChildProcess server(program(), {"--port=0", "--managed", "--seats=2", "--lobby-time=600", "--empty-time=600"});
    const std::string greeting = server.readLine(patience).value();
    ASSERT_THAT(greeting, testing::StartsWith("listening "));
    const auto port = static_cast<std::uint16_t>(std::stoi(greeting.substr(greeting.find(' '))));
    const auto show = [&](const char* pass) -> RawClient& { return knock(port, RawClient::hello(pass)); };
    for (const char* pass : {"one", "two", "three"}) server.writeLine(std::string("admit ") + pass);

    RawClient& first = show("one");
    EXPECT_TRUE(first.connection);
    for (const char* pass : {"", "four", "one"}) EXPECT_EQ(show(pass).refusal, "This match is not expecting you.");
    first.leave();
    ASSERT_TRUE(exchangeUntil([&] { return first.gone; }));
    EXPECT_EQ(server.readLine(patience), "left one");
    EXPECT_TRUE(show("two").connection && show("three").connection);
    EXPECT_EQ(server.readLine(patience), "closed");
}

TEST_F(ServerProgram, ItFailsOnWhatItCannotServe) {
    const net::Transport taken = net::Transport::listen({.port = 0}, 1, 1);
    const std::vector<std::string> cases[] = {{},
                                              {"--port=70000"},
                                              {"--port=0", "--seats=9"},
                                              {"--port=0", "--map=HomeScene"},
                                              {fmt::format("--port={}", taken.port())}};
    for (const auto& arguments : cases)
        EXPECT_THAT(ChildProcess(program(), arguments).wait(patience).value(), testing::AnyOf(1, 2));
}

TEST_F(ServerProgram, ItLinksNothingForGraphicsSoundOrVideo) {
    ChildProcess ldd("ldd", {program()});
    std::string libraries;
    while (const auto line = ldd.readLine(patience)) libraries += *line;
    ASSERT_THAT(libraries, HasSubstr("libenet"));
    for (const char* name : {"GL", "SDL", "X11", "freetype", "harfbuzz", "jpeg", "openal", "sndfile", "theora", "ogg"})
        EXPECT_THAT(libraries, Not(HasSubstr(name)));
}

} // namespace
} // namespace toehold
