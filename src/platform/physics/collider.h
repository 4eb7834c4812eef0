#pragma once

#include "core/bounds.h"
#include "physics/geometry.h"
#include "scene/component.h"

namespace toehold {

struct Model;
class RigidBody;
class Shape;

/// A solid form, or a trigger zone, that follows its object's pose and scale.
///
/// The fields that give a form its size are read when it is enabled. Call `reshape` after changing them later.
class Collider : public Component {
public:
    Vec3 center{0};        ///< m, in the object's space
    bool trigger = false;  ///< reports what enters it instead of stopping it
    float friction = 0.6f; ///< multiplied by that of the collider it rubs against

    Collider();
    ~Collider() override;

    void describe(Fields& f) override { f("center", center)("trigger", trigger)("friction", friction); }

    void reshape();

    /// The body on its object or the nearest above; null for a fixed collider.
    Handle<RigidBody> body() const;
    /// In the world; empty while it isn't running.
    Bounds bounds() const;
    /// Its form, when that is a sphere or a capsule.
    virtual std::optional<Capsule> roundForm() const { return std::nullopt; }

    /// Rises in the order of enabling, and breaks ties between equally distant hits.
    std::uint64_t id() const { return id_; }
    /// For the physics itself; only while it runs.
    const Shape& shape() const { return *shape_; }

protected:
    virtual std::unique_ptr<Shape> makeShape(Vec3 scale) const = 0;

private:
    friend class ColliderTree;

    void onEnable() final;
    void onDisable() final;
    void onMoved() final;

    std::unique_ptr<Shape> shape_;
    Vec3 shapeScale_{1};
    std::uint64_t id_ = 0;
    void* leaf_ = nullptr;
};

class BoxCollider final : public Collider {
public:
    Vec3 size{1}; ///< m

    void describe(Fields& f) override { Collider::describe(f("size", size)); }

private:
    std::unique_ptr<Shape> makeShape(Vec3 scale) const override;
};

class SphereCollider final : public Collider {
public:
    float radius = 0.5f; ///< m

    void describe(Fields& f) override { Collider::describe(f("radius", radius)); }
    std::optional<Capsule> roundForm() const override;

private:
    std::unique_ptr<Shape> makeShape(Vec3 scale) const override;
    float scaledRadius() const;
};

/// Along its object's y axis.
class CapsuleCollider final : public Collider {
public:
    float radius = 0.5f; ///< m
    float height = 2;    ///< m, from tip to tip

    void describe(Fields& f) override { Collider::describe(f("radius", radius)("height", height)); }
    std::optional<Capsule> roundForm() const override;

private:
    std::unique_ptr<Shape> makeShape(Vec3 scale) const override;
};

/// The convex hull of some points, of a model, or of both.
class HullCollider final : public Collider {
public:
    std::vector<Vec3> points;
    Asset<Model> model;

    void describe(Fields& f) override;

private:
    std::unique_ptr<Shape> makeShape(Vec3 scale) const override;
};

/// A hollow surface, for fixed and kinematic objects only.
class MeshCollider final : public Collider {
public:
    std::vector<Vec3> points; ///< three for each triangle
    Asset<Model> model;

    void describe(Fields& f) override;

private:
    std::unique_ptr<Shape> makeShape(Vec3 scale) const override;
};

} // namespace toehold
