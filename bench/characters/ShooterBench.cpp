// One frame of the Shooter arena with 300 enemies, half chasing and half aiming, all after the player:
// skeletons, walkers, paths, strikes, shots with their ray casts, tracers, flashes, shells, blood,
// footprints and dirt, the crowd kept apart. Headless, nothing drawn. The player cannot die here, so the
// crowd keeps fighting for the whole run.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "app/Modules.h"
#include "bench/support/BenchEngine.h"
#include "characters/EnemyAim.h"
#include "characters/PlayerAim.h"
#include "characters/ShooterGame.h"
#include "platform/core/Engine.h"
#include "platform/core/Entity.h"
#include "platform/core/Scene.h"

namespace ms::characters {
namespace {

void BM_ShooterFrame(benchmark::State& bench) {
    const int count = static_cast<int>(bench.range(0));
    Engine engine(bench::HeadlessConfig(MOTHERSHIP_ASSETS_DIR));
    InstallModules(engine);
    std::string error;
    if (!engine.LoadSceneNow("Shooter", &error)) {
        bench.SkipWithError(("cannot load the Shooter scene: " + error).c_str());
        return;
    }
    engine.RunFrame(1.0f / 60.0f);
    ShooterGame* game = engine.scene().Find("Game")->GetComponent<ShooterGame>();
    PlayerAim* player = PlayerAim::instance();
    if (!game || !player) {
        bench.SkipWithError("the scene has no game or no player");
        return;
    }
    // A health no crowd can take in the run, and no waves of the game's own.
    player->healthSystem = std::make_shared<HealthSystem>(1 << 30);
    game->firstWaveSize = 0;
    game->waveGrowth = 0;
    // On rings around the player: the inner ones in reach (striking and firing), the outer ones walking in.
    for (int i = 0; i < count; ++i) {
        const float angle = static_cast<float>(i) * 2.39996f;  // the golden angle spreads them evenly
        const float radius = 20.0f + 80.0f * static_cast<float>(i % 10) / 9.0f;
        const Vec3 at{radius * std::cos(angle), radius * 0.45f * std::sin(angle), 0.0f};
        game->Spawn(i % 2 ? ShooterGame::Kind::Aiming : ShooterGame::Kind::Chasing, at);
    }
    for (int i = 0; i < 120; ++i) engine.RunFrame(1.0f / 60.0f);  // the crowd has closed in and fights

    for (auto _ : bench) engine.RunFrame(1.0f / 60.0f);

    int aiming = 0;
    for (const Ref<EnemyAim>& e : EnemyAim::enemyList()) aiming += e ? 1 : 0;
    bench.counters["enemies"] = game->AliveCount();
    bench.counters["aiming"] = aiming;
    bench.counters["playerHealthLost"] = static_cast<double>((1 << 30) - player->healthSystem->health());
    if (game->AliveCount() != count) bench.SkipWithError("enemies were lost");
}
BENCHMARK(BM_ShooterFrame)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace ms::characters
