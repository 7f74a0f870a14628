#pragma once
// Loaded and generated assets by path. Modules register a loader per asset type (textures, clips,
// skeleton data); generated assets are added under a name. Each path is loaded once and shared.

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <utility>

namespace ms {

class Log;

class AssetCache {
public:
    /// Loads the asset at a path relative to the assets folder (through Resolve) or a generated one by
    /// name; nullptr on failure, after logging why.
    using Loader = std::function<std::shared_ptr<void>(const std::string& path, AssetCache& cache)>;

    AssetCache(std::filesystem::path root, Log& log) : root_(std::move(root)), log_(log) {}

    template <class T>
    void RegisterLoader(std::function<std::shared_ptr<T>(const std::string& path, AssetCache& cache)> loader) {
        loaders_[typeid(T)] = [loader](const std::string& path, AssetCache& cache) -> std::shared_ptr<void> {
            return loader(path, cache);
        };
    }
    template <class T>
    void Add(const std::string& name, std::shared_ptr<T> asset) {
        items_[{std::type_index(typeid(T)), name}] = std::move(asset);
    }
    template <class T>
    std::shared_ptr<T> Get(const std::string& path) {
        return std::static_pointer_cast<T>(Get(typeid(T), path));
    }
    std::shared_ptr<void> Get(std::type_index type, const std::string& path);
    bool HasLoader(std::type_index type) const { return loaders_.count(type) != 0; }

    /// Where a relative asset path lives on disk. Paths that leave the assets folder (absolute paths, ".."
    /// past its top, links that point out of it) are refused: an empty result and a log line saying why.
    std::filesystem::path Resolve(const std::string& path) const;
    const std::filesystem::path& root() const { return root_; }
    Log& log() { return log_; }

private:
    std::filesystem::path root_;
    Log& log_;
    std::map<std::type_index, Loader> loaders_;
    std::map<std::pair<std::type_index, std::string>, std::shared_ptr<void>> items_;
};

}  // namespace ms
