#pragma once
// Reads the kit's animation data (the JSON format of README.md). Bad content never throws and never
// crashes: the result then carries no library and one message naming the file and the field at fault, e.g.
// "bodyparts/units.json: animations.dBareHands_IdleDown.frames[2].parts.Head.rect: no sheet rectangle
// named \"Hed\"".

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "platform/bodyparts/UnitLibrary.h"

namespace ms {

struct UnitLibraryLoadResult {
    std::shared_ptr<UnitLibrary> library;  ///< nullptr when the data is bad
    std::string error;                     ///< "" on success

    explicit operator bool() const { return library != nullptr; }
};

/// Parses the data; `fileName` names it in messages and in UnitLibrary::name.
UnitLibraryLoadResult ParseUnitLibrary(std::string_view text, std::string_view fileName);

/// Reads and parses the file at `path`, reported as `fileName`.
UnitLibraryLoadResult LoadUnitLibraryFile(const std::filesystem::path& path, std::string_view fileName);

}  // namespace ms
