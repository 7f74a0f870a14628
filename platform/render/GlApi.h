/*
 * Declares the OpenGL types, constants and entry points as plain C++, so that including this pulls
 * in no GL header. Nothing links against GL directly: `Api` is a table of function pointers that
 * Load fills by name through a lookup function, and GL calls then go through that table. The
 * pointers describe functions of whichever context was current at loading, so a context has to
 * exist and be current before Load runs. Constants are typed and scoped instead of macros, and
 * their values must equal GL's own because the driver sees only the numbers.
 */
#pragma once
// The part of OpenGL 3.3 core / OpenGL ES 3.0 that the GL device uses, declared here instead of taken
// from a system header: desktops and phones ship different headers, and the functions come from SDL's
// loader on both. Only the GL device's own files include this.

#include <cstddef>
#include <cstdint>
#include <string>

namespace ms::gl {

using GLenum = unsigned int;
using GLuint = unsigned int;
using GLint = int;
using GLsizei = int;
using GLboolean = unsigned char;
using GLbitfield = unsigned int;
using GLfloat = float;
using GLchar = char;
using GLubyte = unsigned char;
using GLsizeiptr = std::ptrdiff_t;
using GLintptr = std::ptrdiff_t;

inline constexpr GLenum NO_ERROR = 0;
// GLenum constants that are also passed where a GLboolean is wanted, as in DepthMask(TRUE_). The
// values 0 and 1 fit an unsigned char, so the conversion changes nothing.
inline constexpr GLenum FALSE_ = 0;
inline constexpr GLenum TRUE_ = 1;
inline constexpr GLenum VERSION = 0x1F02;
inline constexpr GLenum RENDERER = 0x1F01;
inline constexpr GLenum TRIANGLES = 0x0004;
inline constexpr GLenum UNSIGNED_BYTE = 0x1401;
inline constexpr GLenum UNSIGNED_INT = 0x1405;
inline constexpr GLenum FLOAT = 0x1406;
// Buffer bits are separate powers of two and are meant to be joined with |: depth and colour
// together make 0x0100 | 0x4000 = 0x4100 for one Clear. The other constants here are plain codes
// and must not be combined this way.
inline constexpr GLenum DEPTH_BUFFER_BIT = 0x0100;
inline constexpr GLenum COLOR_BUFFER_BIT = 0x4000;
inline constexpr GLenum BLEND = 0x0BE2;
inline constexpr GLenum DEPTH_TEST = 0x0B71;
inline constexpr GLenum CULL_FACE = 0x0B44;
inline constexpr GLenum SCISSOR_TEST = 0x0C11;
inline constexpr GLenum BACK = 0x0405;
inline constexpr GLenum CCW = 0x0901;
inline constexpr GLenum LEQUAL = 0x0203;
inline constexpr GLenum LESS = 0x0201;
inline constexpr GLenum ZERO = 0;
inline constexpr GLenum ONE = 1;
inline constexpr GLenum SRC_ALPHA = 0x0302;
inline constexpr GLenum ONE_MINUS_SRC_ALPHA = 0x0303;
inline constexpr GLenum FUNC_ADD = 0x8006;
inline constexpr GLenum TEXTURE_2D = 0x0DE1;
// ActiveTexture counts units from this value, so unit 2 is 0x84C0 + 2 = 0x84C2. BindSampler and a
// sampler uniform take the bare unit number instead, here 0; mixing the two forms up selects no
// valid unit.
inline constexpr GLenum TEXTURE0 = 0x84C0;
inline constexpr GLenum TEXTURE_MAG_FILTER = 0x2800;
inline constexpr GLenum TEXTURE_MIN_FILTER = 0x2801;
inline constexpr GLenum TEXTURE_WRAP_S = 0x2802;
inline constexpr GLenum TEXTURE_WRAP_T = 0x2803;
inline constexpr GLenum NEAREST = 0x2600;
inline constexpr GLenum NEAREST_MIPMAP_NEAREST = 0x2700;
inline constexpr GLenum LINEAR_MIPMAP_LINEAR = 0x2703;
inline constexpr GLenum LINEAR = 0x2601;
inline constexpr GLenum REPEAT = 0x2901;
inline constexpr GLenum CLAMP_TO_EDGE = 0x812F;
inline constexpr GLenum RGBA = 0x1908;
inline constexpr GLenum RGBA8 = 0x8058;
inline constexpr GLenum UNPACK_ALIGNMENT = 0x0CF5;
inline constexpr GLenum PACK_ALIGNMENT = 0x0D05;
inline constexpr GLenum MAX_TEXTURE_SIZE = 0x0D33;
inline constexpr GLenum ARRAY_BUFFER = 0x8892;
inline constexpr GLenum ELEMENT_ARRAY_BUFFER = 0x8893;
inline constexpr GLenum STREAM_DRAW = 0x88E0;
inline constexpr GLenum FRAGMENT_SHADER = 0x8B30;
inline constexpr GLenum VERTEX_SHADER = 0x8B31;
inline constexpr GLenum COMPILE_STATUS = 0x8B81;
inline constexpr GLenum LINK_STATUS = 0x8B82;
inline constexpr GLenum INFO_LOG_LENGTH = 0x8B84;
inline constexpr GLenum FRAMEBUFFER = 0x8D40;

/// Function pointers, loaded once per context. On Windows these would need the system's calling
/// convention; SDL's own headers say APIENTRY, which is empty on every platform we build for.
struct Api {
    // Returns one recorded error and clears it. Several can be waiting, so a caller who wants a
    // clean slate has to call until NO_ERROR comes back.
    GLenum (*GetError)();
    const GLubyte* (*GetString)(GLenum);
    void (*GetIntegerv)(GLenum, GLint*);
    void (*Viewport)(GLint, GLint, GLsizei, GLsizei);
    void (*Scissor)(GLint, GLint, GLsizei, GLsizei);
    void (*Enable)(GLenum);
    void (*Disable)(GLenum);
    void (*ClearColor)(GLfloat, GLfloat, GLfloat, GLfloat);
    void (*Clear)(GLbitfield);
    void (*ColorMask)(GLboolean, GLboolean, GLboolean, GLboolean);
    void (*BlendFuncSeparate)(GLenum, GLenum, GLenum, GLenum);
    void (*BlendEquation)(GLenum);
    void (*DepthFunc)(GLenum);
    void (*DepthMask)(GLboolean);
    void (*CullFace)(GLenum);
    void (*FrontFace)(GLenum);
    void (*GenTextures)(GLsizei, GLuint*);
    void (*DeleteTextures)(GLsizei, const GLuint*);
    void (*BindTexture)(GLenum, GLuint);
    void (*ActiveTexture)(GLenum);
    // The internal format, such as RGBA8, is passed as a GLint, while the format of the caller's
    // pixels, such as RGBA, is a GLenum further on.
    void (*TexImage2D)(GLenum, GLint, GLint, GLsizei, GLsizei, GLint, GLenum, GLenum, const void*);
    void (*TexSubImage2D)(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*);
    void (*TexParameteri)(GLenum, GLenum, GLint);
    void (*GenerateMipmap)(GLenum);
    void (*PixelStorei)(GLenum, GLint);
    void (*ReadPixels)(GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, void*);
    void (*GenSamplers)(GLsizei, GLuint*);
    void (*DeleteSamplers)(GLsizei, const GLuint*);
    // The first argument is the unit and the second the sampler. A bound sampler's filter and wrap
    // settings override those stored in the texture itself.
    void (*BindSampler)(GLuint, GLuint);
    void (*SamplerParameteri)(GLuint, GLenum, GLint);
    void (*GenBuffers)(GLsizei, GLuint*);
    void (*DeleteBuffers)(GLsizei, const GLuint*);
    void (*BindBuffer)(GLenum, GLuint);
    // Null data reserves the storage and leaves its contents undefined, to be filled by
    // BufferSubData.
    void (*BufferData)(GLenum, GLsizeiptr, const void*, GLenum);
    void (*BufferSubData)(GLenum, GLintptr, GLsizeiptr, const void*);
    void (*GenVertexArrays)(GLsizei, GLuint*);
    void (*DeleteVertexArrays)(GLsizei, const GLuint*);
    void (*BindVertexArray)(GLuint);
    void (*EnableVertexAttribArray)(GLuint);
    void (*DisableVertexAttribArray)(GLuint);
    // With a buffer bound to ARRAY_BUFFER the last argument is a byte offset into it, not an
    // address. The buffer bound at the time of the call is the one remembered.
    void (*VertexAttribPointer)(GLuint, GLint, GLenum, GLboolean, GLsizei, const void*);
    void (*VertexAttrib3f)(GLuint, GLfloat, GLfloat, GLfloat);
    GLuint (*CreateShader)(GLenum);
    void (*ShaderSource)(GLuint, GLsizei, const GLchar* const*, const GLint*);
    void (*CompileShader)(GLuint);
    void (*GetShaderiv)(GLuint, GLenum, GLint*);
    void (*GetShaderInfoLog)(GLuint, GLsizei, GLsizei*, GLchar*);
    void (*DeleteShader)(GLuint);
    GLuint (*CreateProgram)();
    void (*AttachShader)(GLuint, GLuint);
    void (*BindAttribLocation)(GLuint, GLuint, const GLchar*);
    void (*LinkProgram)(GLuint);
    void (*GetProgramiv)(GLuint, GLenum, GLint*);
    void (*GetProgramInfoLog)(GLuint, GLsizei, GLsizei*, GLchar*);
    void (*UseProgram)(GLuint);
    void (*DeleteProgram)(GLuint);
    // Gives -1 for a name the linked program does not use, and the Uniform calls quietly ignore
    // location -1.
    GLint (*GetUniformLocation)(GLuint, const GLchar*);
    void (*Uniform1i)(GLint, GLint);
    void (*Uniform1f)(GLint, GLfloat);
    void (*Uniform3f)(GLint, GLfloat, GLfloat, GLfloat);
    void (*Uniform4f)(GLint, GLfloat, GLfloat, GLfloat, GLfloat);
    void (*UniformMatrix4fv)(GLint, GLsizei, GLboolean, const GLfloat*);
    // The last argument is a byte offset into the bound element buffer, so index number 9 of
    // 32-bit indices is at 36.
    void (*DrawElements)(GLenum, GLsizei, GLenum, const void*);
    void (*BindFramebuffer)(GLenum, GLuint);
    void (*Finish)();

    /// Looks every function up through `lookup` (SDL_GL_GetProcAddress); false with the first missing
    /// name in `missing`.
    bool Load(void* (*lookup)(const char*), std::string* missing);
};

}  // namespace ms::gl
