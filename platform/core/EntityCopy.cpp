/*
 * Copies an entity tree in memory. WriteTree walks the original and fills three flat vectors:
 * entity parts that name a run of component parts, component parts that name a run of the tape,
 * and the tape with the field values. CopyEntityDirect gives up before creating anything if the
 * writer met a number it may not carry over. Otherwise it makes the entities in the order written,
 * has one TapeReader fill each new component, and resolves the collected references once the whole
 * tree stands.
 */
#include "platform/core/EntityCopy.h"

// One pass writes every component's fields onto a tape (values in the order visited, nested lists and
// records as ranges); a second pass builds the copy and reads each component's fields back from its
// part of the tape by name, as the scene-data reader does. References are deferred to the end and resolved
// by path, so they land where a copy through scene data would put them.

#include <cmath>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/FieldError.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/ReferencePath.h"

namespace ms {
namespace {

constexpr double kLargestNumber = 1e9;  // what the scene-data reader takes

// One value on the tape. The kind decides which union member may be read; String and Ref use text
// instead. The contents of a List or Object follow its own record directly, up to end, so nesting
// needs no pointers.
struct Record {
    enum class Kind : unsigned char { Bool, Int, Float, Double, String, Vec2, Vec3, Color, Ref, List, Object };
    Kind kind;
    std::string name;
    union {
        bool b;
        int i;
        float f;
        double d;
        Vec2 v2;
        Vec3 v3;
        Color color;
        size_t count;
    };
    std::string text;  ///< strings, and the reference path of references ("" for none)
    size_t end = 0;    ///< lists and records: one past their last element
    Record(Kind k, std::string_view n) : kind(k), name(n), d(0.0) {}
};

struct ComponentPart {
    std::string_view type;
    bool enabled;
    size_t begin, end;  ///< its range of the tape
};

// Components of one entity lie next to each other in the shared vector: a root with two components
// followed by a child with one gives the parts (0, 2) and (2, 1).
struct EntityPart {
    const Entity* original;
    size_t firstComponent, componentCount;
};

class TapeWriter final : public FieldVisitor {
public:
    TapeWriter(std::vector<Record>& tape, const Entity& root, const TypeRegistry& types)
        : tape_(tape), root_(root), types_(types) {}
    // Once false it stays false; writing still goes on, and the caller looks at it after the whole
    // walk.
    bool faithful = true;

    bool IsReading() const override { return false; }
    void Field(std::string_view name, bool& v) override { Put(Record::Kind::Bool, name).b = v; }
    void Field(std::string_view name, int& v) override { Put(Record::Kind::Int, name).i = v; }
    void Field(std::string_view name, float& v) override {
        Check(v);
        Put(Record::Kind::Float, name).f = v;
    }
    void Field(std::string_view name, double& v) override {
        Check(v);
        Put(Record::Kind::Double, name).d = v;
    }
    void Field(std::string_view name, std::string& v) override { Put(Record::Kind::String, name).text = v; }
    void Field(std::string_view name, Vec2& v) override {
        Check(v.x), Check(v.y);
        Put(Record::Kind::Vec2, name).v2 = v;
    }
    void Field(std::string_view name, Vec3& v) override {
        Check(v.x), Check(v.y), Check(v.z);
        Put(Record::Kind::Vec3, name).v3 = v;
    }
    void Field(std::string_view name, Color& v) override {
        Check(v.r), Check(v.g), Check(v.b), Check(v.a);
        Put(Record::Kind::Color, name).color = v;
    }
    void Field(std::string_view name, RefSlot slot) override {
        // The path is taken relative to the original's root, so that resolving it from the copy's
        // root leads to the copied counterpart and not back into the original.
        Put(Record::Kind::Ref, name).text = slot.current ? ReferencePathOf(*slot.current, &root_, types_) : "";
    }
    bool BeginList(std::string_view name, size_t& count) override {
        // Taken before Put, this is the index of the List record itself, which Close needs to fill
        // in its end. A pointer would not do, because the tape may reallocate as elements are
        // added.
        open_.push_back(tape_.size());
        Put(Record::Kind::List, name).count = count;
        return true;
    }
    void EndList() override { Close(); }
    bool BeginObject(std::string_view name) override {
        open_.push_back(tape_.size());
        Put(Record::Kind::Object, name);
        return true;
    }
    void EndObject() override { Close(); }

private:
    // The returned reference holds only until the next Put, which may move the records.
    Record& Put(Record::Kind kind, std::string_view name) { return tape_.emplace_back(kind, name); }
    void Check(double v) {
        // The limit itself passes, while -2e9 does not. NaN needs the isfinite test, since
        // comparing it with the limit gives false.
        if (!std::isfinite(v) || std::fabs(v) > kLargestNumber) faithful = false;
    }
    void Close() {
        // The innermost open list or record ends where the tape ends now. A list at index 3 with
        // three ints at 4 to 6 gets end 7; an empty one at index 3 gets end 4.
        tape_[open_.back()].end = tape_.size();
        open_.pop_back();
    }

