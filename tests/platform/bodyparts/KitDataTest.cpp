// The kit's generated data in assets/bodyparts/: every name the characters use is there, with the triggers
// and the weapon geometry they rely on.

#include <gtest/gtest.h>

#include <cmath>

#include "platform/bodyparts/UnitLibraryLoader.h"
#include "platform/render/Image.h"
#include "tests/support/Harness.h"

namespace ms {
namespace {

// Gives the tests one shared library, which they must only read: a change made by one test would
// be seen by those that run after it in the same process.
struct KitData : ::testing::Test {
    static std::shared_ptr<UnitLibrary> Load() {
        // The function-local static runs the loader on the first call only. A failed load is kept
        // too, and its error is reported just in the test that triggered it, so each test asserts
        // lib before using it.
        static std::shared_ptr<UnitLibrary> lib = [] {
            UnitLibraryLoadResult r =
                LoadUnitLibraryFile(test::AssetsDir() / "bodyparts/units.json", "bodyparts/units.json");
            EXPECT_TRUE(r) << r.error;
            return r.library;
        }();
        return lib;
    }
    std::shared_ptr<UnitLibrary> lib = Load();
};

TEST_F(KitData, HoldsEveryAnimationTypeAndSingleAnimationTheCharactersUse) {
    ASSERT_TRUE(lib);
    // EXPECT rather than ASSERT lets one run list all the missing names.
    for (const char* type :
         {"dBareHands_Idle", "dBareHands_Walk", "dBareHands_PunchQuick", "dBareHands_KickQuick",
          "Spiderman_ShootWebZip", "Spiderman_WebZipFlying", "Spiderman_Sliding", "dMarine_Idle", "dMarine_Walk",
          "dMarine_Attack", "dSwordTwoHandedBack_Sword", "dSwordTwoHandedBack_Sword2", "dZombie_Idle", "dZombie_Walk",
          "dZombie_Attack", "dZombie_Hit"})
        EXPECT_NE(lib->FindType(type), nullptr) << type;
    for (const char* single : {"dBareHands_JumpRight", "dBareHands_JumpLeft", "dMarine_AimWeaponRight",
                               "dMarine_AimWeaponLeft", "dMarine_ShootWeaponRight", "dMarine_ShootWeaponLeft",
                               "Aim_PistolRight", "Aim_PistolLeft", "Aim_PistolShootRight", "Aim_PistolShootLeft",
                               "Aim_ShotgunRight", "Aim_ShotgunLeft", "Aim_ShotgunShootRight", "Aim_ShotgunShootLeft"})
        EXPECT_NE(lib->FindAnimation(single), nullptr) << single;
    // Parts are found as indices, so 0 is a valid result and only a negative one means missing.
    for (const char* part : {"Body", "Head", "HandL", "HandR", "FootL", "FootR", "MuzzleFlash"})
        EXPECT_GE(lib->FindPart(part), 0) << part;
}

TEST_F(KitData, StrikesRaiseOneHitInEveryDirectionAfterAWindUpWithTheStrikingPartOutFarthest) {
    ASSERT_TRUE(lib);
    struct Strike {
        const char* type;
        const char* part;
    };
    for (Strike s : {Strike{"dBareHands_PunchQuick", "HandR"}, Strike{"dBareHands_KickQuick", "FootL"},
                     Strike{"dZombie_Attack", "HandR"}}) {
        int part = lib->Part(s.part);
        for (int d = 0; d < kDirectionCount; ++d) {
            const SingleAnimation& a = lib->Type(s.type).Get(static_cast<Direction8>(d));
            EXPECT_FALSE(a.loop) << a.name;
            int hits = 0, hitFrame = -1;
            // hitFrame keeps the last HIT seen and stays -1 without one. The ASSERT on exactly one
            // hit must come before the Pose lookup below, where -1 cast to size_t would become a
            // huge index.
            for (size_t f = 0; f < a.frames.size(); ++f)
                for (const std::string& t : a.frames[f].triggers)
                    if (t == "HIT") ++hits, hitFrame = static_cast<int>(f);
            ASSERT_EQ(hits, 1) << a.name;
            EXPECT_GE(hitFrame, 3) << a.name;
            // Seen from the side, where the screen shows the strike's full length: the part moves away from
            // its rest before the hit (the wind-up) and is farthest forward at the hit.
            Vec2 dir = DirectionVector(static_cast<Direction8>(d));
            // Only the directions with no vertical part go on to the reach checks; the others are
            // done after the trigger checks.
            if (std::abs(dir.y) > 0.01f) continue;
            // Multiplying by dir.x makes forward positive on both sides: facing left, with dir.x =
            // -1, a hand at x = -3 has a reach of 3.
            float rest = a.Pose(0, part)->position.x * dir.x;
            float reach = a.Pose(static_cast<size_t>(hitFrame), part)->position.x * dir.x;
            EXPECT_GT(reach - rest, 2.0f) << a.name;
            float windUp = 0.0f;
            for (size_t f = 0; f < a.frames.size(); ++f) {
                Vec2 p = a.Pose(f, part)->position;
                // Holds for the frames after the hit as well, so the part may not overshoot while
                // it returns.
                EXPECT_LE(p.x * dir.x, reach + 1e-3f) << a.name << " frame " << f;
                // Measured as a distance from the first pose, so pulling back or lifting counts as
                // wind-up as much as moving forward.
                if (static_cast<int>(f) < hitFrame) windUp = std::max(windUp, Distance(p, a.Pose(0, part)->position));
            }
            EXPECT_GT(windUp, 1.0f) << a.name;
        }
    }
}

TEST_F(KitData, WalksMoveTheFeetInTheirDirectionAndLoop) {
    ASSERT_TRUE(lib);
    int footL = lib->Part("FootL");
    for (const char* type : {"dBareHands_Walk", "dMarine_Walk", "dZombie_Walk"})
        for (int d = 0; d < kDirectionCount; ++d) {
            const SingleAnimation& a = lib->Type(type).Get(static_cast<Direction8>(d));
            EXPECT_TRUE(a.loop) << a.name;
            // The foot's path over the cycle runs along the direction (its screen y squashed by the top-down
            // view).
            Vec2 lo = a.Pose(0, footL)->position, hi = lo;
            // Grows a bounding box around the foot's positions, starting from the first pose; its
            // width and height are the lengths of the step on screen.
            for (size_t f = 0; f < a.frames.size(); ++f) {
                Vec2 p = a.Pose(f, footL)->position;
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
            Vec2 dir = DirectionVector(static_cast<Direction8>(d));
            // Sideways walks need a wide box, while straight up or down walks need a narrow one
            // with a smaller minimum height of 0.6. Diagonal walks are checked for looping only.
            if (std::abs(dir.y) < 0.01f) {
                EXPECT_GT(hi.x - lo.x, 1.5f) << a.name;
            }
            if (std::abs(dir.x) < 0.01f) {
                EXPECT_LT(hi.x - lo.x, 0.1f) << a.name;
                EXPECT_GT(hi.y - lo.y, 0.6f) << a.name;
            }
        }
}

TEST_F(KitData, WeaponAnimationsKeepTheMuzzleOnThePivotsHeightOnTheirSide) {
    ASSERT_TRUE(lib);
    int muzzle = lib->Part("MuzzleFlash");
    for (const auto& a : lib->animations) {
        // Animations that never pose the muzzle have no weapon geometry to check.
        if (!a->Poses(muzzle)) continue;
        // The side comes from the name alone, so an animation that poses the muzzle without
        // "Right" in its name is held to the left side.
        bool right = a->name.find("Right") != std::string::npos;
        for (size_t f = 0; f < a->frames.size(); ++f) {
            Vec2 m = a->Pose(f, muzzle)->position;
            EXPECT_NEAR(m.y, a->pivot.y, 1e-3f) << a->name << " frame " << f;
            // The difference is taken towards the animation's own side, so a muzzle on the wrong
            // side gives a negative number and fails.
            EXPECT_GT(right ? m.x - a->pivot.x : a->pivot.x - m.x, 5.0f) << a->name;
        }
        // The flash shows in the first frame of a shot and never while aiming.
        bool shoot = a->name.find("Shoot") != std::string::npos;
        EXPECT_EQ(a->Pose(0, muzzle)->hidden, !shoot) << a->name;
    }
}

// The library holds a single sheet size and layout for all characters, so a sheet of another size
// would not match the rectangles cut from it.
TEST_F(KitData, EverySheetHasTheLayoutsSize) {
    ASSERT_TRUE(lib);
    for (const char* sheet : {"brawler", "marine", "zombie"}) {
        std::string error;
        Image image =
            Image::LoadPng((test::AssetsDir() / "bodyparts" / (std::string(sheet) + ".png")).string(), &error);
        ASSERT_FALSE(image.empty()) << error;
        EXPECT_EQ(image.width(), lib->sheetWidth);
        EXPECT_EQ(image.height(), lib->sheetHeight);
    }
}

}  // namespace
}  // namespace ms
