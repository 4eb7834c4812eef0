#pragma once

#include "core/color.h"
#include "scene/component.h"

#include <optional>

namespace toehold {

/// The light and the weather. The defaults are a bright afternoon.
struct Atmosphere {
    float sunHeight = 40;   ///< degrees above the horizon
    float sunBearing = 228; ///< the yaw at which the sun is seen
    Color sunColor{1, 0.935f, 0.75f};
    float sunStrength = 0.82f;
    Color skyLight{0.58f, 0.67f, 0.86f};   ///< falls on what faces up, even in the shade
    Color groundLight{0.58f, 0.6f, 0.74f}; ///< and on what faces down
    Color zenith{0.2f, 0.53f, 0.93f};
    Color horizon{0.78f, 0.92f, 0.98f};
    float fogDistance = 750; ///< metres at which the haze hides half of a thing
    Color clouds{1, 0.99f, 0.97f};
    float cloudCover = 0.6f; ///< 0 to 1
    float stars = 0;         ///< their brightness, 0 to 1

    void describe(Fields& f);
    Vec3 towardsSun() const;
};

/// Sets the scene's atmosphere.
class Environment final : public Component, public Atmosphere {
public:
    /// Another atmosphere, which a climbing camera meets little by little. The sun stays put, or shadows would crawl.
    struct Aloft : Atmosphere {
        float from = 0; ///< metres above the sea at which it begins to show
        float to = 0;   ///< and from which it alone is seen

        void describe(Fields& f);
    };
    std::optional<Aloft> aloft;

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    /// That of the enabled environment as seen from a height, or the default one.
    static Atmosphere at(float height);
};

/// Water out to the horizon, at the height of its object. It foams wherever the scenery stands in it.
class Sea final : public Component {
public:
    Color deep{0.06f, 0.47f, 0.84f};
    Color shallow{0.25f, 0.87f, 0.83f};

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;
};

} // namespace toehold
