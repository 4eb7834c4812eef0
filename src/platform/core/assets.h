#pragma once

#include "core/content_error.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>

namespace toehold {

/// Loaded content, shared and never changed.
template <class T> using Asset = std::shared_ptr<const T>;

/// The folder that holds the running program.
const std::filesystem::path& programFolder();

/// Where a baked file such as "models/crate.glb" is, or would be: in the `assets` folder beside the programs' folder.
std::filesystem::path assetPath(const std::filesystem::path& relative);

/// While it exists, the files in its folder are found ahead of the baked ones.
class AssetOverlay {
public:
    explicit AssetOverlay(std::filesystem::path folder);
    ~AssetOverlay();
    AssetOverlay(const AssetOverlay&) = delete;
    AssetOverlay& operator=(const AssetOverlay&) = delete;

private:
    std::filesystem::path folder_;
};

namespace detail {
Asset<void> cachedAsset(std::type_index type, const std::string& name, const std::function<Asset<void>()>& load);
}

/// The asset of that name, from `T::load(name)` the first time. That returns a `T` or a shared pointer to one, and
/// throws a `ContentError` when the file is missing or malformed.
template <class T> Asset<T> loadAsset(const std::string& name) {
    return std::static_pointer_cast<const T>(detail::cachedAsset(typeid(T), name, [&]() -> Asset<void> {
        if constexpr (std::is_same_v<decltype(T::load(name)), T>) return std::make_shared<const T>(T::load(name));
        else return Asset<T>(T::load(name));
    }));
}

} // namespace toehold
