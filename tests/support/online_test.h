#pragma once

#include "online/online.h"
#include "store/store.h"
#include "support/ui_test.h"

#include <thread>

namespace toehold {

/// A world that is connected to a real toehold-services, which a test can stop and start again.
class OnlineTest : public UiTest {
protected:
    TemporaryFolder data;
    std::string database = "sqlite:" + (data.path() / "services.db").string();
    OwnServices services{programFolder() / "toehold-services", database};

    OnlineTest() { services.keepPort = true; }
    ~OnlineTest() override { store().close(); }

    void connect() { world().addSystem<Online>(Online::Setup{data.path(), services.start()}); }

    /// Frames take real time here, because another process has to answer.
    [[nodiscard]] bool runOnlineUntil(const std::function<bool()>& condition) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
        while (!condition() && std::chrono::steady_clock::now() < deadline) {
            step();
            if (online().isBusy()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return condition();
    }

    template <class T> Result<T> await(Answer<T> answer) const {
        EXPECT_TRUE(runOnlineUntil([&] { return answer.isReady(); }));
        return answer.result();
    }

    /// Runs on until every request has been answered, and the answers have been acted on.
    void settle() const {
        do step(2);
        while (online().isBusy() && runOnlineUntil([] { return !online().isBusy(); }));
    }

    /// Runs toehold-services with an operator's command, and returns the first line that it prints.
    std::string operate(std::vector<std::string> command) {
        if (!std::filesystem::exists(database.substr(sizeof "sqlite:" - 1))) services.start(); // the host's has run
        command.insert(command.end(), {"--db", database});
        ChildProcess process(programFolder() / "toehold-services", command);
        EXPECT_EQ(process.wait(std::chrono::minutes(1)), 0);
        return process.readLine().value_or("");
    }
};

} // namespace toehold
