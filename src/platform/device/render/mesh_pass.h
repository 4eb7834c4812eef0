#pragma once

#include "device/render/program.h"
#include "device/render/quality.h"
#include "device/render/scenery.h"
#include "device/render/view.h"

namespace toehold::render {

/// Draws the models, for the camera and for the sun's shadow map.
class MeshPass {
public:
    MeshPass(const Quality& quality, ModelCache& models);

    /// Chooses what to draw and how finely, so that both drawings together stay within `budget`.
    void plan(const View& view, Scenery& scenery, DrawCounts budget);
    /// Draws the shadow map, and leaves it bound for what is drawn next.
    void drawShadows(DrawCounts& counts);
    void draw(DrawCounts& counts);

private:
    struct Instance {
        glm::mat3x4 rows{1};
        Vec4 paint{1, 1, 1, 0};
    };

    struct Call {
        const PackedMesh* mesh;
        float detail;     ///< the finest that can be seen, in the mesh's own metres
        float prominence; ///< size over distance; the least prominent calls are the first to be dropped
        float distance;
        bool forShadows;
        bool melts; ///< near enough to the eye to be partly left out
        bool mirrored = false;
        int firstInstance = 0;
        int instances = 1;
        const MeshRenderer* skinned = nullptr;
    };

    struct Programs {
        Programs(Shader shader, const Quality& quality);

        Program rigid;
        Program skinned;
        GLint bones;
    };

    void gather(const View& view, Scenery& scenery, bool forShadows);
    void addLoose(const Placement& piece, Call call);
    void fit(DrawCounts budget);
    int trianglesOf(const Call& call) const { return call.mesh->trianglesFor(call.detail * coarseness_); }
    void issue(const Programs& programs, bool forShadows, DrawCounts& counts);

    ModelCache& models_;
    int shadowSize_;
    Programs lit_;
    Programs depthOnly_;
    Program melting_; ///< apart, because leaving out pixels makes a graphics card slower
    gl::Texture shadowMap_;
    gl::Framebuffer shadowFramebuffer_;
    gl::Buffer instanceBuffer_;

    std::vector<Call> calls_;
    std::vector<Instance> instances_;
    std::vector<Mat4> bones_;
    float coarseness_ = 1;
    int droppedCalls_ = 0;
};

} // namespace toehold::render
