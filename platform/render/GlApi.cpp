/*
 * Fills the OpenGL function pointers of an Api object at run time. Load builds a table that pairs
 * each GL name with the address of the matching member, then asks the caller's `lookup` for each
 * name and stores the answer. It must succeed before anything is called through those pointers,
 * and on some platforms the lookup needs a current OpenGL context.
 */
#include "platform/render/GlApi.h"

#include <cstring>
#include <utility>

namespace ms::gl {
namespace {

// Owns nothing: the name is a string literal and the slot points into the Api being loaded, so the
// table is useful only while that object lives.
struct Entry {
    const char* name;
    void* slot;  // the address of one of Api's function pointers
};

// The slot comes by reference so that its address is the member's own, not that of a local copy.
// Deducing F lets pointers of many signatures share one table once their type is erased.
template <class F>
Entry Bind(const char* name, F*& slot) {
    return {name, static_cast<void*>(&slot)};
}

}  // namespace

bool Api::Load(void* (*lookup)(const char*), std::string* missing) {
    // A new GL function needs a row here as well as its member, or Load leaves the pointer
    // untouched. The compiler cannot check that name and member belong together: a mismatched pair
    // still builds and calls the wrong function.
    const Entry entries[] = {
        Bind("glGetError", GetError),
        Bind("glGetString", GetString),
        Bind("glGetIntegerv", GetIntegerv),
        Bind("glViewport", Viewport),
        Bind("glScissor", Scissor),
        Bind("glEnable", Enable),
        Bind("glDisable", Disable),
        Bind("glClearColor", ClearColor),
        Bind("glClear", Clear),
        Bind("glColorMask", ColorMask),
        Bind("glBlendFuncSeparate", BlendFuncSeparate),
        Bind("glBlendEquation", BlendEquation),
        Bind("glDepthFunc", DepthFunc),
        Bind("glDepthMask", DepthMask),
        Bind("glCullFace", CullFace),
        Bind("glFrontFace", FrontFace),
        Bind("glGenTextures", GenTextures),
        Bind("glDeleteTextures", DeleteTextures),
        Bind("glBindTexture", BindTexture),
        Bind("glActiveTexture", ActiveTexture),
        Bind("glTexImage2D", TexImage2D),
        Bind("glTexSubImage2D", TexSubImage2D),
        Bind("glTexParameteri", TexParameteri),
        Bind("glGenerateMipmap", GenerateMipmap),
        Bind("glPixelStorei", PixelStorei),
        Bind("glReadPixels", ReadPixels),
        Bind("glGenSamplers", GenSamplers),
        Bind("glDeleteSamplers", DeleteSamplers),
        Bind("glBindSampler", BindSampler),
        Bind("glSamplerParameteri", SamplerParameteri),
        Bind("glGenBuffers", GenBuffers),
        Bind("glDeleteBuffers", DeleteBuffers),
        Bind("glBindBuffer", BindBuffer),
        Bind("glBufferData", BufferData),
        Bind("glBufferSubData", BufferSubData),
        Bind("glGenVertexArrays", GenVertexArrays),
        Bind("glDeleteVertexArrays", DeleteVertexArrays),
        Bind("glBindVertexArray", BindVertexArray),
        Bind("glEnableVertexAttribArray", EnableVertexAttribArray),
        Bind("glDisableVertexAttribArray", DisableVertexAttribArray),
        Bind("glVertexAttribPointer", VertexAttribPointer),
        Bind("glVertexAttrib3f", VertexAttrib3f),
        Bind("glCreateShader", CreateShader),
        Bind("glShaderSource", ShaderSource),
        Bind("glCompileShader", CompileShader),
        Bind("glGetShaderiv", GetShaderiv),
        Bind("glGetShaderInfoLog", GetShaderInfoLog),
        Bind("glDeleteShader", DeleteShader),
        Bind("glCreateProgram", CreateProgram),
        Bind("glAttachShader", AttachShader),
        Bind("glBindAttribLocation", BindAttribLocation),
        Bind("glLinkProgram", LinkProgram),
        Bind("glGetProgramiv", GetProgramiv),
        Bind("glGetProgramInfoLog", GetProgramInfoLog),
        Bind("glUseProgram", UseProgram),
        Bind("glDeleteProgram", DeleteProgram),
        Bind("glGetUniformLocation", GetUniformLocation),
        Bind("glUniform1i", Uniform1i),
        Bind("glUniform1f", Uniform1f),
        Bind("glUniform3f", Uniform3f),
        Bind("glUniform4f", Uniform4f),
        Bind("glUniformMatrix4fv", UniformMatrix4fv),
        Bind("glDrawElements", DrawElements),
        Bind("glBindFramebuffer", BindFramebuffer),
        Bind("glFinish", Finish),
    };
    // Every entry is required; there are no optional functions. The search ends at the first null,
    // so table order decides which name is reported.
    for (const Entry& e : entries) {
        void* found = lookup(e.name);
        if (!found) {
            // `missing` may be null when the caller does not want the name. Slots filled before
            // this point keep their new values, so after false the Api is only partly loaded.
            if (missing) *missing = e.name;
            return false;
        }
        // Function and object pointers have the same size on every platform SDL's loader serves.
        std::memcpy(e.slot, &found, sizeof(found));
    }
    // Reached only when each lookup gave a non-null pointer; `missing` is then left as it was.
    return true;
}

}  // namespace ms::gl
