/*
 * Records a frame's viewports, clears and draws as a list of commands, then replays them to OpenGL
 * in the same order. Draw and Draw3D copy corners and indices into per-frame vectors and describe
 * each range with a Call; Flush uploads those vectors in one go, walks the commands and empties
 * the recording. A flush can also come early, from a texture upload or a read-back, so positions
 * in the vectors hold only until the next upload. GL state is left as the last command set it,
 * which is why each replay step sets what it depends on. A frame runs from BeginFrame through the
 * drawing calls to EndFrame.
 */
#include "platform/render/GlDevice.h"

#include <SDL.h>

#include <cstring>
#include <vector>

#include "platform/render/DeviceWindow.h"
#include "platform/render/GlApi.h"
#include "platform/render/GlProgram.h"
#include "platform/render/GlTextureCache.h"

namespace ms {
namespace {

using namespace gl;

// Draw2D commands may be joined with the one before them; Draw3D commands are not, as each carries
// its own matrix and lighting.
enum class Op { Viewport, Clear, ClearDepth, Draw2D, Draw3D };

/// One drawing call as recorded: the texture and state, and a range of the frame's indices.
struct Call {
    GLuint texture = 0;
    GLuint sampler = 0;
    // Draw3D leaves this at Alpha, so transparent meshes are laid over what is behind them.
    DrawBlend blend = DrawBlend::Alpha;
    bool opaque = false;  // 3D: no blending, depth written
    bool cullBack = false;
    // The alpha is a mixing weight, not an opacity: 0 keeps the textured colour and 0.25 moves it
    // a quarter of the way to the tint.
    Color tint{1, 1, 1, 0};
    uint32_t firstIndex = 0;  // into indices2d_ or indices3d_
    uint32_t indexCount = 0;
};

// Which fields count depends on `op`: `rect` for Viewport, `color` for Clear, the call range for
// both draws, and the matrix and lighting for Draw3D alone.
struct Command {
    Op op = Op::Viewport;
    PixelRect rect;
    Color color;
    uint32_t firstCall = 0;
    uint32_t callCount = 0;
    Mat4 viewProjection;
    Lighting3D lighting;
};

// Pixels of a viewport (origin top-left, y down) to GL's clip space.
Mat4 PixelsToClip(int width, int height) {
    // The first subscript is the column, as GL expects without transposing, so m[3] is the
    // translation. In an 800 by 600 viewport pixel (0, 0) goes to (-1, 1), (400, 300) to (0, 0)
    // and (800, 600) to (1, -1). The max keeps an empty viewport from dividing by zero.
    Mat4 m;
    m.m[0][0] = 2.0f / static_cast<float>(std::max(width, 1));
    m.m[1][1] = -2.0f / static_cast<float>(std::max(height, 1));
    m.m[3][0] = -1.0f;
    m.m[3][1] = 1.0f;
    return m;
}

// Construction touches neither SDL's video nor GL; Open has to succeed before the device can draw.
class GlDevice final : public RenderDevice {
public:
    GlDevice(const DeviceOptions& options, bool es) : RenderDevice(options), es_(es) {}
    ~GlDevice() override;

    bool Open(std::string* error);

