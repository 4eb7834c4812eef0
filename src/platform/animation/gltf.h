#pragma once

// What the readers and writers of models and clips share. glTF is right-handed with x to the left, so everything that
// crosses this border is mirrored.

#include "animation/pose.h"

#include <tiny_gltf.h>

#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace toehold {

class GltfReader {
public:
    explicit GltfReader(const std::filesystem::path& file);

    const tinygltf::Model& document() const { return document_; }
    [[noreturn]] void fail(const std::string& problem) const;

    /// An entry of one of the document's lists, by an index that the file gave.
    template <class T> const T& entry(const std::vector<T>& list, int index, const std::string& what) const {
        if (index < 0 || static_cast<std::size_t>(index) >= list.size())
            fail(what + " " + std::to_string(index) + " does not exist");
        return list[index];
    }

    /// An accessor's elements as they are in the file. Components that it lacks come from (0, 0, 0, 1).
    std::vector<Vec4> vectors(int accessor) const;
    /// All the components of an accessor's elements in a row.
    std::vector<float> numbers(int accessor) const;

    int parentOf(int node) const { return parents_[node]; }
    /// Every node, each after its parent.
    const std::vector<int>& nodesInOrder() const { return order_; }
    /// In the file's own space.
    Mat4 localMatrix(int node) const;
    Mat4 worldMatrix(int node) const;

private:
    void orderNodes();

    std::filesystem::path file_;
    tinygltf::Model document_;
    std::vector<int> parents_;
    std::vector<int> order_;
};

class GltfWriter {
public:
    GltfWriter();

    tinygltf::Model& document() { return document_; }

    /// Stores the elements and returns their accessor. `target` says what a graphics card would use them for.
    template <class T> int add(const std::vector<T>& elements, int type, int componentType, int target = 0) {
        return add(std::as_bytes(std::span(elements)), elements.size(), type, componentType, target);
    }

    /// Adds a node to the scene, or beneath another.
    int addNode(tinygltf::Node node, int parent = -1);
    /// Adds a node for every bone. They must be the document's first, so that a bone's index is its node's.
    void addSkeleton(const Skeleton& skeleton);
    void save(const std::filesystem::path& file);

private:
    int add(std::span<const std::byte> bytes, std::size_t count, int type, int componentType, int target);

    tinygltf::Model document_;
};

} // namespace toehold
