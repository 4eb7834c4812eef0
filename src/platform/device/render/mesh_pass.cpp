/*
 * Turns the scenery into one list of instanced draw calls, then issues that list for the sun's
 * depth map and for the camera. plan() must come first, because both drawings read the calls and
 * the instance buffer that it fills. One shared coarseness_ fits the triangles to the budget, and
 * trianglesOf() applies it both where they are counted and where they are drawn. drawShadows()
 * leaves its own framebuffer bound, so the caller must bind the target before draw().
 */
#include "device/render/mesh_pass.h"

#include "animation/model.h"
#include "graphics/camera.h"
#include "graphics/mesh_renderer.h"

#include <fmt/format.h>

#include <algorithm>
#include <numeric>

namespace toehold::render {
namespace {

constexpr std::size_t mostBones = 64;
constexpr float finestShare = 1 / 330.0f; // of the picture's height: smaller details are left out
constexpr float finestShadow = 2.5f;      // texels of the shadow map
constexpr float meltingRange = 2.6f;      // metres from the eye
constexpr float limbReach = 0.6f;         // of its size, that a posed model may stick out of its box at rest

bool isMirrored(const Placement& piece) { return glm::determinant(glm::mat3(piece.pose)) < 0; }

// Extents of (0.3, 0.4, 0) have length 0.5, so a skinned piece grows by 2 * 0.5 * 0.6 = 0.6 on
// each side.
Bounds reachOf(const Placement& piece) {
    const Vec3 margin(piece.model->isSkinned() ? 2 * length(piece.bounds.extents()) * limbReach : 0);
    return {piece.bounds.min - margin, piece.bounds.max + margin};
}

} // namespace

MeshPass::Programs::Programs(Shader shader, const Quality& quality)
    : rigid(shader, quality.shaderDefines()),
      skinned(shader,
              quality.shaderDefines() + "#define SKINNED\n#define MAX_BONES " + std::to_string(mostBones) + "\n"),
      bones(skinned.uniform("bones")) {}

MeshPass::MeshPass(const Quality& quality, ModelCache& models)
    : models_(models), shadowSize_(quality.shadowSize), lit_(Shader::mesh, quality),
      depthOnly_(Shader::meshDepth, quality),
      melting_(Shader::mesh, quality.shaderDefines() + "#define MELTS_WITHIN " + fmt::to_string(meltingRange) + "\n") {
    gl::bindTexture(gl::shadowUnit, shadowMap_);
    glTexStorage2D(GL_TEXTURE_2D, 1, GL_DEPTH_COMPONENT16, shadowSize_, shadowSize_);
    gl::setSampling(GL_LINEAR, GL_CLAMP_TO_EDGE);
    // Reads now return the result of a depth comparison; without this mode OpenGL ES does not
    // allow linear filtering of a depth texture.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap_, 0);
}

void MeshPass::plan(const View& view, Scenery& scenery, DrawCounts budget) {
    calls_.clear();
    instances_.assign(1, {}); // the first is for regions, which are already in place
    gather(view, scenery, false);
    gather(view, scenery, true);
    // Goes before the sort by distance, as it may reorder the calls by prominence. Instances of
    // dropped calls stay in the list, so the firstInstance of the others remains right.
    fit(budget);
    // Near things first, so that most of what they hide is never shaded.
    std::ranges::stable_sort(calls_, {}, &Call::distance);
    gl::upload(GL_ARRAY_BUFFER, instanceBuffer_, instances_, GL_STREAM_DRAW);
}

void MeshPass::gather(const View& view, Scenery& scenery, bool forShadows) {
    const Frustum frustum(forShadows ? view.worldToSun : view.worldToClip);
    const auto callFor = [&](const Placement& sample, const Bounds& bounds) -> std::optional<Call> {
        if (!view.camera.layers.contains(sample.layer) || !frustum.touches(bounds)) return {};
        // Measured to the nearest point of the box, and held at 1 or more so that an eye inside
        // the box does not cause a division by zero below.
        const float distance = std::max(glm::distance(view.eye, glm::clamp(view.eye, bounds.min, bounds.max)), 1.0f);
        if (forShadows ? !sample.castsShadows : distance > view.camera.farClip) return {};
        const float visible = distance * 2 * view.halfExtent.y * finestShare;
        // The coarser of two limits holds for shadows: with a shadowTexel of 0.04 and visible at
        // 0.03, that is max(0.1, 0.06) = 0.1.
        const float detail = forShadows ? std::max(view.shadowTexel * finestShadow, visible * 2) : visible;
        const float size = 2 * length(bounds.extents());
        if (size < detail) return {};
        const bool melts = !forShadows && distance < meltingRange && view.camera.seeThrough.contains(sample.layer);
        // The 0.3 makes shadows give way first when calls are dropped: size 2 at distance 10
        // counts 0.2 for the camera but 0.06 for the shadow.
        return Call{nullptr, detail, size / distance * (forShadows ? 0.3f : 1), distance, forShadows, melts};
    };

    for (Scenery::Region& region : scenery.regions()) {
        // The first member speaks for the layer and the shadow setting of the whole region, so its
        // members must agree in both.
        if (auto call = callFor(region.members.front(), region.bounds)) {
            call->mesh = &scenery.meshOf(region);
            calls_.push_back(*call);
        }
    }

    std::vector<std::pair<const Placement*, Call>> seen;
    for (const Placement& piece : scenery.loose())
        if (const auto call = callFor(piece, reachOf(piece))) seen.emplace_back(&piece, *call);
    // addLoose() compares with the last call alone, so pieces of one model must be neighbours to
    // share a call.
    std::ranges::stable_sort(
        seen, {}, [](const auto& entry) { return std::pair(entry.first->model.get(), isMirrored(*entry.first)); });
    for (const auto& [piece, call] : seen) addLoose(*piece, call);
}

/// Joins the call before it where that draws the same model.
void MeshPass::addLoose(const Placement& piece, Call call) {
    call.mesh = &models_.packed(piece.model);
    // Turns world metres into the mesh's own: at scale 2, a detail of 0.03 becomes 0.015.
    call.detail /= largestScale(piece.pose);
    call.mirrored = isMirrored(piece);
    call.firstInstance = static_cast<int>(instances_.size());
    // Being part of the kind below, this keeps two renderers with different poses out of one call.
    call.skinned = piece.model->isSkinned() ? piece.renderer.get() : nullptr;
    instances_.push_back({glm::mat3x4(glm::transpose(piece.pose)), piece.paint});

    const auto kind = [](const Call& of) {
        return std::tuple(of.mesh, of.forShadows, of.melts, of.mirrored, of.skinned);
    };
    if (calls_.empty() || kind(calls_.back()) != kind(call)) return calls_.push_back(call);
    Call& shared = calls_.back();
    ++shared.instances;
    // All instances of a call are drawn with the same triangles, so the most demanding one
    // decides.
    shared.detail = std::min(shared.detail, call.detail);
    shared.distance = std::min(shared.distance, call.distance);
    shared.prominence = std::max(shared.prominence, call.prominence);
}

void MeshPass::fit(DrawCounts budget) {
    coarseness_ = 1;
    std::erase_if(calls_, [this](const Call& call) { return trianglesOf(call) == 0; });
    droppedCalls_ = std::max(static_cast<int>(calls_.size()) - budget.drawCalls, 0);
    if (droppedCalls_ > 0) {
        std::ranges::stable_sort(calls_, std::greater{}, &Call::prominence);
        calls_.resize(static_cast<std::size_t>(budget.drawCalls));
    }
    const auto triangles = [&] {
        return std::accumulate(calls_.begin(), calls_.end(), 0L, [&](long sum, const Call& call) {
            return sum + static_cast<long>(trianglesOf(call)) * call.instances;
        });
    };
    // A step of 1.1 moves the cut by about half a detail level. After at most 44 steps the
    // coarseness passes 64, and the loop ends whatever the count is then.
    constexpr float coarsest = 64;
    while (triangles() > budget.triangles && coarseness_ < coarsest) coarseness_ *= 1.1f;
}

void MeshPass::drawShadows(DrawCounts& counts) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFramebuffer_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    // glClear obeys the depth mask, so with the mask off the old depths would stay.
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 2);
    issue(depthOnly_, true, counts);
    glDisable(GL_POLYGON_OFFSET_FILL);
    gl::bindTexture(gl::shadowUnit, shadowMap_);
}

