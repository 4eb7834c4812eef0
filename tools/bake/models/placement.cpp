/*
 * Works out where shapes and their copies go, and applies it by multiplying matrices onto the
 * pieces' placements. The corners of the solids stay untouched until meshing. Matrices go on from
 * the left, so each later transform acts in the space outside the earlier ones, and the order of
 * calls matters.
 */
#include "models/placement.h"

#include "core/bounds.h"
#include "core/fields.h"
#include "core/random.h"
#include "core/transform.h"

namespace toehold::sculpt {
namespace {

Vec3 scatter(Vec3 spread, Random& random) {
    // The braces fix the order of the three draws, which a call with parentheses would leave open.
    return spread * Vec3{random.between(-1, 1), random.between(-1, 1), random.between(-1, 1)};
}

Bounds boundsOf(std::span<const Piece> pieces) {
    Bounds bounds;
    for (const Piece& piece : pieces)
        for (const Vec3& corner : piece.solid.corners) bounds.include(Vec3(piece.placement * Vec4(corner, 1)));
    return bounds;
}

} // namespace

void Placement::Jitter::describe(Fields& f) { f("at", at)("turn", turn)("scale", scale); }

void Placement::describe(Fields& f) {
    f("at", at)("on", on)("under", under)("turn", turn)("scale", scale)("jitter", jitter);
    if (scale.x * scale.y * scale.z == 0) f.source().fail("a scale of zero leaves nothing to see");
}

// Turns and scales about the group's origin first, because "on" and "under" need the bounds of the
// finished shape. If its lowest corner is at -0.5 and "on" has a height of 2, the shape moves up
// by 2.5. "under" wins over "on", and the jitter in position comes on top of either.
void Placement::apply(std::span<Piece> pieces, Random& random) const {
    const Quat rotation = fromEuler(turn + scatter(jitter.turn, random));
    transform(pieces, Transform{Vec3(0), rotation, scale * (1 + random.between(-jitter.scale, jitter.scale))}.matrix());

    Vec3 position = at;
    if (on) position = *on - axis::up * boundsOf(pieces).min.y;
    if (under) position = *under - axis::up * boundsOf(pieces).max.y;
    transform(pieces, Transform{position + scatter(jitter.at, random)}.matrix());
}

void Copies::Repeat::describe(Fields& f) {
    f.required("count", count)("step", step)("turn", turn)("scale", scale);
    if (count > 1000) f.source().fail("too many copies");
}

void Copies::describe(Fields& f) {
    f("repeat", repeat)("each", each)("mirror", mirror);
    if (mirror.find_first_not_of("xyz") != mirror.npos) f.source().fail("a mirror's axes are x, y and z");
}

// Copy 0 stays as it is, apart from the origin. A scale of 0.5 makes copy 2 a quarter of the size.
Mat4 Copies::matrix(Vec3 origin, int index) const {
    const float i = float(index);
    return Transform{origin + repeat.step * i, fromEuler(repeat.turn * i), glm::pow(repeat.scale, Vec3(i))}.matrix();
}

void transform(std::span<Piece> pieces, const Mat4& matrix) {
    for (Piece& piece : pieces) piece.placement = matrix * piece.placement;
}

} // namespace toehold::sculpt
