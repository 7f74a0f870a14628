/*
 * Compiles and links the shader pair behind a Program, then looks up its uniforms. One pair of
 * shader bodies serves four variants: a version line selects desktop GL or ES, and a LIT define
 * adds tint and lighting. Build needs a current context and a loaded Api; on failure it returns
 * false with the compiler's or linker's log and leaves no shader or program behind.
 */
#include "platform/render/GlProgram.h"

#include <vector>

namespace ms::gl {
namespace {

// Both dialects take `in`/`out` and `texture()`; ES needs a default float precision in the fragment
// stage, and highp keeps atlas coordinates exact on phones that have it (every ES 3.0 device must).
constexpr const char* kVersionGl = "#version 330 core\n";
// A #version line must come before anything else in a shader, so this text goes first and the LIT
// define after it.
constexpr const char* kVersionEs = "#version 300 es\nprecision highp float;\n";

// The normal is passed on without being transformed, so lighting works in the same space as the
// vertex positions.
constexpr const char* kVertex = R"(
uniform mat4 uViewProjection;
in vec3 aPosition;
in vec3 aNormal;
in vec4 aColor;
in vec2 aUv;
out vec4 vColor;
out vec2 vUv;
out vec3 vNormal;
void main() {
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
    vColor = aColor;
    vUv = aUv;
    vNormal = aNormal;
}
)";

// With LIT, the tint is mixed in before lighting, so it is shaded too. A normal with squared
// length up to 0.25, such as the zero one, means unlit; back faces turn theirs round. The light
// direction points away from the light, hence the minus. With ambient 0.4, light 0.6 and facing
// 0.5 the colour is multiplied by 0.7.
constexpr const char* kFragment = R"(
uniform sampler2D uTexture;
in vec4 vColor;
in vec2 vUv;
in vec3 vNormal;
out vec4 fragColor;
#ifdef LIT
uniform vec4 uTint;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
void main() {
    vec4 c = vColor * texture(uTexture, vUv);
#ifdef LIT
    c.rgb = mix(c.rgb, uTint.rgb, uTint.a);
    if (dot(vNormal, vNormal) > 0.25) {
        vec3 n = normalize(vNormal);
        if (!gl_FrontFacing) n = -n;
        float facing = max(dot(n, -uLightDirection), 0.0);
        c.rgb *= uAmbient + uLightColor * facing;
    }
#endif
    fragColor = c;
}
)";

// Returns 0 on failure, with the stage named in `error`; the caller owns a shader that is
// returned.
GLuint Compile(const Api& api, GLenum stage, bool es, bool lit, const char* body, std::string* error) {
    GLuint shader = api.CreateShader(stage);
    const char* parts[3] = {es ? kVersionEs : kVersionGl, lit ? "#define LIT 1\n" : "", body};
    api.ShaderSource(shader, 3, parts, nullptr);
    api.CompileShader(shader);
    GLint ok = 0;
    api.GetShaderiv(shader, COMPILE_STATUS, &ok);
    if (ok) return shader;
    GLint length = 0;
    api.GetShaderiv(shader, INFO_LOG_LENGTH, &length);
    // At least one zeroed character, so an empty log still reads as a terminated string.
    std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
    api.GetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
    if (error) *error = std::string(stage == VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    api.DeleteShader(shader);
    return 0;
}

}  // namespace

bool Program::Build(const Api& api, bool es, bool lit, std::string* error) {
    GLuint vs = Compile(api, VERTEX_SHADER, es, lit, kVertex, error);
    if (!vs) return false;
    GLuint fs = Compile(api, FRAGMENT_SHADER, es, lit, kFragment, error);
    if (!fs) {
        api.DeleteShader(vs);
        return false;
    }
    id = api.CreateProgram();
    api.AttachShader(id, vs);
    api.AttachShader(id, fs);
    // Slots take effect at linking, so they are set before it. Fixed slots let one attribute setup
    // serve both programs.
    api.BindAttribLocation(id, kPosition, "aPosition");
    api.BindAttribLocation(id, kNormal, "aNormal");
    api.BindAttribLocation(id, kColor, "aColor");
    api.BindAttribLocation(id, kUv, "aUv");
    api.LinkProgram(id);
    // Attached shaders are only marked here and go away with the program.
    api.DeleteShader(vs);
    api.DeleteShader(fs);
    GLint ok = 0;
    api.GetProgramiv(id, LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        api.GetProgramiv(id, INFO_LOG_LENGTH, &length);
        std::vector<char> log(static_cast<size_t>(length > 1 ? length : 1));
        api.GetProgramInfoLog(id, static_cast<GLsizei>(log.size()), nullptr, log.data());
        if (error) *error = std::string("shader program: ") + log.data();
        Destroy(api);
        return false;
    }
    viewProjection = api.GetUniformLocation(id, "uViewProjection");
    texture = api.GetUniformLocation(id, "uTexture");
    // In a build without LIT this and the three below do not exist, so their locations are -1.
    tint = api.GetUniformLocation(id, "uTint");
    lightDirection = api.GetUniformLocation(id, "uLightDirection");
    lightColor = api.GetUniformLocation(id, "uLightColor");
    ambient = api.GetUniformLocation(id, "uAmbient");
    return true;
}

// Resetting `id` makes a second call, or one on a program never built, do nothing.
void Program::Destroy(const Api& api) {
    if (id) api.DeleteProgram(id);
    id = 0;
}

}  // namespace ms::gl
