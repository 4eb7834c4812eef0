/*
 * Keeps enabled environments and seas in rosters, and works out the atmosphere at a given height.
 * That is a copy of the last environment in the roster, blended towards its aloft atmosphere if it
 * has one.
 */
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

// A positive pitch looks down, so a sun 40 degrees up needs a pitch of -40.
Vec3 Atmosphere::towardsSun() const { return fromEuler(-sunHeight, sunBearing, 0) * axis::forward; }

void Environment::Aloft::describe(Fields& f) { Atmosphere::describe(f.required("from", from).required("to", to)); }

void Environment::describe(Fields& f) { Atmosphere::describe(f("aloft", aloft)); }

void Environment::onEnable() { Roster<Environment>::join(this); }

void Environment::onDisable() { Roster<Environment>::leave(this); }

Atmosphere Environment::at(float height) {
    const std::vector<Environment*>& all = Roster<Environment>::all();
    if (all.empty()) return {};
    // Copies just the atmosphere part, so the blending below leaves the component itself
    // unchanged.
    Atmosphere air = *all.back();
    if (const std::optional<Aloft>& aloft = all.back()->aloft) {
        const auto mix = [&, share = fractionBetween(aloft->from, aloft->to, height)](auto... fields) {
            ((air.*fields = blend(air.*fields, (*aloft).*fields, share)), ...);
        };
        // The sun's height and bearing are left out on purpose, to hold the shadows still. A new
        // field of Atmosphere keeps its ground value at every height until it is listed here.
        mix(&Atmosphere::sunColor, &Atmosphere::sunStrength, &Atmosphere::skyLight, &Atmosphere::groundLight,
            &Atmosphere::zenith, &Atmosphere::horizon, &Atmosphere::fogDistance, &Atmosphere::clouds,
            &Atmosphere::cloudCover, &Atmosphere::stars);
    }
    return air;
}

void Sea::describe(Fields& f) { f("deep", deep)("shallow", shallow); }

void Sea::onEnable() { Roster<Sea>::join(this); }

void Sea::onDisable() { Roster<Sea>::leave(this); }

} // namespace toehold
