/*
 * Hands the camera's texture to the image on enabling, and switches the camera on and off along
 * with this component.
 */
#include "ui/camera_view.h"

#include "graphics/camera.h"
#include "ui/image.h"

namespace toehold {

void CameraView::describe(Fields& f) { f.required("camera", camera); }

void CameraView::onEnable() {
    get<Image>()->picture = camera->texture();
    camera->setEnabled(true);
}

void CameraView::onDisable() {
    // The camera may be gone before the view.
    if (camera) camera->setEnabled(false);
}

TOEHOLD_COMPONENT(CameraView);

} // namespace toehold
