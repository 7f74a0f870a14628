/*
 * Supplies the behaviours that the core tests attach to entities, and the function that registers
 * them by name with an engine. Recorder reports through the journal, while PartnerUser follows a
 * reference in every update to exercise the missing-reference path.
 */
#pragma once
// A behaviour that writes each callback it gets into a shared journal, for order tests.

#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/FieldVisitor.h"

namespace ms::test {

// The static inside an inline function is one object for the whole program, so every test file
// that includes this header shares the same journal.
inline std::vector<std::string>& Journal() {
    static std::vector<std::string> journal;
    return journal;
}

class Recorder : public Behaviour {
public:
    // Read at each callback, so lines written before a test sets it start with "r:".
    std::string label = "r";
    Ref<Recorder> partner;
    int counter = 0;

    void Fields(FieldVisitor& v) override {
        v.Field("label", label);
        v.Field("partner", partner);
        v.Field("counter", counter);
    }
    void OnCreate() override { Note("create"); }
    void OnEnable() override { Note("enable"); }
    void OnDisable() override { Note("disable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void FixedUpdate() override { Note("step"); }
    void LateUpdate() override { Note("late"); }
    void OnDestroy() override { Note("destroy"); }

private:
    void Note(const char* what) { Journal().push_back(label + ":" + what); }
};

/// Uses its partner every frame; a missing partner throws MissingReference.
class PartnerUser : public Behaviour {
public:
    Ref<Recorder> partner;
    int frames = 0;
    void Fields(FieldVisitor& v) override { v.Field("partner", partner); }
    void Update() override {
        // Must come before the count: when the partner is missing this throws, and frames stays as
        // it was.
        partner->counter += 1;
        ++frames;
    }
};

inline void RegisterTestTypes(Engine& engine) {
    // The string is the name that a scene file gives as a component's "type".
    engine.types().Register<Recorder>("Recorder");
    engine.types().Register<PartnerUser>("PartnerUser");
}

}  // namespace ms::test
