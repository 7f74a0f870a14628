#pragma once
// Position, rotation (Euler angles in degrees) and scale of an entity relative to its parent, and the
// ordered list of its children. World values are derived from the parent chain; the world matrix is kept
// until this transform or one above it changes (a walker's probe asks for its parent's matrix every frame).

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace ms {

class Transform final : public Component {
public:
    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        ++version_;
    }
    /// Local Euler angles in degrees, exactly as last set.
    Vec3 localEulerAngles() const { return localEuler_; }
    void SetLocalEulerAngles(Vec3 degrees);
    Quat localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quat& q);
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        ++version_;
    }

    Vec3 position() const;
    void SetPosition(Vec3 world);
    Quat rotation() const;
    void SetRotation(const Quat& world);
    /// World Euler angles in degrees, each in [0, 360).
    Vec3 eulerAngles() const { return rotation().ToEuler(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::FromEuler(degrees)); }
    /// World scale as the product of the local scales up the chain (exact without rotated parents).
    Vec3 lossyScale() const;

    Vec3 right() const { return rotation().Rotate({1, 0, 0}); }
    Vec3 up() const { return rotation().Rotate({0, 1, 0}); }
    Vec3 forward() const { return rotation().Rotate({0, 0, 1}); }
    void Translate(Vec3 worldDelta) { SetPosition(position() + worldDelta); }
    /// Turns by Euler angles in degrees about the transform's own axes (a yaw of the character: (0, y, 0)).
    void Rotate(Vec3 degrees) { SetLocalRotation(localRotation() * Quat::FromEuler(degrees)); }
    /// Turns so that the forward axis (+z) points at a world point, keeping the up axis as upright as it
    /// can (no roll); nothing happens when the point is where the transform is.
    void LookAt(Vec3 worldPoint);

    Mat4 LocalToWorld() const;
    Vec3 TransformPoint(Vec3 local) const { return LocalToWorld().MultiplyPoint(local); }
    Vec3 InverseTransformPoint(Vec3 world) const { return LocalToWorld().InverseAffine().MultiplyPoint(world); }
    Vec3 TransformDirection(Vec3 local) const { return rotation().Rotate(local); }

    Transform* parent() const { return parent_; }
    /// Moves this transform under `parent` (nullptr: to the scene's root), last among its siblings.
    /// With keepWorld the world position, rotation and scale stay as they were.
    void SetParent(Transform* parent, bool keepWorld = true);
    /// Leaves the parent, keeping the world position.
    void DetachFromParent() { SetParent(nullptr, true); }
    Transform* root();

    int childCount() const { return static_cast<int>(children_.size()); }
    Transform& GetChild(int index) const { return *children_.at(static_cast<size_t>(index)); }
    const std::vector<Transform*>& children() const { return children_; }
    /// A child by name, or a path of names separated by '/'; nullptr when there is none.
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }

    /// Counts every change of the local values, so bridges can tell when a transform was moved by code.
    unsigned version() const { return version_; }

private:
    friend class Entity;
    friend class Scene;
    std::vector<Transform*>& SiblingList();
    /// The world matrix, recomputed only when the local values, the parent or the parent's matrix changed.
    const Mat4& World() const;

    Vec3 localPosition_{};
    Vec3 localEuler_{};
    Quat localRotation_{};
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    unsigned version_ = 0;
    struct WorldCache {
        Mat4 matrix;
        std::uint64_t serial = 0;  ///< 0: not computed; else unique for each computation in the process
        unsigned version = 0;
        const Transform* parent = nullptr;
        std::uint64_t parentSerial = 0;
    };
    mutable WorldCache world_;
};

}  // namespace ms
