/*
 * Writes small JSON models to a temporary folder, builds them with `buildModels` and checks the
 * meshes that come out, or the error that stops them. `build` wraps a list of shapes into a model
 * called "thing", while `write` and `buildFile` serve the test whose models use each other. The
 * expected volumes and bounds hold however a surface is cut into triangles.
 */
#include "models/model_source.h"

#include "support/world_test.h"

namespace toehold::sculpt {
namespace {

using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

class ModelSource : public ::testing::Test {
protected:
    void write(const std::string& name, const std::string& text) { writeFile(folder_.path() / (name + ".json"), text); }
    std::map<std::string, Model> buildFile(const std::string& name) { return buildModels(folder_.path(), name); }

    // `header` is pasted in ahead of the shapes and must bring its own trailing comma, as
    // `"skeleton": "humanoid",` does.
    Model build(const std::string& shapes, const std::string& header = "") {
        write("thing", "{" + header + "\"shapes\": [" + shapes + "]}");
        return buildFile("thing").at("thing");
    }

private:
    TemporaryFolder folder_;
};

/// By the divergence theorem, which only comes out right for a closed surface that faces outwards.
float volumeOf(const Model& model) {
    float volume = 0;
    for (const Mesh& mesh : model.meshes)
        for (size_t i = 0; i < mesh.indices.size(); i += 3) {
            // A closed surface gives the same sum from any point. Measured from the origin, a
            // missing face in a plane through it would add nothing and go unnoticed.
            const auto corner = [&](size_t k) { return mesh.vertices[mesh.indices[i + k]].position - Vec3(3, 2, 1); };
            volume += dot(corner(0), cross(corner(1), corner(2))) / 6;
            const Vec3 facing = cross(corner(1) - corner(0), corner(2) - corner(0));
            EXPECT_GT(dot(facing, mesh.vertices[mesh.indices[i]].normal), 0);
        }
    return volume;
}

TEST_F(ModelSource, EveryShapeIsClosedAndFacesOutwards) {
    // With four sides, a round shape of radius 1 has a square section of area 2, so the cylinder
    // holds 2 * 2 = 4 and the cone 2 * 3 / 3 = 2.
    const std::pair<const char*, float> cases[] = {
        {R"({"box": [1, 2, 3]})", 6},
        {R"({"box": [2, 2, 2], "bevel": 0.5})", 5.667f},
        {R"({"box": [2, 3, 2], "taper": [0, 0]})", 4},
        {R"({"cylinder": [1, 2], "sides": 4})", 4},
        {R"({"cone": [1, 3], "sides": 4})", 2},
        {R"({"lathe": [[0, 0], [1, 3], [1, 4]], "sides": 4})", 4},
        {R"({"ball": [2, 2, 2], "sides": 64, "smooth": true})", 4.19f},
        {R"({"rock": [2, 2, 2], "detail": 3})", 4.16f},
        {R"({"prism": [[0, 0], [0, 2], [1, 2], [1, 1], [2, 1], [2, 2], [3, 2], [3, 0]], "depth": 2})", 10},
        {R"({"tube": [[0, 0, 0], [3, 4, 0]], "radius": 1, "sides": 4})", 10},
        {R"({"ring": [10, 1], "sides": 64})", 149.4f},
        {R"({"box": [1, 1, 1], "at": [2, 0, 2], "mirror": "xz"})", 4},
    };
    for (const auto& [shape, volume] : cases) EXPECT_NEAR(volumeOf(build(shape)), volume, volume * 0.01f) << shape;
}

TEST_F(ModelSource, PlacesAndCopiesShapes) {
    // Each row gives a shape, then the lowest and the highest corner of its bounds. In the third,
    // i runs over 0, 1 and 2, so the heights are 2, 4 and 6, and the last copy reaches y = 3 and x
    // = 10 + 1 = 11.
    const std::tuple<const char*, Vec3, Vec3> cases[] = {
        {R"({"box": [2, 4, 2], "on": [1, 1, 0], "turn": [90, 0, 0]})", {0, 1, -2}, {2, 3, 2}},
        {R"({"box": [2, 2, 2], "under": [0, 0, 0], "scale": 2})", {-2, -4, -2}, {2, 0, 2}},
        {R"({"box": [2, "= 2 + i * 2", 2], "repeat": {"count": 3, "step": [5, 0, 0]}})", {-1, -3, -1}, {11, 3, 1}},
        {R"({"box": [2, 2, 2], "at": [0, 0, 5], "repeat": {"count": 2, "turn": [0, 90, 0]}})", {-1, -1, -1}, {6, 1, 6}},
        {R"({"at": [0, 5, 0], "shapes": [{"box": 2, "each": [[0, 0, 0], [0, 0, 3]]}, {"box": 9, "when": false}]})",
         {-1, 4, -1},
         {1, 6, 4}},
    };
    for (const auto& [shape, low, high] : cases) {
        const Model model = build(shape);
        EXPECT_THAT(model.boundsMin, IsNear(low, 1e-4f)) << shape;
        EXPECT_THAT(model.boundsMax, IsNear(high, 1e-4f)) << shape;
    }
}

TEST_F(ModelSource, VariantsReachIntoUsedPieces) {
    write("pieces/post", R"({"parameters": {"height": 1}, "shapes": [{"box": [1, "= height", 1], "on": 0}]})");
    write("kit/sign", R"({"parameters": {"size": 2}, "variants": {"tall": {"size": 5}},
                          "shapes": [{"use": "pieces/post", "with": {"height": "= size + 1"}, "color": "#ff0000"}]})");
    const auto models = buildFile("kit/sign");
    // The post stands on 0 with a height of size + 1, so size 2 tops out at 3 and the variant's
    // size 5 at 6.
    EXPECT_FLOAT_EQ(models.at("kit/sign").boundsMax.y, 3);
    EXPECT_FLOAT_EQ(models.at("kit/tall").boundsMax.y, 6);
    EXPECT_THAT(models.at("kit/tall").meshes[0].vertices[0].color, IsNear(Vec4(1, 0, 0, 1), 1e-4f));
}

TEST_F(ModelSource, AMirrorImageFollowsTheOtherSidesBone) {
    const Model model = build(R"({"from": "RightHand", "box": 0.1, "mirror": "x"})", R"("skeleton": "humanoid",)");
    const Mesh& mesh = model.meshes.at(0);
    ASSERT_EQ(mesh.skin.size(), mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vec3 position = mesh.vertices[i].position;
        const Skeleton::Bone& bone = model.skeleton.bones[mesh.skin[i].bones[0]];
        EXPECT_EQ(bone.name, position.x > 0 ? "RightHand" : "LeftHand");
        // A corner of the 0.1 cube lies about 0.087 from its centre, within the tolerance if the
        // cube is centred on the bone.
        EXPECT_THAT(position, IsNear(bone.position, 0.1f));
    }
}

TEST_F(ModelSource, NamesTheFaultyShape) {
    // Shapes are counted from 0, so the misspelt key in the second is reported at shapes[1].
    // `"use": "thing"` names the very model that `build` writes.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"box": 1}, {"box": 1, "bevell": 0.1})", "shapes[1]"},
        {R"({"at": [0, 0, 0]})", "expected a shape"},
        {R"({"box": 1, "color": "mauve"})", "mauve"},
        {R"({"tube": [[0, 0, 0], [0, 0, 0]]})", "repeats the one before"},
        {R"({"use": "nothing"})", "no such model"},
        {R"({"use": "thing"})", "uses itself"},
        {R"({"box": 1, "bone": "Tail"})", "no such bone"},
    };
    for (const auto& [shapes, problem] : cases)
        EXPECT_THAT([&] { build(shapes); },
                    ThrowsMessage<ContentError>(AllOf(HasSubstr("thing.json"), HasSubstr(problem))));
}

} // namespace
} // namespace toehold::sculpt
