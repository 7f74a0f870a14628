#pragma once
// One visitor for every use of a component's fields: reading scene data, writing the state dump,
// cloning entities and the inspector. A component lists its fields once in Fields(FieldVisitor&):
//
//     void Fields(FieldVisitor& v) override { v.Field("speed", speed); v.Field("target", target); }

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ms {

class AssetCache;
class Entity;
class Object;

/// A path to a loaded asset (a file under assets/ or the name of a generated asset) and the asset.
template <class T>
struct Asset {
    std::string path;
    std::shared_ptr<T> ptr;

    T* get() const { return ptr.get(); }
    T* operator->() const { return ptr.get(); }
    T& operator*() const { return *ptr; }
    explicit operator bool() const { return ptr != nullptr; }
};

/// The type-erased view of one Ref field that visitors work on.
struct RefSlot {
    const std::type_info& type;
    Object* current;
    /// Stores `target` when it has the field's type; returns false otherwise.
    bool (*assign)(void* ref, Object* target);
    /// Finds the field's type on an entity: the entity itself, or its first component of that type.
    Object* (*pick)(Entity& entity);
    void* ref;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    /// True when the visitor writes values into the fields (scene data, clones).
    virtual bool IsReading() const = 0;

    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, double& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Vec2& value) = 0;
    virtual void Field(std::string_view name, Vec3& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;
    virtual void Field(std::string_view name, RefSlot slot) = 0;

    template <class E>
    requires std::is_enum_v<E>
    void Field(std::string_view name, E& value) {
        int v = static_cast<int>(value);
        Field(name, v);
        value = static_cast<E>(v);
    }
    template <class T>
    void Field(std::string_view name, Ref<T>& ref) {
        Field(name, RefSlot{typeid(T), ref.Get(), &AssignRef<T>, &PickRef<T>, &ref});
    }
    template <class T>
    void Field(std::string_view name, Asset<T>& asset) {
        std::string path = asset.path;
        Field(name, path);
        if (IsReading() && (path != asset.path || !asset.ptr)) {
            asset.path = path;
            asset.ptr = path.empty() ? nullptr : std::static_pointer_cast<T>(ResolveAsset(typeid(T), path));
        }
    }
    /// A nested record with its own Fields(FieldVisitor&) member, stored as an object.
    template <class T>
    requires requires(T& t, FieldVisitor& v) { t.Fields(v); }
    void Field(std::string_view name, T& record) {
        if (BeginObject(name)) {
            record.Fields(*this);
            EndObject();
        }
    }
    template <class T>
    void Field(std::string_view name, std::vector<T>& list) {
        size_t count = list.size();
        if (!BeginList(name, count)) return;
        if (IsReading()) list.resize(count);
        for (size_t i = 0; i < list.size(); ++i) Field(std::string_view{}, list[i]);
        EndList();
    }

    /// Lists and records: Begin returns false when the data holds nothing under that name.
    /// Inside a list, fields are visited with an empty name, one per element.
    virtual bool BeginList(std::string_view name, size_t& count) = 0;
    virtual void EndList() = 0;
    virtual bool BeginObject(std::string_view name) = 0;
    virtual void EndObject() = 0;

protected:
    /// Looks an asset up for reading visitors; nullptr (reported) when it cannot be found.
    virtual std::shared_ptr<void> ResolveAsset(const std::type_info&, const std::string&) { return nullptr; }

private:
    template <class T>
    static bool AssignRef(void* ref, Object* target) {
        auto& r = *static_cast<Ref<T>*>(ref);
        if (!target) {
            r = Ref<T>{};
            return true;
        }
        T* typed = dynamic_cast<T*>(target);
        if (!typed) return false;
        r = Ref<T>{typed};
        return true;
    }
    template <class T>
    static Object* PickRef(Entity& entity);
};

}  // namespace ms

#include "platform/core/Entity.h"

namespace ms {
template <class T>
Object* FieldVisitor::PickRef(Entity& entity) {
    if constexpr (std::is_same_v<T, Entity>) {
        return &entity;
    } else if constexpr (std::is_same_v<T, Transform>) {
        return &entity.transform();
    } else if constexpr (std::is_base_of_v<Component, T>) {
        return entity.GetComponent<T>();
    } else {
        return dynamic_cast<T*>(static_cast<Object*>(&entity));
    }
}
}  // namespace ms
