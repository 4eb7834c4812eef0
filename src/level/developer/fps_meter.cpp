/*
 * Smooths the frame time and shows its inverse as the frame rate.
 */
#include "level/developer/fps_meter.h"

#include "level/developer/readout.h"
#include "ui/label.h"

namespace toehold {

TOEHOLD_COMPONENT(FpsMeter);

void FpsMeter::describe(Fields& f) { f("fpstext", fpstext)("textRect", textRect); }

void FpsMeter::onStart() {
    if (!fpstext) fpstext = addReadout(object(), textRect, 60, colors::black);
}

void FpsMeter::onFrame() {
    // A tenth of the difference is taken up each frame: from a steady 0.020 seconds, one frame of
    // 0.040 gives 0.022, shown as 45 fps.
    deltaTime += (toehold::deltaTime() - deltaTime) * 0.1f;
    fpsValue = fmt::format("{:.0f} fps", 1 / deltaTime);
    fpstext->text = fpsValue;
}

} // namespace toehold
