#pragma once
// Scene snippets shared by the effects tests: the particle entities as a scene would set them up.

#include <string>

namespace ms::effects::test {

/// A mesh particle system with `frames` frames of 64 x 64 pixels side by side, drawn with `material`,
/// and the handler (or behaviour) `type` on the same entity.
inline std::string ParticleEntity(const std::string& name, const std::string& type, int frames,
                                  const std::string& material = "art/kit/dirt") {
    std::string table;
    for (int i = 0; i < frames; ++i)
        table +=
            (i ? "," : "") + std::string(R"({"position": [)") + std::to_string(64 * i) + R"(, 0], "size": [64, 64]})";
    return R"({"name": ")" + name +
           R"(", "components": [{"type": "MeshFilter"}, {"type": "MeshRenderer", "material": ")" + material +
           R"("}, {"type": "MeshParticleSystem", "frames": [)" + table + R"(]}, {"type": ")" + type + R"("}]})";
}

}  // namespace ms::effects::test
