/*
 * Builds a collision shape from each collider's fields and its object's scale, and keeps it posed
 * and filed in the collider tree. Enabling leads to `reshape`, which builds the shape through the
 * subclass and then goes through `onMoved` to pose and place it. Later moves only update the pose,
 * unless the scale has changed.
 */
#include "physics/collider.h"

#include "animation/model.h"
#include "physics/collider_tree.h"
#include "physics/physics.h"
#include "physics/rigid_body.h"
#include "physics/shape.h"

namespace toehold {

TOEHOLD_COMPONENT(BoxCollider);
TOEHOLD_COMPONENT(SphereCollider);
TOEHOLD_COMPONENT(CapsuleCollider);
TOEHOLD_COMPONENT(HullCollider);
TOEHOLD_COMPONENT(MeshCollider);

namespace {

constexpr float thinnest = 1e-3f; // m; an object tweened down to nothing still needs a valid shape

/// `points` followed by the corners of the model's triangles, scaled.
std::vector<Vec3> cornersOf(std::vector<Vec3> points, const Asset<Model>& model, Vec3 scale) {
    // Indices are written out as corners, three in a row for each triangle. The mesh collider
    // depends on that grouping, so the loose points before them must come in threes too.
    if (model)
        for (const Mesh& mesh : model->meshes)
            for (const std::uint32_t index : mesh.indices) points.push_back(mesh.vertices[index].position);
    for (Vec3& point : points) point *= scale;
    return points;
}

} // namespace

// Defined here, where Shape is a complete type, as the unique_ptr to it requires.
Collider::Collider() = default;
Collider::~Collider() = default;

void Collider::onEnable() { reshape(); }

void Collider::onDisable() { physics().tree().remove(*this); }

void Collider::reshape() {
    if (!isRunning()) return;
    // Must be stored before `onMoved`, which would otherwise see a different scale and call back
    // into this method without end.
    shapeScale_ = object().transform().scale;
    shape_ = makeShape(shapeScale_);
    onMoved();
}

void Collider::onMoved() {
    const Transform& transform = object().transform();
    // The scale is built into the shape, so a new one needs a new shape. Comparing with the scale
    // at building time lets a slow tween add up until it counts.
    if (!shape_ || distance(transform.scale, shapeScale_) > 1e-5f) return reshape();
    shape_->pose = toBullet(transform.position, transform.rotation);
    // The pose on the right still has the object's own origin, so it carries the offset into the
    // world. A centre of (0, 1, 0) at a scale of 2 ends up 2 m along the object's up axis.
    shape_->pose.setOrigin(shape_->pose * toBullet(center * transform.scale));
    physics().tree().place(*this);
}

Handle<RigidBody> Collider::body() const { return object().getInParents<RigidBody>(); }

Bounds Collider::bounds() const { return isRunning() ? shape_->bounds() : Bounds{}; }

std::unique_ptr<Shape> BoxCollider::makeShape(Vec3 scale) const {
    return Shape::box(glm::max(glm::abs(size * scale), thinnest));
}

float SphereCollider::scaledRadius() const {
    const Vec3 scale = glm::abs(object().transform().scale);
    // A sphere can't be stretched, so the largest axis decides: a radius of 0.5 at scale (1, 2, 1)
    // becomes 1.
    return std::max(radius * std::max({scale.x, scale.y, scale.z}), thinnest);
}

std::optional<Capsule> SphereCollider::roundForm() const {
    return Capsule::sphere(object().transform().apply(center), scaledRadius());
}

std::unique_ptr<Shape> SphereCollider::makeShape(Vec3) const { return Shape::capsule(0, scaledRadius()); }

std::optional<Capsule> CapsuleCollider::roundForm() const {
    const Vec3 scale = glm::abs(object().transform().scale);
    const float girth = std::max(radius * std::max(scale.x, scale.z), thinnest);
    // From the middle to the centre of either end sphere. Height 2 and radius 0.5 give 0.5, so the
    // tips are 2 m apart again; a height below two radii leaves a sphere.
    const Vec3 reach = object().up() * std::max(height * scale.y / 2 - girth, 0.0f);
    const Vec3 middle = object().transform().apply(center);
    return Capsule{middle - reach, middle + reach, girth};
}

std::unique_ptr<Shape> CapsuleCollider::makeShape(Vec3) const {
    const Capsule form = *roundForm();
    return Shape::capsule(distance(form.a, form.b), form.radius);
}

void HullCollider::describe(Fields& f) {
    Collider::describe(f("points", points)("model", model));
    // Fewer than four points can't enclose any volume.
    if (!model && points.size() < 4) f.source().fail("a hull needs a model or at least four points");
}

std::unique_ptr<Shape> HullCollider::makeShape(Vec3 scale) const {
    return Shape::hull(cornersOf(points, model, scale));
}

void MeshCollider::describe(Fields& f) {
    Collider::describe(f("points", points)("model", model));
    if (points.size() % 3 != 0 || (!model && points.empty()))
        f.source().fail("a mesh needs a model, or three points for each triangle");
}

std::unique_ptr<Shape> MeshCollider::makeShape(Vec3 scale) const {
    return Shape::mesh(cornersOf(points, model, scale));
}

} // namespace toehold
