#pragma once
// The GL device's shader programs, from one source for OpenGL 3.3 core and OpenGL ES 3.0 (only the
// version line differs, chosen when the context is known). The lit program draws 3D meshes (a tint, one
// directional light and ambient light; a zero normal draws unlit); the plain one, the same source
// without LIT, draws 2D lists with nothing but texture times colour, which is all they need.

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

    /// Compiles and links for the API (`es`: OpenGL ES), lit or plain; false with the driver's log in `error`.
    bool Build(const Api& api, bool es, bool lit, std::string* error);
    void Destroy(const Api& api);
};

}  // namespace ms::gl
