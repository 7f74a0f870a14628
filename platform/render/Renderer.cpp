/*
 * Holds what all renderers share: the material, the saved fields, the registration with the render
 * system, and Emit, which turns world-space triangles into pixel triangles in the flat draw list.
 * Emit moves vertices into camera space, cuts triangles at the near plane in perspective views,
 * then projects and adds them, with a second pass for tinted textures. The material is either
 * shared or this renderer's own copy, and ownsCopy_ tells which.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/render/RenderSystem.h"

namespace ms {
namespace {

// A vertex before projection; cutting has to happen in camera space, where positions can still be
// mixed linearly.
struct CamVertex {
    Vec3 cam;
    Color color;
    Vec2 uv;
};

CamVertex Mix(const CamVertex& a, const CamVertex& b, float t) {
    return {Lerp(a.cam, b.cam, t), Lerp(a.color, b.color, t), Lerp(a.uv, b.uv, t)};
}

const Material& PlainMaterial() {
    static const Material plain;
    return plain;
}

}  // namespace

// Clearing ownsCopy_ makes the next call of material() clone again, so the shared one stays
// untouched. Null is allowed and draws with the plain material.
void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_.ptr = std::move(material);
    material_.path = material_.ptr ? material_.ptr->name : std::string{};
    ownsCopy_ = false;
}

// The first call swaps the shared material for a clone, so changes reach this renderer only; later
// calls return the same clone. Code that only reads should use ActiveMaterial, which makes no
// copy.
Material& Renderer::material() {
    if (!ownsCopy_) {
        material_.ptr = material_.ptr ? material_.ptr->Clone() : std::make_shared<Material>();
        ownsCopy_ = true;
    }
    return *material_.ptr;
}

const Material& Renderer::ActiveMaterial() const { return material_.ptr ? *material_.ptr : PlainMaterial(); }

void Renderer::Fields(FieldVisitor& v) {
    v.Field("sortingLayer", sortingLayer);
    v.Field("sortingOrder", sortingOrder);
    std::string before = material_.path;
    v.Field("material", material_);
    // A new path means another, shared material has been read in. With the same path the flag
    // stays as it was.
    if (v.IsReading() && material_.path != before) ownsCopy_ = false;
    if (!v.IsReading()) {
        // Visibility is offered for writing only, through a copy, as Render works it out anew each
        // frame.
        bool visible = visible_;
        v.Field("isVisible", visible);
    }
}

void Renderer::OnCreate() { creationIndex_ = system_.Register(*this); }

void Renderer::OnDestroy() { system_.Unregister(*this); }

void Renderer::Emit(DrawContext& context, std::span<const Vec3> world, std::span<const Vec2> uvs,
                    std::span<const Color> colors, Color color, std::span<const uint32_t> indices,
                    const std::shared_ptr<Texture>& texture, UvRegion region) {
    const CameraView& view = context.view;
    const Material& m = ActiveMaterial();
    Color base = color * m.color();
    Color tint = m.tint();
    float tintAmount = Clamp01(tint.a);
    Vec2 scale = m.mainTextureScale, offset = m.mainTextureOffset;

    // The buffers keep their storage between calls, so Emit must not be entered again on the same
    // thread while it runs.
    thread_local std::vector<CamVertex> cam;
    thread_local std::vector<uint32_t> idx;
    thread_local std::vector<DrawVertex> out;
    cam.clear();
    idx.clear();
    out.clear();
    for (size_t i = 0; i < world.size(); ++i) {
        // Colours and uvs count only when there is one per vertex; otherwise white and (0, 0) are
        // used.
        Color c = (colors.size() == world.size() ? colors[i] : Color::White()) * base;
        if (!texture && tintAmount > 0.0f) {
            // Without a texture the tint is mixed in right here; textured triangles get a second pass.
            Color mixed = Lerp(c, tint, tintAmount);
            c = {mixed.r, mixed.g, mixed.b, c.a};
        }
        Vec2 uv = uvs.size() == world.size() ? uvs[i] : Vec2{};
        cam.push_back({view.ToCamera(world[i]), c, {uv.x * scale.x + offset.x, uv.y * scale.y + offset.y}});
    }
    bool clip = false;
    if (!view.orthographic)
        clip = std::any_of(cam.begin(), cam.end(), [&](const CamVertex& v) { return v.cam.z < view.nearClip; });
    if (!clip) {
        idx.assign(indices.begin(), indices.end());
    } else {
        // Perspective triangles that reach behind the near plane are cut at it; projecting points behind
        // the camera would fold them across the screen.
        size_t original = cam.size();
        // Taken before cut vertices are appended to cam, so the check below compares against the
        // caller's vertices only.
        std::vector<CamVertex> poly, next;
        for (size_t t = 0; t + 2 < indices.size(); t += 3) {
            uint32_t a = indices[t], b = indices[t + 1], c = indices[t + 2];
            if (a >= original || b >= original || c >= original) continue;
            if (cam[a].cam.z >= view.nearClip && cam[b].cam.z >= view.nearClip && cam[c].cam.z >= view.nearClip) {
                idx.insert(idx.end(), {a, b, c});
                continue;
            }
            // Copied out, because appending to cam may move its storage.
            poly = {cam[a], cam[b], cam[c]};
            next.clear();
            // Walks the edges, keeping corners in front and adding a point where an edge crosses
            // the plane. With the near plane at 1 and corners at z 3, 3 and 0, the edge from 3 to
            // 0 has sp 2 and sq -1, so t is 2/3 and the new z is 1. That triangle becomes four
            // points.
            for (size_t i = 0; i < poly.size(); ++i) {
                const CamVertex& p = poly[i];
                const CamVertex& q = poly[(i + 1) % poly.size()];
                float sp = p.cam.z - view.nearClip, sq = q.cam.z - view.nearClip;
                if (sp >= 0.0f) next.push_back(p);
                if ((sp >= 0.0f) != (sq >= 0.0f)) next.push_back(Mix(p, q, sp / (sp - sq)));
            }
            if (next.size() < 3) continue;
            auto first = static_cast<uint32_t>(cam.size());
            cam.insert(cam.end(), next.begin(), next.end());
            // Fans out from the first point: four points give (0, 1, 2) and (0, 2, 3), counted
            // from first.
            for (uint32_t k = 1; k + 1 < next.size(); ++k) idx.insert(idx.end(), {first, first + k, first + k + 1});
        }
    }
    float keep = texture ? 1.0f - tintAmount : 1.0f;
    // Vertices behind the near plane are converted too, though no index uses them after cutting;
    // out must line up with cam for the indices to hold.
    for (const CamVertex& v : cam) {
        Color c = v.color;
        c = {c.r * keep, c.g * keep, c.b * keep, c.a};
        out.push_back({view.ToPixels(v.cam), Rgba8::From(c), v.uv});
    }
    context.list.AddTriangles(texture, out, idx, region);
    if (texture && tintAmount > 0.0f) {
        // Second pass: the tint colour added where the texture is opaque, in proportion to the tint's alpha.
        // Together with the first pass (dimmed by 1 - alpha) that mixes texel and tint by the alpha.
        for (size_t i = 0; i < out.size(); ++i)
            out[i].color = Rgba8::From(Color{tint.r, tint.g, tint.b, cam[i].color.a * tintAmount});
        context.list.AddTriangles(context.system.Silhouette(texture), out, idx, region, DrawBlend::Add);
    }
}

}  // namespace ms
