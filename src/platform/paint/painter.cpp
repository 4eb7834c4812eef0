/*
 * Walks the object tree of each canvas and has a Brush draw the elements into an overlay. World
 * canvases get a sheet each, with a matrix that stands it in the world, while screen canvases
 * share one list. paint() hands a copy of its brush down the tree, so tint, placement and clip
 * reach an element's children but not its siblings.
 */
#include "paint/painter.h"

#include "graphics/camera.h"
#include "input/input.h"
#include "paint/brush.h"
#include "ui/button.h"
#include "ui/canvas.h"
#include "ui/image.h"
#include "ui/interface.h"
#include "ui/label.h"
#include "ui/text_input.h"

namespace toehold {
namespace {

constexpr float pressedScale = 0.94f;
constexpr float hoveredScale = 1.025f;
constexpr double caretPeriod = 1; ///< seconds

std::optional<std::size_t> caretIn(const Label& label) {
    const TextInput* field = TextInput::focused();
    // The caret shows for the first 0.6 of each period: at 3.4 seconds it is there, at 3.7 it is
    // not.
    if (!field || field->label != &label || std::fmod(world().clock().realTime / caretPeriod, 1.0) > 0.6) return {};
    return field->caret();
}

Mat4 sheetInWorld(const Canvas& canvas) {
    Transform pose = canvas.object().transform();
    if (const Camera* camera = Camera::main(); camera && canvas.facesCamera) {
        pose.rotation = camera->object().rotation();
        const float away = distance(camera->object().position(), pose.position);
        // Keeps a distant canvas readable: 30 away with a growsBeyond of 10, it is 3 times as
        // large, if mostGrowth allows. Nearer than growsBeyond it keeps its size.
        pose.scale *= std::clamp(away / canvas.growsBeyond, 1.0f, canvas.mostGrowth);
    }
    // A draw list counts y downward and the world upward, hence the flip.
    pose.scale *= Vec3(1, -1, 1) * canvas.metresPerUnit;
    return pose.matrix();
}

} // namespace

void Painter::drawOverlay(Overlay& overlay) {
    if (!World::exists()) return;
    for (const Canvas* canvas : Canvas::inOrder(Canvas::Space::world)) {
        WorldDrawList& sheet = overlay.world.emplace_back();
        sheet.toWorld = sheetInWorld(*canvas);
        paint(canvas->object(),
              {.list = sheet.list, .atlas = atlas_, .place = UiPlacement::of(canvas->object()), .tint = {}});
    }

    const bool pointing = input().lastDevice() == Input::Device::Keyboard && !input().mouseCaptured;
    // Set before the screen canvases are painted, since paint() compares their buttons with it.
    hovered_ = pointing ? touchTargetAt(input().mousePosition()) : nullptr;
    for (const Canvas* canvas : Canvas::inOrder(Canvas::Space::screen))
        paint(canvas->object(),
              {overlay.screen, atlas_, input().screenSize.y, canvas->scale(), UiPlacement::of(canvas->object()), {}});
}

void Painter::paint(const Object& object, Brush brush) const {
    if (const auto group = object.get<CanvasGroup>()) brush.tint.a *= group->alpha;
    // Skips the children as well, which would inherit the zero alpha.
    if (brush.tint.a <= 0) return;

    if (const auto button = object.get<Button>(); button && !button->interactable) {
        brush.tint = brush.tint * button->disabledTint;
    } else if (button) {
        const bool pressed = world().system<Interface>().isPressed(object);
        const float scale = pressed ? pressedScale : &object == hovered_ ? hoveredScale : 1;
        brush.place.xAxis *= scale;
        brush.place.yAxis *= scale;
    }

    if (const auto image = object.get<Image>(); image && image->enabled()) brush.draw(*image);
    if (const auto label = object.get<Label>(); label && label->enabled()) brush.draw(*label, caretIn(*label));
    // Comes after the element's own drawing, so the mask cuts its children and not itself.
    if (object.get<UiMask>()) brush.mask();

    // The loop overwrites brush.place, so without this copy a child would be placed relative to
    // the sibling before it.
    const UiPlacement own = brush.place;
    for (const Object* child : object.children()) {
        if (!child->activeSelf()) continue;
        brush.place = own.child(*child);
        paint(*child, brush);
    }
}

} // namespace toehold
