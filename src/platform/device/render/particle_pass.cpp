/*
 * Rebuilds its sprites on each draw, from particles that are ahead of the eye, within the far clip
 * and on a layer the camera shows. The shader gets three inputs per instance and none per vertex,
 * so it must work out the four corners itself. draw() does not set blending or depth testing, so
 * the caller has to.
 */
#include "device/render/particle_pass.h"

#include "device/render/linear_color.h"
#include "graphics/camera.h"
#include "graphics/particle_system.h"
#include "scene/object.h"
#include "scene/roster.h"

#include <algorithm>

namespace toehold::render {

ParticlePass::ParticlePass() {
    glBindVertexArray(array_);
    glBindBuffer(GL_ARRAY_BUFFER, buffer_);
    for (GLuint input = 0; input < 3; ++input)
        gl::attribute(input, 4, GL_FLOAT, sizeof(Sprite), input * sizeof(Vec4), true);
}

void ParticlePass::draw(const View& view, DrawCounts& counts) {
    sprites_.clear();
    const Vec3 ahead = view.rotation * axis::forward;
    for (const ParticleSystem* system : Roster<ParticleSystem>::all()) {
        if (!view.camera.layers.contains(system->object().layer())) continue;
        for (const ParticleSystem::Particle& particle : system->particles()) {
            // Depth along the view direction rather than straight distance, so it is negative
            // behind the eye.
            const float distance = glm::dot(particle.position - view.eye, ahead);
            if (distance < 0 || distance > view.camera.farClip) continue;
            sprites_.push_back(
                {{particle.position, system->sizeOf(particle)},
                 {linearOf(particle.color), system->opacityOf(particle)},
                 {glm::radians(particle.angle), static_cast<int>(system->shape), system->glow, distance}});
        }
    }
    if (sprites_.empty()) return;
    std::ranges::sort(sprites_, std::greater{}, [](const Sprite& sprite) { return sprite.look.w; });
    // The list runs from far to near, so the nearest are at its end: of 2000 sprites, the first
    // 500 are left out.
    const std::span nearest = std::span(sprites_).last(std::min<std::size_t>(sprites_.size(), mostParticles));

    program_.use();
    glBindVertexArray(array_);
    gl::upload(GL_ARRAY_BUFFER, buffer_, nearest, GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(nearest.size()));
    counts.addCall(nearest.size() * 2);
}

} // namespace toehold::render
