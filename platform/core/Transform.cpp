/*
 * Stores local values and works out world values by climbing the parent links. The local setters
 * bump version_, and World() compares that counter and the parent's serial with its cache to
 * decide whether the stored matrix still holds. World-space setters convert into the parent's
 * space and go through the local setters, so they invalidate the cache too. Rotation and scale are
 * not cached and are multiplied up the chain on each call. Reordering and reparenting both edit
 * the list that SiblingList() picks.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace ms {

void Transform::SetLocalEulerAngles(Vec3 degrees) {
    localEuler_ = degrees;
    localRotation_ = Quat::FromEuler(degrees);
    ++version_;
}

void Transform::SetLocalRotation(const Quat& q) {
    localRotation_ = q;
    // Keeps the angles in step with the quaternion; after this call they are one equivalent set,
    // not necessarily the angles someone set earlier.
    localEuler_ = q.ToEuler();
    ++version_;
}

namespace {
// Shared by all transforms, so a new parent's serial can't match the old one's by chance. Starts
// at 1 because 0 means not computed, or no parent.
std::uint64_t nextWorldSerial = 1;
}  // namespace

const Mat4& Transform::World() const {
    // Must run before the parent's serial is read, since this call refreshes the parent and so on
    // up to the root. If the root is recomputed with serial 7, a child that remembered 3 sees the
    // difference and recomputes as well.
    const Mat4* parentWorld = parent_ ? &parent_->World() : nullptr;
    const std::uint64_t parentSerial = parent_ ? parent_->world_.serial : 0;
    if (world_.serial != 0 && world_.version == version_ && world_.parent == parent_ &&
        world_.parentSerial == parentSerial)
        return world_.matrix;
    Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
    world_.matrix = parentWorld ? *parentWorld * local : local;
    world_.serial = nextWorldSerial++;
    world_.version = version_;
    world_.parent = parent_;
    world_.parentSerial = parentSerial;
    return world_.matrix;
}

Mat4 Transform::LocalToWorld() const { return World(); }

Vec3 Transform::position() const { return parent_ ? parent_->World().MultiplyPoint(localPosition_) : localPosition_; }

void Transform::SetPosition(Vec3 world) {
    SetLocalPosition(parent_ ? parent_->World().InverseAffine().MultiplyPoint(world) : world);
}

Quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

void Transform::SetRotation(const Quat& world) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * world : world);
}

Vec3 Transform::lossyScale() const { return parent_ ? Scale(parent_->lossyScale(), localScale_) : localScale_; }

Transform* Transform::root() {
    Transform* t = this;
    while (t->parent_) t = t->parent_;
    return t;
}

std::vector<Transform*>& Transform::SiblingList() { return parent_ ? parent_->children_ : entity().scene().rootList(); }

void Transform::SetParent(Transform* newParent, bool keepWorld) {
    if (newParent == parent_) return;
    // Precondition: newParent is neither this transform nor one below it. A cycle would keep
    // World() and root() climbing forever.
    for (Transform* p = newParent; p; p = p->parent_)
        assert(p != this && "SetParent: a transform cannot become its own descendant");
    // Taken before relinking, because these getters read parent_.
    Vec3 worldPos = position();
    Quat worldRot = rotation();
    Vec3 worldScale = lossyScale();

    // SiblingList() follows parent_, so this removes from the old list and the push after the
    // assignment adds to the new one.
    std::erase(SiblingList(), this);
    parent_ = newParent;
    SiblingList().push_back(this);

    if (keepWorld) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
        // Dividing by the parent's scale undoes it: world 6 under a parent of 2 becomes local 3. A
        // zero parent scale can't be undone, so the world value is used as it is.
        auto safe = [](float w, float p) { return p != 0.0f ? w / p : w; };
        SetLocalScale({safe(worldScale.x, ps.x), safe(worldScale.y, ps.y), safe(worldScale.z, ps.z)});
    }
    ++version_;
    entity().RefreshActiveInHierarchy();
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* t = this;
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view name = path.substr(0, slash);
        const Transform* next = nullptr;
        // The first child with the name wins and there is no backtracking, so a later sibling of
        // the same name is not searched.
        for (Transform* child : t->children_)
            if (child->entity().name == name) {
                next = child;
                break;
            }
        if (!next) return nullptr;
        t = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return t == this ? nullptr : const_cast<Transform*>(t);
}

// A transform counts as a child of itself, as the walk starts at this.
bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == &ancestor) return true;
    return false;
}

int Transform::GetSiblingIndex() const {
    auto& list = const_cast<Transform*>(this)->SiblingList();
    return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
}

void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    std::erase(list, this);
    // Clamped after the removal, when the list is one shorter: of 3 siblings, index 10 becomes 2,
    // which is the last place.
    index = std::clamp(index, 0, static_cast<int>(list.size()));
    list.insert(list.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    auto& list = SiblingList();
    std::erase(list, this);
    list.push_back(this);
}

void Transform::LookAt(Vec3 worldPoint) {
    Vec3 d = worldPoint - position();
    float flat = std::sqrt(d.x * d.x + d.z * d.z);
    if (flat < 1e-6f && std::abs(d.y) < 1e-6f) return;
    // Yaw about y from +z towards +x, then a pitch about x that is positive looking down.
    float yaw = std::atan2(d.x, d.z) * kRadToDeg;
    // For a point at (0, -1, 1) from here, flat is 1 and atan2 gives -45, so the pitch is 45.
    float pitch = -std::atan2(d.y, flat) * kRadToDeg;
    SetRotation(Quat::FromEuler({pitch, yaw, 0.0f}));
}

}  // namespace ms
