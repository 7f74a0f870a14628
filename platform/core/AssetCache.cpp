#include "platform/core/AssetCache.h"

#include "platform/core/Log.h"

namespace ms {

std::shared_ptr<void> AssetCache::Get(std::type_index type, const std::string& path) {
    auto key = std::make_pair(type, path);
    if (auto it = items_.find(key); it != items_.end()) return it->second;
    auto loader = loaders_.find(type);
    if (loader == loaders_.end()) {
        log_.Write("Asset \"" + path + "\": nothing can load this kind of asset");
        return nullptr;
    }
    std::shared_ptr<void> asset = loader->second(path, *this);
    // Failures are not cached, so a file written later (a generator run) can still load.
    if (asset) items_[key] = asset;
    return asset;
}

std::filesystem::path AssetCache::Resolve(const std::string& path) const {
    std::filesystem::path p(path);
    if (p.is_absolute()) return p;
    std::filesystem::path joined = (root_ / p).lexically_normal();
    std::filesystem::path rootNorm = root_.lexically_normal();
    auto rel = joined.lexically_relative(rootNorm);
    if (rel.empty() || *rel.begin() == "..") return {};
    return joined;
}

}  // namespace ms
