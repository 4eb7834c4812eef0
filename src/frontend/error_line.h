#pragma once

#include "tween/tween.h"

namespace toehold {

class Label;

/// Tells the player why a text was refused: the line pops up with a buzz, and shrinks away by itself.
class ErrorLine {
public:
    /// Starts afresh when it is already showing.
    void show(Label& line, std::string text);

private:
    Tween t;  ///< the shrinking
    Tween t2; ///< the growing
};

} // namespace toehold