    std::vector<Record>& tape_;
    const Entity& root_;
    const TypeRegistry& types_;
    std::vector<size_t> open_;
};

// A reference waiting until all copied entities and components exist. The place in `where` is
// stored as text because the reader's scopes are gone by the time a problem is reported.
struct PendingRef {
    RefSlot slot;
    std::string path;
    std::string where;
};

// Plays the tape back into components. scopes_ is a stack with one entry for the component and one
// for each list or record open within it; look-ups go to the top entry.
class TapeReader final : public FieldVisitor {
public:
    TapeReader(const std::vector<Record>& tape, std::vector<PendingRef>& refs, Engine& engine,
               const std::string& source)
        : tape_(tape), refs_(refs), engine_(engine), source_(source) {}

    /// Reads one component's part of the tape; `where` names it in messages ("Enemy/Probe#Ticker").
    void Read(Component& component, size_t begin, size_t end, std::string where) {
        // Replaces the whole stack, so no position from the component read before carries over.
        scopes_.assign(1, Scope{begin, end, begin, false, 0, std::move(where)});
        component.Fields(*this);
    }

    bool IsReading() const override { return true; }
    void Field(std::string_view name, bool& v) override { Copy(name, Record::Kind::Bool, &Record::b, v); }
    void Field(std::string_view name, int& v) override { Copy(name, Record::Kind::Int, &Record::i, v); }
    void Field(std::string_view name, float& v) override { Copy(name, Record::Kind::Float, &Record::f, v); }
    void Field(std::string_view name, double& v) override { Copy(name, Record::Kind::Double, &Record::d, v); }
    void Field(std::string_view name, std::string& v) override { Copy(name, Record::Kind::String, &Record::text, v); }
    void Field(std::string_view name, Vec2& v) override { Copy(name, Record::Kind::Vec2, &Record::v2, v); }
    void Field(std::string_view name, Vec3& v) override { Copy(name, Record::Kind::Vec3, &Record::v3, v); }
    void Field(std::string_view name, Color& v) override { Copy(name, Record::Kind::Color, &Record::color, v); }
    void Field(std::string_view name, RefSlot slot) override {
        const Record* r = Take(name, Record::Kind::Ref);
        if (!r) return;
        if (r->text.empty()) {
            // A reference that was null in the original needs no look-up, and clearing it now also
            // removes a default that the new component may have set.
            slot.assign(slot.ref, nullptr);
            return;
        }
        refs_.push_back({slot, r->text, Where(name)});
    }
    bool BeginList(std::string_view name, size_t& count) override {
        // Find has already moved the enclosing cursor past the whole list, so EndList only has to
        // pop. When this returns false no scope was pushed, and EndList must not follow.
        const size_t at = Find(name, Record::Kind::List);
        if (at == kNone) return false;
        count = tape_[at].count;
        // Where(name) is evaluated before the push and so builds on the enclosing scope's path.
        scopes_.push_back(Scope{at + 1, tape_[at].end, at + 1, true, 0, Where(name)});
        return true;
    }
    void EndList() override { scopes_.pop_back(); }
    bool BeginObject(std::string_view name) override {
        const size_t at = Find(name, Record::Kind::Object);
        if (at == kNone) return false;
        scopes_.push_back(Scope{at + 1, tape_[at].end, at + 1, false, 0, Where(name)});
        return true;
    }
    void EndObject() override { scopes_.pop_back(); }

protected:
    std::shared_ptr<void> ResolveAsset(const std::type_info& type, const std::string& path) override {
        auto asset = engine_.assets().Get(type, path);
        // A failed load is logged and the null pointer is still returned. The message names the
        // enclosing component, list or record, as the field's name is not passed in.
        if (!asset)
            engine_.log().Write(
                FieldProblem(source_, scopes_.back().where, "the asset \"" + path + "\" cannot be loaded"));
        return asset;
    }

private:
    static constexpr size_t kNone = static_cast<size_t>(-1);
    // One open level of the tape. [begin, end) covers its direct elements and whatever is nested
    // in them; cursor stays on a direct element or at end.
    struct Scope {
        size_t begin, end, cursor;
        bool list;
        size_t index;  ///< lists: elements handed out so far
        std::string where;
    };

