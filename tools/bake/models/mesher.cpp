/*
 * Turns placed pieces into meshes that hold colour, normals and skin weights in their vertices.
 * For each piece, addPiece moves the solid into the model's space through PlacedSurface, works out
 * a colour for each face and merges equal vertices. Pieces of the same glow go into the same mesh.
 * The random shading comes from the piece's own seed, so it does not depend on the pieces around
 * it.
 */
#include "models/mesher.h"

#include "core/bounds.h"
#include "core/random.h"

#include <glm/gtc/color_space.hpp>

#include <algorithm>
#include <map>

namespace toehold::sculpt {
namespace {

constexpr float upwardCosine = 0.6f;  ///< faces within 53 degrees of level take the top colour
constexpr float creaseCosine = 0.35f; ///< edges sharper than 70 degrees stay sharp on a smooth shape

/// From a point to the stretch between a joint and its first child.
float distanceToBone(Vec3 point, int bone, const Skeleton& skeleton) {
    const Vec3 from = skeleton.bones[bone].position;
    const auto child = std::ranges::find(skeleton.bones, bone, &Skeleton::Bone::parent);
    // A joint without a child, or with one at the same place, has no stretch to measure, and the
    // division below would be by zero.
    if (child == skeleton.bones.end() || isZero(child->position - from)) return distance(point, from);
    const Vec3 along = child->position - from;
    return distance(point, blend(from, child->position, dot(point - from, along) / squaredLength(along)));
}

// Weighs the bones by closeness and scales the weights to a sum of 1. At distances of 0.09 and
// 0.19 the raw weights are 0.1^-8 and 0.2^-8, a ratio of 256 to 1, so the nearer bone gets 0.996.
// The added 0.01 keeps the weight finite for a point on the bone. The list must not be empty, or
// the total would be zero.
Mesh::Influence influenceAt(Vec3 point, std::span<const int> bones, const Skeleton& skeleton) {
    Mesh::Influence influence;
    float total = 0;
    for (int i = 0; i < int(bones.size()); ++i) {
        influence.bones[i] = std::uint8_t(bones[i]);
        // The steep fall-off keeps the blend to the neighbourhood of the joint.
        total += influence.weights[i] = std::pow(distanceToBone(point, bones[i], skeleton) + 0.01f, -8.0f);
    }
    influence.weights /= total;
    return influence;
}

/// A piece's surface in the model's space.
class PlacedSurface {
public:
    explicit PlacedSurface(const Piece& piece) : solid(piece.solid), facesAt_(solid.corners.size()) {
        for (Vec3& corner : solid.corners) bounds_.include(corner = piece.placement * Vec4(corner, 1));
        // Faces shrink to nothing at the tip of a cone, and along the edges of a box without a bevel.
        std::erase_if(solid.triangles, [&](const Solid::Triangle& t) { return length(areaOf(t)) < 1e-8f; });
        // A mirroring placement turns the winding round, and with it the normals. Swapping two
        // corners of each triangle makes them face outwards again.
        const bool mirrored = glm::determinant(piece.placement) < 0;
        for (Solid::Triangle& t : solid.triangles) {
            if (mirrored) std::swap(t.b, t.c);
            for (const int corner : {t.a, t.b, t.c}) facesAt_[corner].push_back(normalOf(t));
        }
    }

    Vec3 normalOf(const Solid::Triangle& t) const { return glm::normalize(areaOf(t)); }

    // Averages the faces at the corner that are within the crease angle of the triangle's own
    // face. That face is among them, so the sum cannot be zero. Faces beyond a crease are left
    // out, which gives the corner a different normal on each side of it.
    Vec3 smoothNormal(int corner, Vec3 ownFace) const {
        Vec3 sum(0);
        for (const Vec3& face : facesAt_[corner])
            if (dot(face, ownFace) > creaseCosine) sum += face;
        return glm::normalize(sum);
    }

    /// 0 at the top, 1 at the bottom.
    float depthOf(int corner) const { return fractionBetween(bounds_.max.y, bounds_.min.y, solid.corners[corner].y); }

