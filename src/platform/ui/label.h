#pragma once

#include "core/color.h"
#include "scene/component.h"

#include <string>
#include <string_view>

namespace toehold {

/// UTF-8 text in its rectangle. Understands <color=name>, <color=#RRGGBB> and <size=N>, closed or left open.
class Label final : public Component {
public:
    enum class Align { left, center, right };

    std::string text;
    bool literal = false; ///< shows tags as typed; for whatever a player wrote
    float size = 40;      ///< canvas units to the em; text that would overflow shrinks until it fits
    Color color{1, 1, 1, 1};
    Align align = Align::center;
    bool wrap = false; ///< breaks lines between words
    float outline = 0; ///< share of the size
    Color outlineColor{0, 0, 0, 1};

    void describe(Fields& f) override;
};

constexpr auto enumNames(Label::Align) { return std::array{"left", "center", "right"}; }

/// Makes a player's words safe to put between tags: a label shows the result exactly as it was typed.
std::string escapeTags(std::string_view typed);

} // namespace toehold
