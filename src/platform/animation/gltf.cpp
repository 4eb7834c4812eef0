/*
 * Loads binary glTF files for reading and builds new ones for writing. The reader's constructor
 * parses the file, then works out each node's parent and a parents-first order; matrices and
 * accessor data are computed from the loaded document on request. What it finds wrong with the
 * file ends in a ContentError that names it. The writer appends everything to one buffer and
 * returns the index of each new entry, until save() puts the document on disk.
 */
#include "animation/gltf.h"

#include "core/content_error.h"
#include "core/files.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <cstring>
#include <limits>
#include <sstream>

namespace toehold {
namespace {

// The bytes are copied because the type may need an alignment that their address lacks. A
// normalized integer is divided by its type's largest value, so an unsigned byte of 51 becomes 51
// / 255 = 0.2.
template <class T> float readComponent(const unsigned char* bytes, bool normalized) {
    T value;
    std::memcpy(&value, bytes, sizeof value);
    return static_cast<float>(value) / (normalized ? static_cast<float>(std::numeric_limits<T>::max()) : 1.f);
}

using ComponentReader = float (*)(const unsigned char*, bool);

// Null stands for a component type that cannot be read, which numbers() turns into a failure.
ComponentReader readerFor(int componentType) {
    switch (componentType) {
    case TINYGLTF_COMPONENT_TYPE_BYTE: return readComponent<std::int8_t>;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: return readComponent<std::uint8_t>;
    case TINYGLTF_COMPONENT_TYPE_SHORT: return readComponent<std::int16_t>;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: return readComponent<std::uint16_t>;
    case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT: return readComponent<std::uint32_t>;
    case TINYGLTF_COMPONENT_TYPE_FLOAT: return readComponent<float>;
    default: return nullptr;
    }
}

/// Models are coloured by their vertices, so their pictures need no decoding.
bool skipImage(tinygltf::Image*, int, std::string*, std::string*, int, int, const unsigned char*, int, void*) {
    return true;
}

} // namespace

GltfReader::GltfReader(const std::filesystem::path& file) : file_(file) {
    if (!std::filesystem::is_regular_file(file)) fail("there is no such file");
    tinygltf::TinyGLTF loader;
    loader.SetImageLoader(skipImage, nullptr);
    std::string error;
    std::string warning;
    if (!loader.LoadBinaryFromFile(&document_, &error, &warning, file.string()))
        fail("not a binary glTF file: " + error.substr(0, error.find('\n')));
    orderNodes();
}

void GltfReader::fail(const std::string& problem) const { throw ContentError(file_.string(), problem); }

void GltfReader::orderNodes() {
    const int count = static_cast<int>(document_.nodes.size());
    parents_.assign(count, -1);
    for (int node = 0; node < count; ++node) {
        for (const int child : document_.nodes[node].children) {
            // entry() rejects a child that does not exist before it serves as an index. A child
            // listed twice under one parent fails here too.
            if (entry(parents_, child, "node") != -1) fail("node " + std::to_string(child) + " has two parents");
            parents_[child] = node;
        }
    }
    std::vector<bool> placed(count);
    for (int node = 0; node < count; ++node) {
        std::vector<int> ancestors;
        // Climbs to a root or to a node that already has its place. If node 0 hangs under 2 and 2
        // under 1, the walk collects 0, 2, 1 and appends them reversed, as 1, 2, 0.
        for (int i = node; i != -1 && !placed[i]; i = parents_[i]) {
            // A walk without repeats cannot be longer than the number of nodes, so one more step
            // means a cycle.
            if (std::ssize(ancestors) == count) fail("node " + std::to_string(i) + " is its own ancestor");
            ancestors.push_back(i);
        }
        for (const int i : ancestors) placed[i] = true;
        order_.insert(order_.end(), ancestors.rbegin(), ancestors.rend());
    }
}

std::vector<float> GltfReader::numbers(int index) const {
    const auto& accessor = entry(document_.accessors, index, "accessor");
    const auto& view = entry(document_.bufferViews, accessor.bufferView, "buffer view");
    const auto& data = entry(document_.buffers, view.buffer, "buffer").data;
    const ComponentReader read = readerFor(accessor.componentType);
    // A count of zero must stop here, because the bounds check subtracts one from it and vectors()
    // divides by it.
    if (!read || accessor.ByteStride(view) <= 0 || accessor.sparse.isSparse || accessor.count == 0)
        fail("accessor " + std::to_string(index) + " has an unusable layout");

    const std::size_t stride = accessor.ByteStride(view);
    const std::size_t width = tinygltf::GetNumComponentsInType(accessor.type);
    const std::size_t size = tinygltf::GetComponentSizeInBytes(accessor.componentType);
    // The offsets and the count are compared singly first, because a huge one could wrap around in
    // the sum and pass. The last element needs its own bytes but no full stride: 3 elements of 12
    // bytes at a stride of 16 take 2 * 16 + 12 = 44.
    if (std::max({view.byteOffset, accessor.byteOffset, accessor.count}) > data.size() ||
        view.byteOffset + accessor.byteOffset + (accessor.count - 1) * stride + width * size > data.size())
        fail("accessor " + std::to_string(index) + " reaches beyond its buffer");

    std::vector<float> numbers(accessor.count * width);
    const unsigned char* start = data.data() + view.byteOffset + accessor.byteOffset;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        numbers[i] = read(start + i / width * stride + i % width * size, accessor.normalized);
        if (!std::isfinite(numbers[i]))
            fail("accessor " + std::to_string(index) + " holds something that is not a number");
    }
    return numbers;
}

