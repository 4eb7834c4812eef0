#pragma once

#include "models/piece.h"

#include <string>

namespace toehold::sculpt {

/// Where a shape goes in its group.
struct Placement {
    struct Jitter {
        Vec3 at{0};      ///< metres either way
        Vec3 turn{0};    ///< degrees either way
        float scale = 0; ///< share either way

        void describe(Fields& f);
    };

    Vec3 at{0};
    std::optional<Vec3> on, under; ///< in place of `at`: where the shape's bottom or top goes
    Vec3 turn{0};                  ///< Euler angles
    Vec3 scale{1};
    Jitter jitter;

    void describe(Fields& f);
    void apply(std::span<Piece> pieces, Random& random) const;
};

/// The copies that a shape asks for.
struct Copies {
    struct Repeat {
        int count = 1;
        Vec3 step{0};  ///< metres from each copy to the next
        Vec3 turn{0};  ///< degrees from each copy to the next, about the group's origin
        Vec3 scale{1}; ///< factor from each copy to the next

        void describe(Fields& f);
    };

    Repeat repeat;
    std::vector<Vec3> each{Vec3(0)}; ///< the whole series is made once at each of these
    std::string mirror;              ///< the axes to mirror in

    void describe(Fields& f);
    Mat4 matrix(Vec3 origin, int index) const;
};

void transform(std::span<Piece> pieces, const Mat4& matrix);

} // namespace toehold::sculpt
