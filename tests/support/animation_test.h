#pragma once

#include "animation/animator.h"
#include "clips/clip_baker.h"
#include "support/world_test.h"

namespace toehold {

class AnimationTest : public WorldTest {
protected:
    /// Bakes the set "test" from the text of its clips, for the shared skeleton or for props.
    void bake(const std::string& clips, bool humanoid = true) const {
        addAsset("skeletons/humanoid.json", readFile(assetPath("skeletons/humanoid.json")));
        addAsset("clips/test.json", "{" + skeleton(humanoid) + "\"clips\": {" + clips + "}}");
        const std::filesystem::path folder = assetPath("clips/test.json").parent_path();
        bake::clips::bakeClipSet(folder, "test", folder / "test.glb");
    }

    /// An object whose animator runs a controller with these members.
    Animator& animate(const std::string& members, bool humanoid = true) const {
        addAsset("animators/test.json", "{" + skeleton(humanoid) + members + "}");
        return *spawn(R"({"components": {"Animator": {"controller": "test"}},
                          "children": [{"name": "Lid", "position": [0, 1, 0]}, {"name": "RightHand"}]})")
                    ->get<Animator>();
    }

private:
    static std::string skeleton(bool humanoid) { return humanoid ? R"("skeleton": "humanoid", )" : ""; }
};

/// Keeps the weights of the "Footstep" events that reach its object.
struct Footsteps final : Component {
    std::vector<float> weights;

    void listen(Messages& m) override { m.on("Footstep", this, &Footsteps::hear); }
    void hear(const AnimationEvent& event) { weights.push_back(event.weight); }
};

inline auto FailsWith(const std::string& text) {
    return testing::ThrowsMessage<ContentError>(testing::HasSubstr(text));
}

} // namespace toehold