std::vector<Vec4> GltfReader::vectors(int accessor) const {
    const std::vector<float> components = numbers(accessor);
    // numbers() has already checked the index and the count. The final 1 lets a translation move a
    // three-part position and makes a three-part colour opaque.
    std::vector<Vec4> elements(document_.accessors[accessor].count, Vec4(0, 0, 0, 1));
    const std::size_t width = components.size() / elements.size();
    for (std::size_t i = 0; i < elements.size(); ++i)
        std::copy_n(&components[i * width], std::min<std::size_t>(width, 4), glm::value_ptr(elements[i]));
    return elements;
}

Mat4 GltfReader::localMatrix(int index) const {
    const tinygltf::Node& node = document_.nodes[index];
    if (node.matrix.size() == 16) return Mat4(glm::make_mat4(node.matrix.data()));
    Mat4 matrix(1);
    if (node.translation.size() == 3) matrix = glm::translate(matrix, Vec3(glm::make_vec3(node.translation.data())));
    // glTF stores a quaternion as x, y, z, w, while this constructor takes w first.
    if (const auto& q = node.rotation; q.size() == 4)
        matrix *= glm::mat4_cast(Quat(glm::dquat(q[3], q[0], q[1], q[2])));
    if (node.scale.size() == 3) matrix = glm::scale(matrix, Vec3(glm::make_vec3(node.scale.data())));
    return matrix;
}

// Recurses up to the root, which ends because orderNodes() refuses cycles.
Mat4 GltfReader::worldMatrix(int node) const {
    return node == -1 ? Mat4(1) : worldMatrix(parents_[node]) * localMatrix(node);
}

GltfWriter::GltfWriter() {
    document_.asset.version = "2.0";
    document_.asset.generator = "toehold-bake";
    document_.buffers.emplace_back();
    document_.scenes.emplace_back();
    document_.defaultScene = 0;
}

// No padding goes between blocks, so elements whose size is not a multiple of four bytes would
// push floats added later off the alignment that glTF asks for.
int GltfWriter::add(std::span<const std::byte> bytes, std::size_t count, int type, int componentType, int target) {
    auto& data = document_.buffers.front().data;
    tinygltf::BufferView& view = document_.bufferViews.emplace_back();
    view.buffer = 0;
    view.byteOffset = data.size();
    view.byteLength = bytes.size();
    view.target = target;
    data.resize(data.size() + bytes.size());
    std::memcpy(data.data() + view.byteOffset, bytes.data(), bytes.size());

    tinygltf::Accessor& accessor = document_.accessors.emplace_back();
    accessor.bufferView = static_cast<int>(document_.bufferViews.size()) - 1;
    accessor.count = count;
    accessor.type = type;
    accessor.componentType = componentType;
    return static_cast<int>(document_.accessors.size()) - 1;
}

int GltfWriter::addNode(tinygltf::Node node, int parent) {
    const int index = static_cast<int>(document_.nodes.size());
    // The node goes in before its parent's list of children is looked up, since growing the nodes
    // can move them in memory.
    document_.nodes.push_back(std::move(node));
    (parent == -1 ? document_.scenes.front().nodes : document_.nodes[parent].children).push_back(index);
    return index;
}

void GltfWriter::addSkeleton(const Skeleton& skeleton) {
    for (int bone = 0; bone < skeleton.size(); ++bone) {
        tinygltf::Node node;
        node.name = skeleton.bones[bone].name;
        const Vec3 offset = mirrored(skeleton.offsetOf(bone));
        node.translation = {offset.x, offset.y, offset.z};
        addNode(std::move(node), skeleton.bones[bone].parent);
    }
}

void GltfWriter::save(const std::filesystem::path& file) {
    std::ostringstream stream;
    // The flags choose compact JSON and the binary container.
    tinygltf::TinyGLTF().WriteGltfSceneToStream(&document_, stream, false, true);
    writeFile(file, stream.view());
}

} // namespace toehold
