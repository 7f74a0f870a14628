#pragma once
// The shared game-asset table: one scene-wide behaviour holding the templates and materials that the
// sandbox characters spawn and draw with. Behaviours read it through its instance, the most recently
// created table that still exists.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/FieldVisitor.h"
#include "platform/render/Material.h"

namespace ms {

class GameAssets final : public Behaviour {
public:
    struct NamedTemplate {
        std::string name;
        Ref<Entity> entity;
        void Fields(FieldVisitor& v) {
            v.Field("name", name);
            v.Field("template", entity);
        }
    };
    struct NamedMaterial {
        std::string name;
        Asset<Material> material;
        void Fields(FieldVisitor& v) {
            v.Field("name", name);
            v.Field("material", material);
        }
    };

    Ref<Entity> enemyTemplate;             ///< the chasing enemy
    Ref<Entity> enemyAimTemplate;          ///< the aiming enemy
    Ref<Entity> kitEnemyTemplate;          ///< the kit's own enemy
    Ref<Entity> flyingBodyTemplate;        ///< what a killed character flies off as
    Ref<Entity> enemyFlyingBodyTemplate;   ///< the same for enemies
    Ref<Entity> impactEffectTemplate;      ///< shown where a strike lands
    Ref<Entity> swordSlashTemplate;        ///< the arc of a sword swing
    Asset<Material> tracerMaterial;        ///< the weapon tracer's strip of frames
    std::vector<NamedTemplate> templates;  ///< anything else, by name
    std::vector<NamedMaterial> materials;

    /// The table of the running scene, or nullptr.
    static GameAssets* Instance();
    /// The same; throws MissingReference when the scene has none.
    static GameAssets& i();

    /// A template by the name of its field ("impactEffectTemplate") or of an entry of `templates`; throws
    /// MissingReference when there is none or it is not set.
    Entity& GetTemplate(std::string_view name) const;
    /// A material by the name of its field ("tracerMaterial") or of an entry of `materials`; the same.
    std::shared_ptr<Material> GetMaterial(std::string_view name) const;

    void Fields(FieldVisitor& v) override;
    void OnCreate() override;

private:
    static Ref<GameAssets>& instance();
};

}  // namespace ms
