#pragma once

#include "core/handle.h"
#include "core/line_input.h"

#include <cstdint>
#include <map>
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
    /// Takes in the passes announced so far.
    void hear();
    bool redeem(const std::string& pass);
    bool expects(std::uint32_t proof);

    LineInput input_;
    std::map<std::string, std::uint32_t> passes_; ///< with the proof of each
};

} // namespace toehold