void MeshPass::draw(DrawCounts& counts) {
    issue(lit_, false, counts);
    counts.coarseness = std::max(counts.coarseness, coarseness_);
    counts.droppedCalls += droppedCalls_;
}

void MeshPass::issue(const Programs& programs, bool forShadows, DrawCounts& counts) {
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    for (const Call& call : calls_) {
        const int triangles = trianglesOf(call);
        // Coarsening in fit() can bring a call down to no triangles after the empty calls were
        // erased.
        if (call.forShadows != forShadows || triangles == 0) continue;
        (call.skinned ? programs.skinned : call.melts ? melting_ : programs.rigid).use();
        if (call.skinned) {
            call.skinned->pose(bones_);
            std::array<glm::mat3x4, mostBones> rows;
            rows.fill(glm::mat3x4(1));
            for (std::size_t i = 0; i < std::min(bones_.size(), mostBones); ++i) rows[i] = glm::transpose(bones_[i]);
            glUniformMatrix3x4fv(programs.bones, mostBones, GL_FALSE, &rows[0][0].x);
        }

        call.mesh->bind();
        // Three rows of the pose and then the paint go to inputs 3 to 6. The offset picks the
        // first instance: row 2 of instance 5 starts at byte 5 * 64 + 2 * 16 = 352.
        for (GLuint row = 0; row < 4; ++row)
            gl::attribute(3 + row, 4, GL_FLOAT, sizeof(Instance),
                          call.firstInstance * sizeof(Instance) + row * sizeof(Vec4), true);
        // A mirrored pose reverses the winding, so the front is reversed with it and culling still
        // removes the far side.
        glFrontFace(call.mirrored ? GL_CCW : GL_CW);
        glDrawElementsInstanced(GL_TRIANGLES, triangles * 3, call.mesh->indexType(), nullptr, call.instances);
        counts.addCall(static_cast<std::size_t>(triangles) * call.instances);
    }
    glDisable(GL_CULL_FACE);
}

} // namespace toehold::render
