#pragma once
// The GL device's one shader program, from one source for OpenGL 3.3 core and OpenGL ES 3.0 (only the
// version line differs, chosen when the context is known). 2D lists and 3D meshes share it: 2D corners
// have no normal, and a zero normal draws unlit.

#include <string>

#include "platform/render/GlApi.h"

namespace ms::gl {

/// Vertex attribute slots, bound before linking.
enum Attribute : GLuint { kPosition = 0, kNormal = 1, kColor = 2, kUv = 3 };

struct Program {
    GLuint id = 0;
    GLint viewProjection = -1;
    GLint texture = -1;
    GLint tint = -1;
    GLint lightDirection = -1;
    GLint lightColor = -1;
    GLint ambient = -1;

    /// Compiles and links for the API (`es`: OpenGL ES); false with the driver's log in `error`.
    bool Build(const Api& api, bool es, std::string* error);
    void Destroy(const Api& api);
};

}  // namespace ms::gl