    std::string backendName() const override { return es_ ? "opengles" : "opengl"; }
    bool CanDraw3D() const override { return true; }
    int width() const override { return Size().first; }
    int height() const override { return Size().second; }
    bool IsFullscreen() const override { return window_ && window_->IsFullscreen(); }
    void SetFullscreen(bool on) override {
        if (window_) window_->SetFullscreen(on);
    }
    void BeginFrame() override;
    void SetViewport(const PixelRect& rect) override;
    void Clear(Color color) override;
    void ClearDepth() override;
    void Draw(const DrawList& list) override;
    void Draw3D(const DrawList3D& list) override;
    void EndFrame() override;

protected:
    void Read(Image& out) override;

private:
    // Asks for the drawable size in pixels, which on high-density screens can be larger than the
    // window size. With no window, or one reporting zero, the requested size stands in.
    std::pair<int, int> Size() const {
        int w = 0, h = 0;
        if (window_ && window_->get()) SDL_GL_GetDrawableSize(window_->get(), &w, &h);
        if (w <= 0 || h <= 0) return {options().width, options().height};
        return {w, h};
    }
    // GL calls act on whichever context is current on the thread, so the entry points that lead to
    // GL calls come through here first.
    void MakeCurrent() const {
        if (context_) SDL_GL_MakeCurrent(window_->get(), context_);
    }
    GLuint Upload(const std::shared_ptr<const Texture>& texture) {
        return textures_.Upload(texture, generation_, [this] { Flush(); });
    }
    Call& AddCall(Op op, const Call& call);
    void Flush();
    void ApplyViewport(const PixelRect& rect, int targetHeight);
    void ReplayDraw(const Command& command, const PixelRect& viewport);
    void SetAttributes(bool threeD);
    void CheckErrors(const char* where);

    bool es_ = false;
    std::unique_ptr<DeviceWindow> window_;
    SDL_GLContext context_ = nullptr;
    Api api_{};
    Program plain_;  // 2D lists
    Program lit_;    // 3D meshes
    GLuint vao_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    TextureCache textures_;
    uint64_t generation_ = 1;  // grows at every flush
    int errorsReported_ = 0;

    PixelRect viewport_;
    // The recording. Calls point into the index vectors and indices point into the vertex vectors,
    // so these six are emptied together in Flush; clearing one alone would leave the others
    // pointing at the wrong data.
    std::vector<Command> commands_;
    std::vector<Call> calls_;
    std::vector<DrawVertex> vertices2d_;
    std::vector<Vertex3D> vertices3d_;
    std::vector<uint32_t> indices2d_;
    std::vector<uint32_t> indices3d_;
    // Scratch for one list at a time. Flush leaves it alone because an upload may trigger a flush
    // while Draw is still filling it.
    std::vector<GLuint> textureOfBatch_;
    std::vector<uint8_t> readRows_;  // the read-back's upside-down rows, kept from frame to frame
};

// Goes from video to window, context, functions, programs and buffers, each needing the one
// before. A failure returns false at once and leaves what was already made to the destructor.
bool GlDevice::Open(std::string* error) {
    const DeviceOptions& o = options();
    int w = std::max(o.width, 1), h = std::max(o.height, 1);
    if (!DeviceWindow::StartVideo(o.headless, error)) return false;
    // Context attributes are process-wide in SDL and must be set before the window picks its pixel format;
    // they are reset afterwards so that a fallback renderer made later starts from SDL's defaults.
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es_ ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es_ ? 0 : 3);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    window_ = std::make_unique<DeviceWindow>(o.headless, w, h, o.title, o.resizable, SDL_WINDOW_OPENGL, error);
    if (window_->get()) {
        context_ = SDL_GL_CreateContext(window_->get());
        if (!context_ && error)
            *error = std::string("no OpenGL") + (es_ ? " ES 3.0" : " 3.3") + " context: " + SDL_GetError();
    }
    SDL_GL_ResetAttributes();
    if (!context_) return false;
    MakeCurrent();
    // The swap interval belongs to the current context, so this has to follow MakeCurrent.
    if (!o.headless) SDL_GL_SetSwapInterval(o.vsync ? 1 : 0);
    std::string missing;
    if (!api_.Load(&SDL_GL_GetProcAddress, &missing)) {
        if (error) *error = "the OpenGL library has no " + missing;
        return false;
    }
    // Built before any GL object below, so a shader failure leaves those handles at 0, which the
    // destructor skips.
    if (!plain_.Build(api_, es_, false, error) || !lit_.Build(api_, es_, true, error)) return false;

