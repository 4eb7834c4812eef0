/*
 * Works out where elements lie by climbing to the nearest canvas and applying child() for each
 * level on the way back down. No placement is stored, so each call sees the current anchors and
 * scales but costs a walk through the parents.
 */
#include "ui/ui_rect.h"

#include "input/input.h"
#include "ui/canvas.h"

namespace toehold {
namespace {

struct AnchorPreset {
    std::string_view name;
    Vec2 min, max;
};

const AnchorPreset anchorPresets[] = {
    {"topLeft", {0, 1}, {0, 1}},    {"top", {0.5f, 1}, {0.5f, 1}},          {"topRight", {1, 1}, {1, 1}},
    {"left", {0, 0.5f}, {0, 0.5f}}, {"center", {0.5f, 0.5f}, {0.5f, 0.5f}}, {"right", {1, 0.5f}, {1, 0.5f}},
    {"bottomLeft", {0, 0}, {0, 0}}, {"bottom", {0.5f, 0}, {0.5f, 0}},       {"bottomRight", {1, 0}, {1, 0}},
    {"fillTop", {0, 1}, {1, 1}},    {"fillRow", {0, 0.5f}, {1, 0.5f}},      {"fillBottom", {0, 0}, {1, 0}},
    {"fillLeft", {0, 0}, {0, 1}},   {"fillColumn", {0.5f, 0}, {0.5f, 1}},   {"fillRight", {1, 0}, {1, 1}},
    {"fill", {0, 0}, {1, 1}},
};

// A 40 by 20 element turned by 90 degrees gives (10, 20).
Vec2 halfBox(const UiPlacement& place) {
    return (glm::abs(place.xAxis) * place.size.x + glm::abs(place.yAxis) * place.size.y) / 2.0f;
}

} // namespace

UiPlacement UiPlacement::of(const Object& object) {
    if (const auto canvas = object.get<Canvas>()) {
        if (canvas->space == Canvas::Space::world) return {.size = canvas->size};
        const float scale = canvas->scale();
        // On a 1920 by 1080 screen with a scale of 2, the canvas measures 960 by 540 units.
        return {input().screenSize / scale, input().screenSize / 2.0f, {scale, 0}, {0, scale}};
    }
    return (object.parent() ? of(*object.parent()) : UiPlacement()).child(object);
}

UiPlacement UiPlacement::child(const Object& object) const {
    UiPlacement inner = *this;
    if (const auto rect = object.get<UiRect>()) {
        // In a parent 400 wide, anchors 0 and 1 with a size of -20 give 380; with equal anchors,
        // size alone counts.
        inner.size = size * (rect->anchorMax - rect->anchorMin) + rect->size;
        const Vec2 anchor = (glm::mix(rect->anchorMin, rect->anchorMax, rect->pivot) - 0.5f) * size;
        // The last term leads from the pivot to the middle: 50 units right for a pivot of 0 and a
        // width of 100.
        inner.center = toScreen(anchor + rect->position + (0.5f - rect->pivot) * inner.size);
    }
    // Only the roll matters here: for a plain roll, right.x and right.y are its cosine and sine.
    const Vec3 right = object.localRotation() * axis::right;
    inner.xAxis = (xAxis * right.x + yAxis * right.y) * object.localScale().x;
    inner.yAxis = (yAxis * right.x - xAxis * right.y) * object.localScale().y;
    return inner;
}

Vec2 UiPlacement::toLocal(Vec2 screen) const { return glm::inverse(glm::mat2(xAxis, yAxis)) * (screen - center); }

bool UiPlacement::contains(Vec2 screen) const {
    // An element scaled to nothing gives no number here, and so contains nothing.
    const Vec2 local = glm::abs(toLocal(screen));
    return local.x <= size.x / 2 && local.y <= size.y / 2;
}

Vec2 UiPlacement::lowerLeft() const { return center - halfBox(*this); }
Vec2 UiPlacement::upperRight() const { return center + halfBox(*this); }

void UiRect::describe(Fields& f) {
    if (const auto name = f.take("anchor")) {
        const auto* preset = std::ranges::find(anchorPresets, name->text(), &AnchorPreset::name);
        if (preset == std::end(anchorPresets)) name->fail("there is no such anchor");
        anchorMin = preset->min;
        anchorMax = preset->max;
        pivot = (anchorMin + anchorMax) / 2.0f;
    }
    // Read after the preset, so explicit values override it, and before the margin, which needs
    // the final anchors and pivot.
    f("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)("position", position)("size", size);
    if (const auto given = f.take("margin")) {
        const auto margin = readAs<Vec4>(*given); // left, top, right, bottom
        const Vec2 low(margin.x, margin.w), high(margin.z, margin.y);
        for (const int side : {0, 1}) {
            if (anchorMin[side] == anchorMax[side]) continue;
            // Left 10 and right 30 with a pivot of 0.5 give a size of -40 and move the position by
            // -10. Axes that don't stretch ignore the margin.
            size[side] = -low[side] - high[side];
            position[side] += low[side] + size[side] * pivot[side];
        }
    }
}

void UiRect::reparentInPlace(Object& parent) {
    const UiPlacement before = placement();
    object().setParent(&parent, Object::Keep::LocalPose);
    // The new parent may stretch the rectangle differently. The size is corrected first, because
    // the middle measured below depends on it unless the pivot is central.
    size += before.size - extent();
    const UiPlacement around = UiPlacement::of(parent);
    position += around.toLocal(before.center) - around.toLocal(screenCenter());
}

TOEHOLD_COMPONENT(UiRect);

} // namespace toehold
