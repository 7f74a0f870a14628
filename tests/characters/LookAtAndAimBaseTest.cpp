/*
 * Checks the aiming and look-at bases that animate a character's body parts separately. The
 * characters come from the AimScene fixture and get their kit object only once frames have run, so
 * the tests step first and then call the bases directly. Results are read from the animation on
 * single body parts or from the shots an event reports. Calls made without a live kit object must
 * end in MissingReference.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "characters/CharacterAim_Base.h"
#include "characters/CharacterLookAt_Base.h"
#include "characters/PlayerAim_Base.h"
#include "characters/PlayerLookAt.h"
#include "tests/characters/AimFixture.h"

namespace ms::characters {
namespace {

// Adds nothing to Behaviour; it serves as the component that owns the subscription to the shots.
class Listener final : public Behaviour {};

using PlayerAimBaseTest = test::AimScene;

TEST_F(PlayerAimBaseTest, ItBuildsBeforeItsFirstFrameAndEndsShotsLikeTheCharacterBase) {
    Entity& e = Character("Gunner", 0, 0, R"({"type": "PlayerAim_Base"})");
    PlayerAim_Base& aim = e.Require<PlayerAim_Base>();
    EXPECT_EQ(aim.vObject, nullptr);  // not yet: it sets up before its first frame
    // Without its kit object the call has to throw instead of going on with a null pointer.
    EXPECT_THROW(aim.SetAimTarget({10, 0, 0}), MissingReference);
    Wall("Wall", 40, 0, 1, 60);
    Listener& listener = e.AddComponent<Listener>();
    std::vector<PlayerAim_Base::OnShootEventArgs> shots;
    t.Step(2);
    ASSERT_NE(aim.vObject, nullptr);
    aim.OnShoot.Subscribe(listener, [&](PlayerAim_Base* sender, const PlayerAim_Base::OnShootEventArgs& a) {
        EXPECT_EQ(sender, &aim);
        shots.push_back(a);
    });
    aim.ShootTarget({0, 50, 0});     // nothing in the way
    aim.ShootTarget({60, 4.8f, 0});  // the wall's face is at 39.5
    // Two calls with no frame between them both raise the event.
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].shootPosition, (Vec3{0, 50, 0}));
    // The shot is reported one unit behind the face it struck, 39.5 + 1 = 40.5, and not at the
    // target's 60.
    EXPECT_NEAR(shots[1].shootPosition.x, 40.5f, 0.05f);
    EXPECT_FALSE(aim.canShoot);
    // Sixty frames are enough for the shot to end, which makes canShoot true again.
    t.Step(60);
    EXPECT_TRUE(aim.canShoot);
    const SingleAnimation* weapon = aim.unitSkeleton->BodyPartAnimation(aim.unitSkeleton->BodyPart("Weapon"));
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(weapon->name, "Aim_PistolRight");  // always the pistol
    EXPECT_TRUE(NoErrors());
}

using LookAtTest = test::AimScene;

// The three bases share one check for a live kit object; each report must still name its own type.
TEST_F(LookAtTest, WithTheirKitObjectGoneTheThreeBasesEachReportThemselvesAndTheirEntity) {
    // Turns the outcome of a call into text, so that a call that throws nothing fails the
    // comparison with a readable message. Only MissingReference is caught; another exception would
    // leave the lambda and fail the test.
    auto messageOf = [](auto&& call) -> std::string {
        try {
            call();
        } catch (const MissingReference& e) {
            return e.what();
        }
        return "nothing thrown";
    };
    CharacterAim_Base& aim = Character("Aimer", 0, 0, R"({"type": "CharacterAim_Base"})").Require<CharacterAim_Base>();
    PlayerAim_Base& gunner = Character("Gunner", 20, 0, R"({"type": "PlayerAim_Base"})").Require<PlayerAim_Base>();
    CharacterLookAt_Base& looker =
        Character("Looker", 40, 0, R"({"type": "CharacterLookAt_Base"})").Require<CharacterLookAt_Base>();
    // No frame has run yet. The same text is expected after DestroySelf below, so this report does
    // not tell the two causes apart.
    EXPECT_EQ(messageOf([&] { gunner.PlayIdleAnim(); }),
              "PlayerAim_Base on Gunner has no kit object (set up before its first frame)");
    // The kit objects have to exist first, so that the reports below come from their removal and
    // not from a missing setup.
    t.Step(1);
    aim.DestroySelf();
    gunner.DestroySelf();
    looker.DestroySelf();
    EXPECT_EQ(messageOf([&] { aim.RefreshBodySkeletonMesh(); }), "CharacterAim_Base on Aimer has no kit object");
    EXPECT_EQ(messageOf([&] {
                  gunner.SetAimTarget({1, 0, 0});
              }),
              "PlayerAim_Base on Gunner has no kit object (set up before its first frame)");
    EXPECT_EQ(messageOf([&] { looker.RefreshBodySkeletonMesh(); }), "CharacterLookAt_Base on Looker has no kit object");
}

TEST_F(LookAtTest, AloneThePairMovesAndAnimatesNothing) {
    Entity& e = Character("Looker", 5, 5, R"({"type": "CharacterLookAt_Base"}, {"type": "PlayerLookAt"})");
    CharacterLookAt_Base& base = e.Require<CharacterLookAt_Base>();
    PlayerLookAt& look = e.Require<PlayerLookAt>();
    // The mouse moves and D stays down for all thirty frames, yet neither component reads them:
    // lookAtPosition stays zero until SetLookAtPosition is called.
    t.PlayScript("0 mouse move 900 200\n0 key down D\n");
    t.Step(30);
    EXPECT_EQ(e.transform().position(), (Vec3{5, 5, 0}));
    EXPECT_EQ(base.unitAnimation->GetActiveAnim(), nullptr);
    for (const char* part : {"Body", "Head", "FootL", "FootR"})
        EXPECT_EQ(base.unitSkeleton->BodyPartAnimation(base.unitSkeleton->BodyPart(part)), nullptr) << part;
    EXPECT_EQ(look.lookAtPosition, Vec3{});
    EXPECT_EQ(look.playerBase.Get(), &base);
    look.SetLookAtPosition({3, 4, 0});
    EXPECT_EQ(look.lookAtPosition, (Vec3{3, 4, 0}));
    EXPECT_TRUE(NoErrors());
}

TEST_F(LookAtTest, TheShootingPoseStaysOnTheUpperBodyWhileTheFeetWalk) {
    Entity& e = Character("Looker", 0, 0, R"({"type": "CharacterLookAt_Base"})");
    CharacterLookAt_Base& base = e.Require<CharacterLookAt_Base>();
    t.Step(1);
    // A part that plays nothing gives an empty name, so the comparison fails instead of reading
    // through a null pointer.
    auto animationOf = [&](const char* part) {
        const SingleAnimation* a = base.unitSkeleton->BodyPartAnimation(base.unitSkeleton->BodyPart(part));
        return a ? a->name : std::string();
    };
    // Looks the expected name up by type and direction in the unit's own animations, so the test
    // does not depend on how single animations are named.
    auto typeIn = [&](const char* type, Direction8 d) { return base.GetUnitAnimation().GetAnimType(type).Get(d).name; };
    base.PlayBodyHeadShootAnim({0, 1, 0});
    base.PlayFeetWalkAnim({1, 0, 0});
    // The frames in between show that walking feet do not take over the body and head. The calls
    // further down are checked without a step because they change the parts at once.
    t.Step(3);
    EXPECT_EQ(animationOf("Body"), typeIn("dMarine_Attack", Direction8::Up));
    EXPECT_EQ(animationOf("Head"), typeIn("dMarine_Attack", Direction8::Up));
    EXPECT_EQ(animationOf("FootL"), typeIn("dMarine_Walk", Direction8::Right));
    base.PlayBodyHeadIdleAnim({-1, 0, 0});
    base.PlayFeetIdleAnim({0, -1, 0});
    EXPECT_EQ(animationOf("Body"), typeIn("dMarine_Idle", Direction8::Left));
    EXPECT_EQ(animationOf("FootR"), typeIn("dMarine_Idle", Direction8::Down));
    // Equal parts right and up select the diagonal direction, not one of the two straight ones.
    base.PlayBodyHeadWalkAnim({1, 1, 0});
    EXPECT_EQ(animationOf("Head"), typeIn("dMarine_Walk", Direction8::UpRight));
}

}  // namespace
}  // namespace ms::characters
