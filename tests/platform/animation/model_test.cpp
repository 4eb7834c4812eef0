/*
 * Checks how models are read from binary glTF and written to it. One path starts from bytes that
 * glb() puts together by hand, so the reader is tested against files our own writer did not make;
 * the other sends a skinned model through writeModel() and back. Broken variants of the handmade
 * file then show that each fault is reported with the file's name.
 */
#include "animation/model.h"
#include "support/animation_test.h"

namespace toehold {
namespace {

class ModelTest : public AnimationTest {
protected:
    /// A binary glTF file with the triangle (1, 0, 0), (0, 1, 0), (0, 0, 0), as another tool might write it.
    static std::string glb(const std::string& nodes, int vertexCount = 3) {
        // The first nine numbers are the three positions and the last nine a normal of (0, 0, 1)
        // for each, which is why the second accessor starts at byte 36.
        const float numbers[] = {1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1};
        std::string json = R"({"asset": {"version": "2.0"}, "buffers": [{"byteLength": 72}],
            "bufferViews": [{"buffer": 0, "byteLength": 72}],
            "meshes": [{"primitives": [{"attributes": {"POSITION": 0, "NORMAL": 1}}]}], "nodes": )" +
                           nodes + R"(,
            "accessors": [{"bufferView": 0, "componentType": 5126, "type": "VEC3", "count": )" +
                           std::to_string(vertexCount) + R"(},
                          {"bufferView": 0, "byteOffset": 36, "componentType": 5126, "type": "VEC3", "count": 3}]})";
        // Chunks must fill whole groups of four bytes. The size is unsigned, so its negative wraps
        // round and the remainder is the padding: a length of 401 gets 3 spaces, one of 400 none.
        json.append(-json.size() % 4, ' ');
        const auto word = [](std::size_t value) { return std::string(reinterpret_cast<const char*>(&value), 4); };
        // The 28 bytes are the file header of 12 and two chunk headers of 8. BIN needs its length
        // given, or the string would end before the zero byte.
        return "glTF" + word(2) + word(28 + json.size() + sizeof numbers) + word(json.size()) + "JSON" + json +
               word(sizeof numbers) + std::string("BIN\0", 4) +
               std::string(reinterpret_cast<const char*>(numbers), sizeof numbers);
    }
};

TEST_F(ModelTest, AnExportIsPlacedByItsNodesAndTurnedLeftHanded) {
    addAsset("models/sail.glb", glb(R"([{"mesh": 0}, {"translation": [2, 0, 0], "children": [0]}])"));
    const Model model = Model::load("sail");
    // The parent node moves the triangle to x from 2 to 3, and the change of handedness negates x.
    EXPECT_EQ(model.boundsMin, Vec3(-3, 0, 0));
    EXPECT_EQ(model.boundsMax, Vec3(-2, 1, 0));
    const Mesh& mesh = model.meshes.at(0);
    const auto corner = [&](int i) { return mesh.vertices[mesh.indices.at(i)].position; };
    // Negating x alone would turn the triangle's front to the back, so the corner order has to
    // change too. The sides are 1 long and at right angles, so their cross product has length 1
    // like the normal.
    EXPECT_THAT(cross(corner(1) - corner(0), corner(2) - corner(0)), IsNear(mesh.vertices[0].normal, 1e-5f));
}

TEST_F(ModelTest, ASkinnedModelSurvivesWritingAndReading) {
    Model model;
    model.skeleton = *loadAsset<Skeleton>("humanoid");
    const Mesh::Influence influence{{8, 7, 0, 0}, {0.75f, 0.25f, 0, 0}};
    model.meshes.push_back({.vertices = {{{1, 2, 3}, axis::right, {1, 0.5f, 0, 1}}, {}, {}},
                            .skin = {influence, {}, {}},
                            .indices = {0, 1, 2},
                            .glow = 0.5f});
    const TemporaryFolder folder;
    writeModel(model, folder.path() / "glove.glb");

    const Model copy = readModel(folder.path() / "glove.glb");
    const Mesh& mesh = copy.meshes.at(0);
    EXPECT_EQ(mesh.indices, model.meshes[0].indices);
    EXPECT_EQ(mesh.vertices[0].position, Vec3(1, 2, 3));
    EXPECT_EQ(mesh.vertices[0].normal, axis::right);
    EXPECT_EQ(mesh.vertices[0].color, Vec4(1, 0.5f, 0, 1));
    EXPECT_EQ(mesh.glow, 0.5f);
    EXPECT_EQ(mesh.skin.at(0).weights, influence.weights);
    // The bone is looked up through the index that was read and then checked by name, so the file
    // may number its bones differently.
    const Skeleton::Bone& bone = copy.skeleton.bones.at(mesh.skin[0].bones[0]);
    EXPECT_EQ(bone.name, "LeftHand");
    EXPECT_EQ(copy.skeleton.bones.at(bone.parent).name, "LeftLowerArm");
    EXPECT_THAT(bone.position, IsNear(model.skeleton.bones[8].position, 1e-6f));
}

TEST_F(ModelTest, ABadFileIsNamedWithItsFault) {
    const std::string good = glb(R"([{"mesh": 0}])");
    // The count of 600 asks for 7200 bytes of a 72 byte buffer, while 2 leaves more normals than
    // positions.
    const std::pair<std::string, const char*> cases[] = {
        {"a shopping list", "not a binary glTF file"},
        {good.substr(0, good.size() - 10), "not a binary glTF file"},
        {glb(R"([{"mesh": 4}])"), "mesh 4 does not exist"},
        {glb(R"([{"mesh": 0}])", 600), "beyond its buffer"},
        {glb(R"([{"mesh": 0}])", 2), "one NORMAL for each vertex"},
        {glb(R"([{"mesh": 0, "children": [1]}, {"children": [0]}])"), "its own ancestor"},
        {glb("[{}]"), "no mesh"}};
    for (const auto& [bytes, message] : cases) {
        addAsset("models/bad.glb", bytes);
        EXPECT_THAT([] { Model::load("bad"); }, AllOf(FailsWith(message), FailsWith("bad.glb")));
    }
    EXPECT_THAT([] { Model::load("absent"); }, FailsWith("absent.glb: there is no such file"));
}

} // namespace
} // namespace toehold