    size_t Next(size_t i) const {
        // Jumps over nested contents, so that a search by name cannot stop at a field of the same
        // name inside a nested record.
        return tape_[i].kind == Record::Kind::List || tape_[i].kind == Record::Kind::Object ? tape_[i].end : i + 1;
    }

    /// The record of that name (lists: the next element) in the scope, or kNone. Fields come back in the
    /// order they went out, so the search starts where the last one was found.
    size_t Find(std::string_view name, Record::Kind kind) {
        Scope& s = scopes_.back();
        if (s.list) {
            if (s.cursor >= s.end) return kNone;
            // List elements go by position and their names are ignored. The cursor and index
            // advance even when the kind does not match, so one odd element does not shift those
            // after it.
            const size_t at = s.cursor;
            s.cursor = Next(at);
            ++s.index;
            return tape_[at].kind == kind ? at : kNone;
        }
        // The first pass runs from the cursor to the end, the second from the beginning up to the
        // cursor. With a, b, c at 0 to 2 and the cursor at 2, a request for a looks at 2, then
        // finds 0 and leaves the cursor at 1.
        for (int pass = 0; pass < 2; ++pass) {
            const size_t from = pass == 0 ? s.cursor : s.begin, to = pass == 0 ? s.end : s.cursor;
            for (size_t i = from; i < to; i = Next(i)) {
                if (tape_[i].name != name) continue;
                s.cursor = Next(i);
                // The right name with another kind ends the search, and the field keeps the value
                // it had.
                return tape_[i].kind == kind ? i : kNone;
            }
        }
        return kNone;
    }
    const Record* Take(std::string_view name, Record::Kind kind) {
        const size_t at = Find(name, kind);
        return at == kNone ? nullptr : &tape_[at];
    }
    /// The value of the record of that name and kind, when there is one; `v` keeps its own otherwise.
    template <class T>
    void Copy(std::string_view name, Record::Kind kind, T Record::*value, T& v) {
        // Take has compared the kind, so `value` selects the union member that was written.
        if (const Record* r = Take(name, kind)) v = r->*value;
    }
    std::string Where(std::string_view name) const {
        const Scope& s = scopes_.back();
        // Find has already counted the current element, so the first one has index 1 here and is
        // reported as 0.
        return s.list ? IndexPath(s.where, s.index - 1) : MemberPath(s.where, name);
    }

