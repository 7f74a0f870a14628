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
    namespace fs = std::filesystem;
    auto refuse = [&](const std::string& why) {
        log_.Write("Asset \"" + path + "\": refused, " + why + " (asset paths name files under " + root_.string() +
                   ")");
        return fs::path();
    };
    if (path.empty()) return refuse("an empty path names no file");
    const fs::path p(path);
    if (p.has_root_path()) return refuse("an absolute path");
    const fs::path joined = (root_ / p).lexically_normal();
    const fs::path rel = joined.lexically_relative(root_.lexically_normal());
    if (rel.empty() || *rel.begin() == "..") return refuse("it leads out of the assets folder");
    // A link inside the folder can point anywhere; what counts is where the file really is. Parts of the
    // path that do not exist yet are taken as written.
    std::error_code rootError, fileError;
    const fs::path realRoot = fs::weakly_canonical(root_, rootError);
    const fs::path real = fs::weakly_canonical(joined, fileError);
    if (rootError || fileError) return refuse("its location cannot be checked");
    const fs::path realRel = real.lexically_relative(realRoot);
    if (realRel.empty() || *realRel.begin() == "..") return refuse("a link to a place outside the assets folder");
    // A folder reads as garbage of any size to the loaders that open it (the mixer asked for gigabytes).
    std::error_code kindError;
    if (fs::exists(real, kindError) && !fs::is_regular_file(real, kindError))
        return refuse("it names a folder, not a file");
    return joined;
}

}  // namespace ms
