#pragma once
// Reads skeleton data files (the JSON format described in README.md). Bad content never throws: the result
// carries no data and one message naming the file and the field at fault, e.g.
// "skeletons/marine.json: bones[3].parent: no bone named \"hips\" before this one".

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/skeletal/SkeletonData.h"

namespace ms {

struct SkeletonLoadResult {
    std::shared_ptr<SkeletonData> data;  ///< nullptr when the file is bad
    std::string error;                   ///< "" on success

    explicit operator bool() const { return data != nullptr; }
};

/// Parses skeleton JSON. `fileName` names the file in messages and in SkeletonData::name; the atlas image
/// path in the data is taken relative to its folder.
SkeletonLoadResult ParseSkeletonData(std::string_view text, std::string_view fileName);

/// Reads and parses the file at `path`, reported and resolved as `fileName` (for instance the asset path).
SkeletonLoadResult LoadSkeletonFile(const std::filesystem::path& path, std::string_view fileName);

}  // namespace ms
