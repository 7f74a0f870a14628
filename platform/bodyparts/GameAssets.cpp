/*
 * Keeps one reference to the scene's asset table and looks up templates and materials in it by
 * name. OnCreate registers the table, so lookups through the instance work only after that. A name
 * is matched against the fixed fields first and then against the open lists, and both an unknown
 * name and an unset entry throw with a message that tells them apart.
 */
#include "platform/bodyparts/GameAssets.h"

namespace ms {

Ref<GameAssets>& GameAssets::instance() {
    static Ref<GameAssets> current;
    return current;
}

GameAssets* GameAssets::Instance() { return instance().Get(); }

GameAssets& GameAssets::i() {
    GameAssets* assets = Instance();
    if (!assets) throw MissingReference("the scene has no GameAssets table");
    return *assets;
}

// A table created later replaces the earlier one as the instance.
void GameAssets::OnCreate() { instance() = this; }

Entity& GameAssets::GetTemplate(std::string_view name) const {
    // Pairs each field's name with its address. A new template field needs a row here as well as
    // in Fields, or lookups by its name will not find it.
    const std::pair<std::string_view, const Ref<Entity>*> fields[] = {
        {"enemyTemplate", &enemyTemplate},
        {"enemyAimTemplate", &enemyAimTemplate},
        {"kitEnemyTemplate", &kitEnemyTemplate},
        {"flyingBodyTemplate", &flyingBodyTemplate},
        {"enemyFlyingBodyTemplate", &enemyFlyingBodyTemplate},
        {"impactEffectTemplate", &impactEffectTemplate},
        {"swordSlashTemplate", &swordSlashTemplate},
    };
    for (const auto& [field, ref] : fields)
        if (field == name) {
            // An unset field throws at once instead of falling through, so an entry of `templates`
            // with the same name is never used in its place.
            if (Entity* e = ref->Get()) return *e;
            throw MissingReference("GameAssets." + std::string(name) + " is not set");
        }
    // The first entry with the name decides, even when it is unset; later duplicates are not
    // reached.
    for (const NamedTemplate& t : templates)
        if (t.name == name) {
            if (Entity* e = t.entity.Get()) return *e;
            throw MissingReference("GameAssets template \"" + std::string(name) + "\" is not set");
        }
    throw MissingReference("GameAssets has no template \"" + std::string(name) + "\"");
}

std::shared_ptr<Material> GameAssets::GetMaterial(std::string_view name) const {
    if (name == "tracerMaterial") {
        // The caller shares the table's own material, not a copy, so changes to it show wherever
        // it is used.
        if (tracerMaterial.ptr) return tracerMaterial.ptr;
        throw MissingReference("GameAssets.tracerMaterial is not set");
    }
    for (const NamedMaterial& m : materials)
        if (m.name == name) {
            if (m.material.ptr) return m.material.ptr;
            throw MissingReference("GameAssets material \"" + std::string(name) + "\" is not set");
        }
    throw MissingReference("GameAssets has no material \"" + std::string(name) + "\"");
}

void GameAssets::Fields(FieldVisitor& v) {
    v.Field("enemyTemplate", enemyTemplate);
    v.Field("enemyAimTemplate", enemyAimTemplate);
    v.Field("kitEnemyTemplate", kitEnemyTemplate);
    v.Field("flyingBodyTemplate", flyingBodyTemplate);
    v.Field("enemyFlyingBodyTemplate", enemyFlyingBodyTemplate);
    v.Field("impactEffectTemplate", impactEffectTemplate);
    v.Field("swordSlashTemplate", swordSlashTemplate);
    v.Field("tracerMaterial", tracerMaterial);
    v.Field("templates", templates);
    v.Field("materials", materials);
}

}  // namespace ms
