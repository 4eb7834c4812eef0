#pragma once

#include "online/answer.h"

namespace toehold {

/// Where advertising networks would plug in. There are none, so it starts with no adapters and never shows anything.
class Advertising {
public:
    struct Configuration {
        bool pauseGameDuringAds = false;
        std::vector<std::string> testDevices;
    };

    struct Adapter {
        std::string name;
        std::string state;
    };

    static constexpr const char* simulator = "simulator"; ///< as a test device

    Configuration configuration;

    Answer<std::vector<Adapter>> initialize() const { return Result(std::vector<Adapter>()); }
    Answer<Done> openInspector() const {
        return Result<Done>(RequestFailure("there is no advertising network to inspect"));
    }
};

} // namespace toehold