    const std::vector<Record>& tape_;
    std::vector<PendingRef>& refs_;
    Engine& engine_;
    const std::string& source_;
    std::vector<Scope> scopes_;
};

// Adds an entity's components before it goes on to the children, which keeps each entity's run of
// components unbroken and puts parents ahead of their children.
void WriteTree(const Entity& e, TapeWriter& writer, std::vector<Record>& tape, const TypeRegistry& types,
               std::vector<EntityPart>& entities, std::vector<ComponentPart>& components) {
    EntityPart part{&e, components.size(), 0};
    for (const auto& c : e.components()) {
        // CopyEntityDirect copies the transform's values itself, and the new entity already has a
        // transform of its own.
        if (dynamic_cast<const Transform*>(c.get())) continue;
        std::string_view type = types.NameOf(*c);
        if (type.empty()) continue;  // unregistered helpers (test scaffolding) are not data
        const size_t begin = tape.size();
        c->Fields(writer);
        components.push_back({type, c->enabled(), begin, tape.size()});
        ++part.componentCount;
    }
    entities.push_back(part);
    for (Transform* child : e.transform().children())
        WriteTree(child->entity(), writer, tape, types, entities, components);
}

}  // namespace

Entity* CopyEntityDirect(Scene& scene, const Entity& original, Transform* parent) {
    Engine& engine = scene.engine();
    const TypeRegistry& types = engine.types();
    std::vector<Record> tape;
    std::vector<EntityPart> entities;
    std::vector<ComponentPart> components;
    TapeWriter writer(tape, original, types);
    WriteTree(original, writer, tape, types, entities, components);
    if (!writer.faithful) return nullptr;

    const std::string source = "copy of " + original.name;
    std::vector<PendingRef> refs;
    // The reader keeps references to tape, refs, engine and source, so they have to outlive it.
    TapeReader reader(tape, refs, engine, source);
    // Entities come in the order they were written (each before its children), so a parent is made
    // before its children; `made` maps an original to its copy.
    std::vector<std::pair<const Entity*, Entity*>> made;
    made.reserve(entities.size());
    Entity* root = nullptr;
    for (const EntityPart& part : entities) {
        const Entity& from = *part.original;
        Transform* under = parent;
        // Only the root goes under the given parent. The others look for the copy of their own
        // parent, starting from the back because it was often made shortly before.
        if (&from != &original)
            for (auto it = made.rbegin(); it != made.rend(); ++it)
                if (it->first == &from.transform().parent()->entity()) {
                    under = &it->second->transform();
                    break;
                }
        Entity& e = scene.CreateEntity(from.name, under);
        if (!root) root = &e;
        made.emplace_back(&from, &e);
        e.tag = from.tag;
        e.SetLayer(from.layer());
        e.transform().SetLocalPosition(from.transform().localPosition());
        e.transform().SetLocalEulerAngles(from.transform().localEulerAngles());
        e.transform().SetLocalScale(from.transform().localScale());
        // Called before the components are attached, so there are no callbacks of theirs to run.
        e.SetActive(from.activeSelf());
        std::string where;
        // Climbs from the entity to the copied root and stops there, without asking for the root's
        // parent, which may not exist. For Probe under Enemy, `where` is first "Probe", then
        // "Enemy/Probe".
        for (const Entity* x = &from; x; x = x == &original ? nullptr : &x->transform().parent()->entity())
            where = where.empty() ? x->name : x->name + "/" + where;
        for (size_t k = 0; k < part.componentCount; ++k) {
            const ComponentPart& c = components[part.firstComponent + k];
            std::unique_ptr<Component> fresh = types.Create(c.type);
            // A type the registry cannot create is left out. Its records stay unread without
            // disturbing the others, since each component is read from its own range.
            if (!fresh) continue;
            Component& component = e.Attach(std::move(fresh));
            component.SetEnabled(c.enabled);
            reader.Read(component, c.begin, c.end, where + "#" + std::string(c.type));
        }
    }
    for (const PendingRef& ref : refs) {
        std::string problem;
        Object* target = ResolveReferencePath(scene, root, ref.slot, ref.path, &problem);
        // Without a target the slot is not assigned and keeps what the new component put there; a
        // message is logged only if the resolver gave a reason.
        if (!target && !problem.empty()) engine.log().Write(FieldProblem(source, ref.where, problem));
        // assign returns false when the object found does not fit the type of the reference.
        if (target && !ref.slot.assign(ref.slot.ref, target))
            engine.log().Write(
                FieldProblem(source, ref.where, Quoted(ref.path) + " is not a " + ShortTypeName(ref.slot.type)));
    }
    return root;
}

}  // namespace ms
