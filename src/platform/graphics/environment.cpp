#include "graphics/environment.h"

#include "scene/roster.h"

namespace toehold {

TOEHOLD_COMPONENT(Environment);
TOEHOLD_COMPONENT(Sea);

void Atmosphere::describe(Fields& f) {
    f("sunHeight", sunHeight)("sunBearing", sunBearing)("sunColor", sunColor)("sunStrength", sunStrength);
    f("skyLight", skyLight)("groundLight", groundLight)("zenith", zenith)("horizon", horizon);
    f("fogDistance", fogDistance)("clouds", clouds)("cloudCover", cloudCover)("stars", stars);
}

Vec3 Atmosphere::towardsSun() const { return fromEuler(-sunHeight, sunBearing, 0) * axis::forward; }

void Environment::onEnable() { Roster<Environment>::join(this); }

void Environment::onDisable() { Roster<Environment>::leave(this); }

const Atmosphere& Environment::current() {
    static const Atmosphere afternoon;
    const std::vector<Environment*>& all = Roster<Environment>::all();
    return all.empty() ? afternoon : *all.back();
}

void Sea::describe(Fields& f) { f("deep", deep)("shallow", shallow); }

void Sea::onEnable() { Roster<Sea>::join(this); }

void Sea::onDisable() { Roster<Sea>::leave(this); }

} // namespace toehold
