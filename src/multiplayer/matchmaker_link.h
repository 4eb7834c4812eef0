#pragma once

#include "core/handle.h"
#include "core/line_input.h"

#include <set>
#include <string>

namespace toehold {

class MatchServer;

/// The lines that pass between a match server and the services that started it, over standard input and output.
/// In: "admit PASS". Out: "listening PORT", "left PASS" and "closed".
class MatchmakerLink : public Tracked {
public:
    MatchmakerLink(MatchServer& server, int port);

    /// False once the services have gone.
    bool isOpen() { return input_.isOpen(); }

private:
    bool redeem(const std::string& pass);

    LineInput input_;
    std::set<std::string> passes_;
};

} // namespace toehold
