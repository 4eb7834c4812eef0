#pragma once

#include "scene/component.h"
#include "scene/layers.h"

#include <optional>

namespace toehold {

/// A dark spot straight below its object, which shows where a jump will land. One is drawn: the best in view.
class BlobShadow final : public Component {
public:
    float radius = 0.5f;   ///< metres
    float darkness = 0.5f; ///< 0 to 1
    float reach = 40;      ///< metres down
    LayerMask ground = LayerMask::castByDefault();

    struct Spot {
        Vec3 centre;
        float radius;
        float darkness;
        float drop; ///< metres from the object down to it
    };

    void describe(Fields& f) override;
    void onEnable() override;
    void onDisable() override;

    std::optional<Spot> spot() const;
};

} // namespace toehold
