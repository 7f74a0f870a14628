#pragma once
// Private to the 3D physics bridge: the Bullet world and the slots behind collider handles. Only
// PhysicsWorld3D.cpp and PhysicsQueries3D.cpp include this.

#include <btBulletCollisionCommon.h>
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <vector>

#include "platform/physics3d/PhysicsWorld3D.h"
#include "platform/physics3d/RayGrid.h"

namespace ms::physics3d_detail {

inline btVector3 ToBt(Vec3 v) { return {v.x, v.y, v.z}; }
inline Vec3 FromBt(const btVector3& v) { return {v.x(), v.y(), v.z()}; }
inline btQuaternion ToBt(const Quat& q) { return {q.x, q.y, q.z, q.w}; }
inline Quat FromBt(const btQuaternion& q) { return {q.x(), q.y(), q.z(), q.w()}; }

struct Slot {
    std::uint32_t generation = 1;
    bool live = false;
    bool enabled = true;
    ColliderKind3D kind = ColliderKind3D::Static;
    int layer = 0;
    float mass = 1.0f;
    std::uint64_t userData = 0;
    Shape3D shape;
    std::unique_ptr<btTriangleMesh> triangles;  // a mesh shape's data, which its Bullet shape points into
    std::unique_ptr<btCollisionShape> btShape;
    std::unique_ptr<btRigidBody> body;
};

/// Bullet's capsule is given by its radius and the length between the centres of its caps.
std::unique_ptr<btCapsuleShape> MakeCapsule(const CapsuleShape3D& capsule);

}  // namespace ms::physics3d_detail

namespace ms {

struct PhysicsWorld3D::Impl {
    btDefaultCollisionConfiguration configuration;
    btCollisionDispatcher dispatcher{&configuration};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &configuration};
    std::vector<physics3d_detail::Slot> slots;
    std::vector<std::uint32_t> freeSlots;
    LayerCollisionMatrix matrix;
    size_t live = 0;
    // Ray casts walk a grid of the static colliders and test the moving ones one by one; both are made
    // again at the first query after a static collider came, went, moved or changed shape.
    RayGrid staticGrid;
    std::vector<std::uint32_t> movers;
    bool queryDataDirty = true;
    void RefreshQueryData();

    /// The slot of a live handle, else nullptr.
    physics3d_detail::Slot* Find(ColliderId3D id);
    const physics3d_detail::Slot* Find(ColliderId3D id) const;
    /// The slot a Bullet object belongs to (its user index), else nullptr.
    const physics3d_detail::Slot* SlotOf(const btCollisionObject* object, ColliderId3D* id = nullptr) const;
    void AddToWorld(physics3d_detail::Slot& slot);
    void RemoveFromWorld(physics3d_detail::Slot& slot);
};

}  // namespace ms
