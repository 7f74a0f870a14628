#pragma once
// A static register of the characters of one kind, for lookups by position. It holds references, which
// read empty once their entity is gone, so it never hands out a character that was unloaded or destroyed
// without dying; empty entries are dropped when the next character joins.

#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace ms::characters {

template <typename T>
class LiveRegister {
public:
    /// Every character that joined, in joining order (entries of gone ones read empty).
    const std::vector<Ref<T>>& entries() const { return entries_; }

    void Join(T& character) {
        std::erase_if(entries_, [](const Ref<T>& r) { return !r; });
        entries_.emplace_back(&character);
    }

    /// The living character nearest to `position` within `maxRange` (inclusive), or nullptr; ties go to the
    /// one that joined first. Dead ones and those being destroyed are passed over.
    T* Closest(Vec3 position, float maxRange) const {
        T* closest = nullptr;
        float closestDistance = 0.0f;
        for (const Ref<T>& ref : entries_) {
            T* character = ref.Get();
            if (!character || character->entity().IsDestroyRequested() || character->IsDead()) continue;
            const float d = Distance(character->GetPosition(), position);
            if (d > maxRange) continue;
            if (!closest || d < closestDistance) {
                closest = character;
                closestDistance = d;
            }
        }
        return closest;
    }

    /// How many entries still name a character.
    int LiveCount() const {
        int count = 0;
        for (const Ref<T>& r : entries_) count += r ? 1 : 0;
        return count;
    }

private:
    std::vector<Ref<T>> entries_;
};

}  // namespace ms::characters