    api_.GenVertexArrays(1, &vao_);
    api_.GenBuffers(1, &vertexBuffer_);
    api_.GenBuffers(1, &indexBuffer_);
    api_.BindVertexArray(vao_);
    api_.BindBuffer(ARRAY_BUFFER, vertexBuffer_);
    // The element buffer binding is stored in the vertex array object, so `vao_` must be bound
    // before this line. Flush then gets the index buffer back just by binding `vao_`.
    api_.BindBuffer(ELEMENT_ARRAY_BUFFER, indexBuffer_);
    textures_.Create(api_, [this](const std::string& line) { Log(line); });
    for (const Program* p : {&plain_, &lit_}) {
        // Uniform1i acts on the program in use, and the value stays with that program. Both read
        // texture unit 0 from here on, so replaying never sets it again.
        api_.UseProgram(p->id);
        api_.Uniform1i(p->texture, 0);
    }
    api_.FrontFace(CCW);
    api_.CullFace(BACK);
    // Stays on for good. Clears ignore the viewport but obey the scissor, which is how
    // ApplyViewport confines a clear to its rectangle.
    api_.Enable(SCISSOR_TEST);
    // Equal depth passes, so a surface drawn again in the same place still shows.
    api_.DepthFunc(LEQUAL);
    CheckErrors("setting up");
    return true;
}

// GL objects go first, while their context is current, and the context goes before its window:
// `window_` is a member and so outlives this body.
GlDevice::~GlDevice() {
    if (!context_) return;
    MakeCurrent();
    textures_.Destroy();
    if (vertexBuffer_) api_.DeleteBuffers(1, &vertexBuffer_);
    if (indexBuffer_) api_.DeleteBuffers(1, &indexBuffer_);
    if (vao_) api_.DeleteVertexArrays(1, &vao_);
    plain_.Destroy(api_);
    lit_.Destroy(api_);
    SDL_GL_MakeCurrent(window_->get(), nullptr);
    SDL_GL_DeleteContext(context_);
}

// Reports the first waiting error and drains the rest, so that a later check does not blame them
// on another step. At most five lines are logged over the device's life.
void GlDevice::CheckErrors(const char* where) {
    GLenum e = api_.GetError();
    if (e == NO_ERROR) return;
    while (api_.GetError() != NO_ERROR) {
    }
    // A fault that repeats every frame would flood the log; the first few say enough.
    if (errorsReported_++ < 5) Log(std::string("OpenGL error ") + std::to_string(e) + " while " + where);
}

void GlDevice::BeginFrame() {
    MakeCurrent();
    // Applied before the size is read, so the frame's viewport is taken after any switch between
    // window and full screen.
    window_->ApplyRequestedToggle();
    auto [w, h] = Size();
    SetViewport({0, 0, w, h});
    Clear({0, 0, 0, 1});
}

// Nothing reaches GL yet. `viewport_` keeps the latest rectangle so that Flush can start the next
// recording with it.
void GlDevice::SetViewport(const PixelRect& rect) {
    viewport_ = rect;
    Command c;
    c.op = Op::Viewport;
    c.rect = rect;
    commands_.push_back(c);
}

// Replayed as a clear of both colour and depth, limited to the viewport recorded before it.
void GlDevice::Clear(Color color) {
    Command c;
    c.op = Op::Clear;
    c.color = color;
    commands_.push_back(c);
}

void GlDevice::ClearDepth() {
    Command c;
    c.op = Op::ClearDepth;
    commands_.push_back(c);
}

// Expects the call's indices to be in `indices2d_` already. The reference points into `calls_` and
// holds until the next call is added or the recording is flushed.
Call& GlDevice::AddCall(Op op, const Call& call) {
    bool joinCommand = !commands_.empty() && commands_.back().op == op && op == Op::Draw2D;
    if (joinCommand) {
        // A run of 2D lists (the world's, then the UI's) in one viewport goes on as one command, and the
        // last call goes on when texture and blending stay the same.
        Call& last = calls_.back();
        if (last.texture == call.texture && last.sampler == call.sampler && last.blend == call.blend &&
            last.firstIndex + last.indexCount == call.firstIndex) {
            // Ranges must touch: a last call with first index 0 and count 6 takes in one that
            // starts at 6 with count 12 and becomes a single draw of 18. Order on screen is kept
            // because only the latest call can grow.
            last.indexCount += call.indexCount;
            return last;
        }
    } else {
        Command c;
        c.op = op;
        c.firstCall = static_cast<uint32_t>(calls_.size());
        commands_.push_back(c);
    }
    calls_.push_back(call);
    ++commands_.back().callCount;
    return calls_.back();
}

void GlDevice::Draw(const DrawList& list) {
    MakeCurrent();
    // Textures first: an upload may flush what is recorded, and this list's corners must come after.
    textureOfBatch_.clear();
    for (const DrawBatch& batch : list.batches())
        textureOfBatch_.push_back(batch.indexCount == 0 ? 0
                                  : batch.texture       ? Upload(batch.texture)
                                                        : textures_.white());
    // All of the list's corners are copied, even those of batches skipped below, so batch offsets
    // stay valid. With 100 corners already recorded and a batch whose first vertex is 8, the
    // offset is 108 and the batch's index 2 becomes 110.
    const auto base = static_cast<uint32_t>(vertices2d_.size());
    vertices2d_.insert(vertices2d_.end(), list.vertices().begin(), list.vertices().end());
    const std::vector<int>& indices = list.indices();
    for (size_t b = 0; b < list.batches().size(); ++b) {
        const DrawBatch& batch = list.batches()[b];
        // Zero marks an empty batch or an upload that gave no texture; neither is drawn.
        if (textureOfBatch_[b] == 0) continue;
        Call call;
        call.texture = textureOfBatch_[b];
        call.sampler = textures_.Sampler(batch.texture.get(), false);
        call.blend = batch.blend;
        call.firstIndex = static_cast<uint32_t>(indices2d_.size());
        call.indexCount = batch.indexCount;
        // Indices count from the batch's first vertex; here they count from the frame's first one.
        const uint32_t offset = base + batch.firstVertex;
        for (uint32_t i = 0; i < batch.indexCount; ++i)
            indices2d_.push_back(offset + static_cast<uint32_t>(indices[batch.firstIndex + i]));
        AddCall(Op::Draw2D, call);
    }
}

void GlDevice::Draw3D(const DrawList3D& list) {
    if (list.empty()) return;
    MakeCurrent();
    textureOfBatch_.clear();
    for (const Batch3D& batch : list.batches()) {
        textureOfBatch_.push_back(batch.look.texture ? Upload(batch.look.texture) : textures_.white());
        // Mipmaps are asked for only here, since 3D surfaces are seen at changing distances; 2D
        // lists use their textures without this step.
        if (batch.look.texture && textureOfBatch_.back()) textures_.MakeMips(*batch.look.texture);
    }
    // Taken after the uploads, because a flush among them empties `vertices3d_` and would make an
    // earlier count wrong. The same holds for `firstCall` below. Unlike in 2D, indices already
    // count from the list's first vertex, so `base` is all that is added.
    const auto base = static_cast<uint32_t>(vertices3d_.size());
    vertices3d_.insert(vertices3d_.end(), list.vertices().begin(), list.vertices().end());
    Command c;
    c.op = Op::Draw3D;
    c.firstCall = static_cast<uint32_t>(calls_.size());
    c.viewProjection = list.viewProjection;
    c.lighting = list.lighting;
    for (size_t b = 0; b < list.batches().size(); ++b) {
        const Batch3D& batch = list.batches()[b];
        if (textureOfBatch_[b] == 0) continue;
        Call call;
        call.texture = textureOfBatch_[b];
        call.sampler = textures_.Sampler(batch.look.texture.get(), true);
        call.opaque = !batch.look.transparent;
        call.cullBack = !batch.look.doubleSided;
        call.tint = batch.look.tint;
        call.firstIndex = static_cast<uint32_t>(indices3d_.size());
        call.indexCount = batch.indexCount;
        for (uint32_t i = 0; i < batch.indexCount; ++i)
            indices3d_.push_back(base + list.indices()[batch.firstIndex + i]);
        calls_.push_back(call);
        ++c.callCount;
    }
    commands_.push_back(c);
}

void GlDevice::SetAttributes(bool threeD) {
    // Both kinds of corner live in the one vertex buffer: 2D ones first, 3D ones after them.
    if (threeD) {
        // Moving the attribute start past the 2D corners lets 3D indices count from the first 3D
        // corner. The offset is right only while `vertices2d_` is unchanged since Flush uploaded
        // it.
        const auto start = static_cast<GLintptr>(vertices2d_.size() * sizeof(DrawVertex));
        const auto stride = static_cast<GLsizei>(sizeof(Vertex3D));
        auto at = [start](size_t offset) {
            return reinterpret_cast<const void*>(start + static_cast<GLintptr>(offset));
        };
        api_.EnableVertexAttribArray(kNormal);
        api_.VertexAttribPointer(kPosition, 3, FLOAT, FALSE_, stride, at(offsetof(Vertex3D, position)));
        api_.VertexAttribPointer(kNormal, 3, FLOAT, FALSE_, stride, at(offsetof(Vertex3D, normal)));
        api_.VertexAttribPointer(kColor, 4, UNSIGNED_BYTE, TRUE_, stride, at(offsetof(Vertex3D, color)));
        api_.VertexAttribPointer(kUv, 2, FLOAT, FALSE_, stride, at(offsetof(Vertex3D, uv)));
    } else {
        const auto stride = static_cast<GLsizei>(sizeof(DrawVertex));
        auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
        api_.DisableVertexAttribArray(kNormal);
        api_.VertexAttrib3f(kNormal, 0.0f, 0.0f, 0.0f);  // no normal: unlit
        // Two floats feed a vec3 in the shader; GL fills the missing z with 0.
        api_.VertexAttribPointer(kPosition, 2, FLOAT, FALSE_, stride, at(offsetof(DrawVertex, position)));
        api_.VertexAttribPointer(kColor, 4, UNSIGNED_BYTE, TRUE_, stride, at(offsetof(DrawVertex, color)));
        api_.VertexAttribPointer(kUv, 2, FLOAT, FALSE_, stride, at(offsetof(DrawVertex, uv)));
    }
}

void GlDevice::ApplyViewport(const PixelRect& rect, int targetHeight) {
    // GL counts rows from the bottom.
    int y = targetHeight - (rect.y + rect.height);
    // With a target 600 rows high, a rectangle at y 50 and height 100 starts at GL row 600 - 150 =
    // 450.
    api_.Viewport(rect.x, y, rect.width, rect.height);
    api_.Scissor(rect.x, y, rect.width, rect.height);
}

void GlDevice::ReplayDraw(const Command& command, const PixelRect& viewport) {
    const bool threeD = command.op == Op::Draw3D;
    SetAttributes(threeD);
    if (threeD) {
        const Lighting3D& l = command.lighting;
        // The shader takes the dot product with a unit normal as brightness, so a direction of
        // another length would scale the light.
        Vec3 d = l.direction.Normalized();
        api_.UseProgram(lit_.id);
        api_.UniformMatrix4fv(lit_.viewProjection, 1, FALSE_, &command.viewProjection.m[0][0]);
        api_.Uniform3f(lit_.lightDirection, d.x, d.y, d.z);
        api_.Uniform3f(lit_.lightColor, l.color.r, l.color.g, l.color.b);
        api_.Uniform3f(lit_.ambient, l.ambient.r, l.ambient.g, l.ambient.b);
        api_.Enable(DEPTH_TEST);
    } else {
        Mat4 toClip = PixelsToClip(viewport.width, viewport.height);
        api_.UseProgram(plain_.id);
        api_.UniformMatrix4fv(plain_.viewProjection, 1, FALSE_, &toClip.m[0][0]);
        // The y flip in PixelsToClip reverses the winding of triangles, so culling has to be off
        // here. Depth is neither tested nor written: 2D lists layer purely by drawing order.
        api_.Disable(DEPTH_TEST);
        api_.Disable(CULL_FACE);
        api_.DepthMask(FALSE_);
        api_.Enable(BLEND);
    }
    // 3D indices follow the 2D ones in the shared buffer. With six 2D indices, a 3D call whose
    // first index is 3 starts at entry 9, byte 36.
    const size_t indexBase = threeD ? indices2d_.size() : 0;
    for (uint32_t k = 0; k < command.callCount; ++k) {
        const Call& call = calls_[command.firstCall + k];
        if (threeD) {
            if (call.opaque)
                api_.Disable(BLEND);
            else
                api_.Enable(BLEND);
            // Transparent surfaces are still hidden by nearer opaque ones but write no depth, so
            // they do not block what is drawn after them.
            api_.DepthMask(call.opaque ? TRUE_ : FALSE_);
            if (call.cullBack)
                api_.Enable(CULL_FACE);
            else
                api_.Disable(CULL_FACE);
        }
        // The blend functions of SDL's renderer, so that 2D art looks as it did: "over" for alpha, and
        // colour times alpha added for the tint's second pass; the target's alpha as SDL keeps it.
        if (call.blend == DrawBlend::Add)
            api_.BlendFuncSeparate(SRC_ALPHA, ONE, ZERO, ONE);
        else
            api_.BlendFuncSeparate(SRC_ALPHA, ONE_MINUS_SRC_ALPHA, ONE, ONE_MINUS_SRC_ALPHA);
        if (threeD) api_.Uniform4f(lit_.tint, call.tint.r, call.tint.g, call.tint.b, call.tint.a);
        api_.BindTexture(TEXTURE_2D, call.texture);
        api_.BindSampler(0, call.sampler);
        const size_t first = indexBase + call.firstIndex;
        api_.DrawElements(TRIANGLES, static_cast<GLsizei>(call.indexCount), UNSIGNED_INT,
                          reinterpret_cast<const void*>(first * sizeof(uint32_t)));
        ++stats().drawCalls;
        stats().triangles += call.indexCount / 3;
    }
}

// Sends the recording and starts a fresh one. Afterwards `commands_` holds a single viewport
// command rather than being empty, so later drawing lands where the caller last pointed it.
void GlDevice::Flush() {
    if (commands_.empty()) return;
    MakeCurrent();
    const size_t bytes2d = vertices2d_.size() * sizeof(DrawVertex);
    const size_t bytes3d = vertices3d_.size() * sizeof(Vertex3D);
    // Brings back the index buffer and the attribute settings. The ARRAY_BUFFER binding is not
    // part of a vertex array object, so it is set separately.
    api_.BindVertexArray(vao_);
    api_.BindBuffer(ARRAY_BUFFER, vertexBuffer_);
    // Handing over new storage each time lets the driver keep drawing from the old one meanwhile.
    api_.BufferData(ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes2d + bytes3d), nullptr, STREAM_DRAW);
    ++stats().vertexUploads;
    if (bytes2d) api_.BufferSubData(ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes2d), vertices2d_.data());
    if (bytes3d)
        api_.BufferSubData(ARRAY_BUFFER, static_cast<GLintptr>(bytes2d), static_cast<GLsizeiptr>(bytes3d),
                           vertices3d_.data());
    const size_t index2d = indices2d_.size() * sizeof(uint32_t), index3d = indices3d_.size() * sizeof(uint32_t);
    api_.BufferData(ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(index2d + index3d), nullptr, STREAM_DRAW);
    if (index2d) api_.BufferSubData(ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(index2d), indices2d_.data());
    if (index3d)
        api_.BufferSubData(ELEMENT_ARRAY_BUFFER, static_cast<GLintptr>(index2d), static_cast<GLsizeiptr>(index3d),
                           indices3d_.data());
    api_.EnableVertexAttribArray(kPosition);
    api_.EnableVertexAttribArray(kColor);
    api_.EnableVertexAttribArray(kUv);
    api_.ActiveTexture(TEXTURE0);
    api_.BlendEquation(FUNC_ADD);

    const int targetHeight = Size().second;
    // BeginFrame and the end of a flush both put a viewport first, so the front command normally
    // supplies it. Draw2D replays need its size for their pixel matrix.
    PixelRect viewport = commands_.front().op == Op::Viewport ? commands_.front().rect : viewport_;
    for (const Command& c : commands_) {
        switch (c.op) {
            case Op::Viewport:
                viewport = c.rect;
                ApplyViewport(viewport, targetHeight);
                break;
            case Op::Clear:
                api_.ColorMask(TRUE_, TRUE_, TRUE_, TRUE_);
                // The depth mask governs clearing as well as drawing. A 2D or transparent draw
                // leaves it off, and without this line the depth buffer would keep its old
                // contents.
                api_.DepthMask(TRUE_);
                api_.ClearColor(c.color.r, c.color.g, c.color.b, c.color.a);
                api_.Clear(COLOR_BUFFER_BIT | DEPTH_BUFFER_BIT);
                break;
            case Op::ClearDepth:
                api_.DepthMask(TRUE_);
                api_.Clear(DEPTH_BUFFER_BIT);
                break;
            case Op::Draw2D:
            case Op::Draw3D: ReplayDraw(c, viewport); break;
        }
    }
    CheckErrors("drawing");
    // What comes after goes on in the viewport the recording left off in.
    commands_.clear();
    calls_.clear();
    vertices2d_.clear();
    vertices3d_.clear();
    indices2d_.clear();
    indices3d_.clear();
    ++generation_;
    SetViewport(viewport_);
}

