#pragma once

#include "scene/component.h"
#include "ui/sprite.h"

#include <optional>

namespace toehold {

/// Shows a picture in its rectangle: a baked one, a camera's, a video's, or none for plain colour.
class Image final : public Component {
public:
    enum class Fit { stretch, inside, cover };

    Sprite picture;
    Color color{1, 1, 1, 1};          ///< multiplies the picture
    std::optional<Color> bottomColor; ///< blends `color` into this one towards the bottom
    Fit fit = Fit::stretch;
    /// Canvas units. Above 0 the picture is sliced: its quarters are drawn this large, and its middle lines stretch.
    float corner = 0;
    float fillAmount = 1;       ///< share of the width that is drawn, from the left
    Vec2 uvOffset{0};           ///< scrolls the picture, which repeats
    float tile = 0;             ///< canvas units; above 0 the picture repeats at this width
    bool blocksTouches = false; ///< swallows touches, as a panel's backdrop should

    void describe(Fields& f) override;
};

constexpr auto enumNames(Image::Fit) { return std::array{"stretch", "inside", "cover"}; }

} // namespace toehold
