/*
 * Simulates particles in world space. Bursts and the steady rate both just raise a count of
 * particles waiting to be born. The late frame moves the living, removes the expired, adds what
 * the rate owes and then bears those waiting, so newborns start at age 0 and are first moved a
 * frame later.
 */
#include "graphics/particle_system.h"

#include "scene/roster.h"

namespace toehold {

TOEHOLD_COMPONENT(ParticleSystem);

void ParticleSystem::describe(Fields& f) {
    f("playOnEnable", playOnEnable)("rate", rate)("burst", burst)("duration", duration);
    f("lifetime", lifetime)("speed", speed)("size", size)("spin", spin)("growth", growth);
    f("spread", spread)("area", area);
    f("gravity", gravity)("drag", drag)("flutter", flutter);
    f("glow", glow)("opacity", opacity)("shape", shape)("colors", colors);
    // Each birth picks an index into the colours, so there must be one to pick.
    if (colors.empty()) f.source().fail("particles need at least one colour");
    constexpr int most = 10'000;
    if (rate < 0 || rate > most || burst < 0 || burst > most)
        f.source().fail(fmt::format("the rate and the burst must be from 0 to {}", most));
}

void ParticleSystem::onWake() { random_ = Random(object().id()); }

void ParticleSystem::onEnable() {
    Roster<ParticleSystem>::join(this);
    if (playOnEnable) play();
}

void ParticleSystem::onDisable() {
    Roster<ParticleSystem>::leave(this);
    particles_.clear();
    playing_ = false;
    waiting_ = 0;
}

void ParticleSystem::play() {
    playing_ = true;
    played_ = 0;
    // Playing again before the end restarts the duration and adds another burst to the particles
    // still alive.
    emit(burst);
}

void ParticleSystem::onLateFrame() {
    const float elapsed = deltaTime();
    // The exponential makes drag independent of the frame rate: two frames of 0.05 s slow a
    // particle as much as one of 0.1 s.
    const float keptSpeed = std::exp(-drag * elapsed);
    for (Particle& particle : particles_) {
        // The lifetime shifts the phase, so particles born together with different lifetimes sway
        // out of step.
        const float sway = particle.age * 5 + particle.lifetime * 100;
        particle.velocity = particle.velocity * keptSpeed + axis::down * (gravity * elapsed);
        particle.position += (particle.velocity + Vec3(std::sin(sway), 0, std::cos(sway * 0.7f)) * flutter) * elapsed;
        particle.angle += particle.spin * elapsed;
        particle.age += elapsed;
    }
    std::erase_if(particles_, [](const Particle& particle) { return particle.age >= particle.lifetime; });

    if (playing_) {
        played_ += elapsed;
        owed_ += rate * elapsed;
        // Whole particles are emitted and the fraction is kept: at 1.5 a frame, starting from none
        // owed, one comes in the first frame and two in the second.
        emit(static_cast<int>(owed_));
        owed_ -= std::floor(owed_);
        playing_ = duration <= 0 || played_ < duration;
    }
    for (; waiting_ > 0; --waiting_) bear();
}

void ParticleSystem::bear() {
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cap instead of
    // crowding them round the axis.
    const float rise = random_.between(std::cos(radians(spread)), 1);
    const Vec3 direction = fromYaw(draw({0, 360})) * Vec3(0, rise, std::sqrt(std::max(1 - rise * rise, 0.0f)));
    const Vec3 place{draw({-0.5f, 0.5f}), draw({-0.5f, 0.5f}), draw({-0.5f, 0.5f})};
    particles_.push_back({.position = object().transform().apply(place * area),
                          .velocity = object().rotation() * direction * draw(speed),
                          .color = colors[static_cast<std::size_t>(random_.below(static_cast<int>(colors.size())))],
                          .size = draw(size),
                          .angle = isZero(spin) ? 0 : draw({0, 360}),
                          .spin = draw(spin) * (random_.below(2) == 0 ? 1.0f : -1.0f),
                          .lifetime = draw(lifetime)});
}

float ParticleSystem::sizeOf(const Particle& particle) const {
    const float left = 1 - particle.age / particle.lifetime;
    // Starts at 40% of its size and reaches all of it after 0.075 s.
    const float appearing = std::min(0.4f + particle.age * 8, 1.0f);
    return particle.size * blend(growth, 1.0f, left * left) * appearing;
}

float ParticleSystem::opacityOf(const Particle& particle) const {
    // Holds full opacity for the first 60% of a life, then fades smoothly to nothing.
    return opacity * particle.color.a * glm::smoothstep(0.0f, 0.4f, 1 - particle.age / particle.lifetime);
}

} // namespace toehold
