/*
 * Answers name lookups through maps from a name to its position in the matching vector. The Find
 * functions report a miss as -1 or nullptr; Part, Animation and Type build on them and throw
 * instead. A name is found only if it was there when Index last ran.
 */
#include "platform/bodyparts/UnitLibrary.h"

namespace ms {

namespace {
// The maps' transparent comparator lets a string_view be searched for without building a string
// first.
int Lookup(const std::map<std::string, int, std::less<>>& index, std::string_view key) {
    auto it = index.find(key);
    return it == index.end() ? -1 : it->second;
}
}  // namespace

// Starts from empty maps, so it can run again after more data is added, as the loader does between
// its stages. When a name occurs twice, emplace keeps the first entry. The maps hold positions, so
// reordering or removing vector entries calls for another run.
void UnitLibrary::Index() {
    rectIndex_.clear();
    partIndex_.clear();
    animationIndex_.clear();
    typeIndex_.clear();
    for (size_t i = 0; i < rects.size(); ++i) rectIndex_.emplace(rects[i].name, static_cast<int>(i));
    for (size_t i = 0; i < parts.size(); ++i) partIndex_.emplace(parts[i], static_cast<int>(i));
    for (size_t i = 0; i < animations.size(); ++i) animationIndex_.emplace(animations[i]->name, static_cast<int>(i));
    for (size_t i = 0; i < types.size(); ++i) typeIndex_.emplace(types[i]->name, static_cast<int>(i));
}

int UnitLibrary::FindRect(std::string_view rectName) const { return Lookup(rectIndex_, rectName); }

int UnitLibrary::FindPart(std::string_view partName) const { return Lookup(partIndex_, partName); }

const SingleAnimation* UnitLibrary::FindAnimation(std::string_view animationName) const {
    int i = Lookup(animationIndex_, animationName);
    return i < 0 ? nullptr : animations[static_cast<size_t>(i)].get();
}

const AnimationType* UnitLibrary::FindType(std::string_view typeName) const {
    int i = Lookup(typeIndex_, typeName);
    return i < 0 ? nullptr : types[static_cast<size_t>(i)].get();
}

int UnitLibrary::Part(std::string_view partName) const {
    int i = FindPart(partName);
    if (i < 0) throw MissingAnimation("no body part \"" + std::string(partName) + "\" in " + name);
    return i;
}

const SingleAnimation& UnitLibrary::Animation(std::string_view animationName) const {
    const SingleAnimation* a = FindAnimation(animationName);
    if (!a) throw MissingAnimation("no animation \"" + std::string(animationName) + "\" in " + name);
    return *a;
}

const AnimationType& UnitLibrary::Type(std::string_view typeName) const {
    const AnimationType* t = FindType(typeName);
    if (!t) throw MissingAnimation("no animation type \"" + std::string(typeName) + "\" in " + name);
    return *t;
}

}  // namespace ms