    // Must be declared before facesAt_, whose initialiser reads the number of corners from it.
    Solid solid;

private:
    // The length is the triangle's area and the direction its normal, which follows from the
    // winding of a, b and c.
    Vec3 areaOf(const Solid::Triangle& t) const {
        return cross(solid.corners[t.b] - solid.corners[t.a], solid.corners[t.c] - solid.corners[t.a]) / 2.0f;
    }

    std::vector<std::vector<Vec3>> facesAt_; ///< the normals of the faces around each corner
    Bounds bounds_;
};

// Later choices win: bands replace the finish's colour, stripes replace bands, and the top colour
// replaces them all on faces that look up. With two bands, band 3 takes the colour at index 1.
Vec3 linearColorOf(const Piece& piece, const Solid::Triangle& triangle, Vec3 normal) {
    Color color = piece.finish.color;
    if (!piece.bands.empty()) color = piece.bands[triangle.band % piece.bands.size()];
    if (!piece.stripes.empty()) color = piece.stripes[triangle.stripe % piece.stripes.size()];
    if (piece.finish.top && normal.y > upwardCosine) color = *piece.finish.top;
    return glm::convertSRGBToLinear(Vec3(color.r, color.g, color.b));
}

void addPiece(const Piece& piece, const Skeleton& skeleton, Mesh& mesh) {
    const Finish& finish = piece.finish;
    const PlacedSurface surface(piece);
    Random random(piece.seed);
    const float shade = finish.shade * (1 + random.between(-finish.vary, finish.vary));

    const auto first = std::ssize(mesh.vertices);
    const auto addVertex = [&](const Mesh::Vertex& vertex) {
        // The search starts at this piece's first vertex, so pieces never share vertices. Colours
        // must match exactly, which means that speckled faces rarely share any.
        const auto twin = std::find_if(mesh.vertices.begin() + first, mesh.vertices.end(), [&](const Mesh::Vertex& v) {
            return v.position == vertex.position && v.color == vertex.color && isZero(v.normal - vertex.normal);
        });
        // If there is no twin, this is the index that the vertex gets when it is added below.
        mesh.indices.push_back(std::uint32_t(twin - mesh.vertices.begin()));
        if (twin != mesh.vertices.end()) return;
        mesh.vertices.push_back(vertex);
        // Skin entries run parallel to the vertices. That holds because readContents refuses a
        // piece without bones in a model that has a skeleton.
        if (!piece.bones.empty()) mesh.skin.push_back(influenceAt(vertex.position, piece.bones, skeleton));
    };

    for (const Solid::Triangle& triangle : surface.solid.triangles) {
        const Vec3 normal = surface.normalOf(triangle);
        const Vec3 color =
            linearColorOf(piece, triangle, normal) * shade * (1 + random.between(-finish.speckle, finish.speckle));
        // A fade of 0.3 leaves the lowest corners 70 percent of the brightness. The clamp is
        // needed because shade, vary and speckle can push a colour past 1.
        for (const int corner : {triangle.a, triangle.b, triangle.c})
            addVertex({surface.solid.corners[corner], finish.smooth ? surface.smoothNormal(corner, normal) : normal,
                       glm::clamp(Vec4(color * (1 - finish.fade * surface.depthOf(corner)), 1), 0.0f, 1.0f)});
    }
}

} // namespace

Model meshPieces(std::span<const Piece> pieces, const Skeleton& skeleton) {
    // The map also puts the meshes in order of rising glow, whatever the order of the pieces.
    std::map<float, Mesh> byGlow;
    for (const Piece& piece : pieces) addPiece(piece, skeleton, byGlow[piece.finish.glow]);

    Model model;
    model.skeleton = skeleton;
    for (auto& [glow, mesh] : byGlow) {
        mesh.glow = glow;
        model.meshes.push_back(std::move(mesh));
    }
    model.updateBounds();
    return model;
}

} // namespace toehold::sculpt