// Flushes first so that the image holds everything recorded so far; drawing can carry on
// afterwards, since the flush has recorded the viewport again.
void GlDevice::Read(Image& out) {
    Flush();
    auto [w, h] = Size();
    out.Reshape(w, h);
    std::vector<uint8_t>& rows = readRows_;
    // Widened before multiplying, so large sizes do not overflow int. Four bytes per pixel also
    // make each row a multiple of 4, so GL's default pack alignment adds no padding.
    rows.resize(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    api_.Viewport(0, 0, w, h);
    api_.ReadPixels(0, 0, w, h, RGBA, UNSIGNED_BYTE, rows.data());
    // GL's first row is the bottom one.
    const size_t stride = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y)
        std::memcpy(out.data() + static_cast<size_t>(y) * stride, rows.data() + static_cast<size_t>(h - 1 - y) * stride,
                    stride);
    CheckErrors("reading the frame");
}

void GlDevice::EndFrame() {
    MakeCurrent();
    Flush();
    // Has to come before the swap, after which the back buffer's contents are undefined.
    KeepFrameIfAsked();
    if (!IsHeadless()) SDL_GL_SwapWindow(window_->get());
    commands_.clear();  // the viewport the flush left for the next frame: BeginFrame sets its own
    // Recorded calls hold bare GL texture names, so unused textures are dropped only once the
    // flush has replayed those calls.
    textures_.DropUnused();
    FinishStats();
}

}  // namespace

std::unique_ptr<RenderDevice> CreateGlDevice(const DeviceOptions& options, bool es, std::string* error) {
    auto device = std::make_unique<GlDevice>(options, es);
    // On failure the half-opened device is destroyed here, and its destructor releases whatever
    // Open had reached.
    if (!device->Open(error)) return nullptr;
    return device;
}

}  // namespace ms
