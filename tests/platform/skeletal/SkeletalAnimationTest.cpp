/*
 * Plays skeletons inside a running engine and checks what comes out after a frame: bone world
 * transforms, mesh, follower positions and log lines. Entities are built from JSON or
 * instantiated, and Step drives them. Within a frame the animation poses the bones, updateLocal
 * handlers may change local rotations, and world transforms, mesh and followers come after that,
 * so a handler's change shows in the same frame. Failures are expected as log lines and as
 * components that are not valid, while the engine keeps stepping. The last test checks the shipped
 * rigs directly, without entities.
 */
#include "platform/skeletal/SkeletalAnimation.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/core/Engine.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderModule.h"
#include "platform/skeletal/BoneFollower.h"
#include "platform/skeletal/SkeletalModule.h"
#include "platform/skeletal/SkeletonMesh.h"
#include "tests/support/EngineHarness.h"

namespace ms {
namespace {

/// The render and skeletal modules over the source tree's assets: these tests play the game's own rigs.
test::EngineOptions SkeletalOnly() {
    test::EngineOptions o;
    o.assetsDir = MOTHERSHIP_ASSETS_DIR;
    o.install = [](Engine& e) {
        InstallRender(e);
        InstallSkeletal(e);
    };
    return o;
}

class SkeletalScene : public testing::Test {
protected:
    test::EngineHarness t{SkeletalOnly()};

    // Builds a marine away from the origin, so that skeleton space and world space differ. The
    // extra text is spliced into the SkeletalAnimation object after its last field and must
    // therefore begin with a comma. EXPECT is used because gtest's ASSERT macros need a function
    // that returns void.
    SkeletalAnimation& Marine(const std::string& extra = "") {
        Entity& e = t.Build(R"({"name": "Marine", "position": [3, 1, 0], "components": [
            {"type": "MeshRenderer"},
            {"type": "SkeletalAnimation", "skeletonDataAsset": "skeletons/marine.json")" +
                            extra + R"(}]})");
        SkeletalAnimation* a = e.GetComponent<SkeletalAnimation>();
        EXPECT_TRUE(a && a->valid());
        return *a;
    }
};

// The gun in front of the body sits on the hand bone; its quad in the mesh is the one whose first vertex the
// hand bone puts at the attachment's first corner.
bool MeshHasQuadOn(const Mesh& mesh, const Bone& bone, const RegionAttachment& region) {
    Vec2 expected = bone.LocalToWorld(region.corners[0]);
    // A region takes four vertices in a row, so steps of four visit the first corner of each quad.
    // Mesh vertices and bone world positions are both in skeleton space, so the entity's position
    // plays no part.
    for (size_t v = 0; v < mesh.vertices.size(); v += 4)
        if (std::abs(mesh.vertices[v].x - expected.x) < 1e-4f && std::abs(mesh.vertices[v].y - expected.y) < 1e-4f)
            return true;
    return false;
}

TEST_F(SkeletalScene, RotationSetInTheLocalUpdateShowsInThatFramesWorldTransformsAndMesh) {
    SkeletalAnimation& marine = Marine(R"(, "animationName": "running")");
    Skeleton& skeleton = marine.skeleton();
    Bone& arm = *skeleton.FindBone("armRight");
    Bone& torso = *skeleton.FindBone("torso");
    Bone& hand = *skeleton.FindBone("handRight");
    const Slot& gun = *skeleton.FindSlot("gunRightFront");
    // A slot can be without an attachment, and the loop below dereferences this one.
    ASSERT_NE(gun.attachment, nullptr);

    int frame = 0;
    marine.updateLocal.Subscribe(marine, [&](SkeletalAnimation* sender, const NoArgs&) {
        EXPECT_EQ(sender, &marine);
        // Gives -90, -80 and -70 over the three frames. The running animation is applied before
        // this handler, so the value set here is the one that counts.
        arm.rotation = -100.0f + 10.0f * static_cast<float>(++frame);  // a new angle every frame
    });
    for (int i = 0; i < 3; ++i) {
        t.Step();
        float expected = torso.WorldRotation() + arm.rotation;
        // The remainder folds whole turns away: 350 against -10 differs by 360 and compares as 0.
        EXPECT_NEAR(std::remainder(arm.WorldRotation() - expected, 360.0f), 0.0f, 1e-3f) << "frame " << frame;
        EXPECT_TRUE(MeshHasQuadOn(marine.mesh(), hand, *gun.attachment)) << "frame " << frame;
    }
    EXPECT_EQ(frame, 3);
    // The mesh is the entity's MeshFilter's, which the MeshRenderer draws with the marine's atlas.
    EXPECT_EQ(&marine.mesh(), &marine.GetComponent<MeshFilter>()->mesh());
    auto material = marine.GetComponent<MeshRenderer>()->sharedMaterial();
    ASSERT_TRUE(material && material->mainTexture);
    EXPECT_EQ(material->mainTexture->width(), skeleton.data().atlasWidth);
}

TEST_F(SkeletalScene, AFailingHandlerIsReportedAndTheOthersAndTheMeshStillRun) {
    SkeletalAnimation& marine = Marine();
    Entity& aimer = t.scene().CreateEntity("Aimer");
    // The follower serves here only as the subscription's owner; its type and its entity's name
    // are what the error report must show.
    Component& owner = aimer.AddComponent<BoneFollower>();
    int after = 0;
    marine.updateLocal.Subscribe(owner,
                                 [](SkeletalAnimation*, const NoArgs&) { throw MissingReference("no joystick"); });
    marine.updateLocal.Subscribe(owner, [&](SkeletalAnimation* a, const NoArgs&) {
        ++after;
        a->skeleton().FindBone("armLeft")->rotation = 0.0f;
    });
    // The first handler throws, yet the second must still run, and the world transforms must still
    // be computed from what it set.
    t.Step();
    EXPECT_EQ(after, 1);
    EXPECT_TRUE(t.log().Contains("Error in BoneFollower.UpdateLocal on \"Aimer\": MissingReference: no joystick"))
        << (t.log().lines.empty() ? "" : t.log().lines.back());
    // The arm's local 0 is added to the upright torso's 90.
    EXPECT_NEAR(marine.skeleton().FindBone("armLeft")->WorldRotation(), 90.0f, 1e-3f);
}

TEST_F(SkeletalScene, TimeScaleZeroFreezesAndFieldsPlayAndDressTheSkeleton) {
    SkeletalAnimation& marine = Marine(R"(, "animationName": "walk", "initialSkinName": "RIGHT", "timeScale": 0)");
    EXPECT_EQ(marine.skeleton().skinName(), "RIGHT");
    // The animation named in the JSON is current before any frame has run.
    ASSERT_NE(marine.state().GetCurrent(0), nullptr);
    EXPECT_EQ(marine.state().GetCurrent(0)->animationName(), "walk");
    // With time scale 0 the entry stays current but its time does not move, so the later six
    // frames count from 0.
    t.Step(10);
    EXPECT_EQ(marine.state().GetCurrent(0)->time(), 0.0f);
    marine.SetTimeScale(1.0f);
    t.Step(6);
    EXPECT_NEAR(marine.state().GetCurrent(0)->time(), 6 * t.dt(), 1e-4f);
}

TEST_F(SkeletalScene, BoneFollowerFollowsTheBoneThroughTheEntityTransformAndHandsItOut) {
    SkeletalAnimation& marine = Marine();
    Entity& muzzle = t.Build(R"({"name": "Muzzle", "components": [
        {"type": "BoneFollower", "skeletonAnimation": "Marine#SkeletalAnimation", "boneName": "muzzleRight"}]})");

    struct Case {
        float skeletonScaleX;
        Vec3 entityScale;
    };
    // The cases are plain, mirrored inside the skeleton, and enlarged by the entity. The follower
    // has to combine both spaces: the bone's world position is relative to the skeleton and still
    // goes through the entity's transform.
    for (Case c : {Case{1, {1, 1, 1}}, Case{-1, {1, 1, 1}}, Case{1, {2, 2, 1}}}) {
        marine.skeleton().scaleX = c.skeletonScaleX;
        marine.transform().SetLocalScale(c.entityScale);
        t.Step();
        const Bone& bone = *marine.skeleton().FindBone("muzzleRight");
        Vec3 expected = marine.transform().TransformPoint({bone.worldX, bone.worldY, 0});
        EXPECT_NEAR(muzzle.transform().position().x, expected.x, 1e-4f);
        EXPECT_NEAR(muzzle.transform().position().y, expected.y, 1e-4f);
        // The gun points forward: right when the skeleton faces right, left when mirrored.
        float z = muzzle.transform().eulerAngles().z;
        // The cosine's sign tells the facing without fixing the angle: near 0 degrees it is
        // positive, near 180 negative.
        float forward = std::cos(z * kDegToRad);
        EXPECT_EQ(forward > 0.0f, c.skeletonScaleX > 0.0f) << "z " << z;
    }

    // A rotation given to the followed bone in the local update moves the follower in the same frame.
    Bone& arm = *marine.skeleton().FindBone("armRight");
    Entity& hand = t.Build(R"({"name": "Arm", "components": [
        {"type": "BoneFollower", "skeletonAnimation": "Marine#SkeletalAnimation", "boneName": "armRight"}]})");
    BoneFollower& armFollower = *hand.GetComponent<BoneFollower>();
    // The follower hands out the skeleton's own bone, not a copy, which is why a rotation written
    // through it in the handler below poses the marine.
    EXPECT_EQ(&armFollower.bone(), &arm);
    marine.updateLocal.Subscribe(armFollower,
                                 [&](SkeletalAnimation*, const NoArgs&) { armFollower.bone().rotation = 0.0f; });
    // Undoes the scales of the loop above so that the angle below is the bare bone angle.
    marine.skeleton().scaleX = 1.0f;
    marine.transform().SetLocalScale({1, 1, 1});
    t.Step();
    EXPECT_NEAR(hand.transform().eulerAngles().z, 90.0f, 1e-3f);  // along the upright torso

    // A changed name takes effect at the next lookup. FindBone reports an unknown bone with null,
    // whereas bone() throws.
    armFollower.boneName = "wing";
    EXPECT_EQ(armFollower.FindBone(), nullptr);
    EXPECT_THROW(armFollower.bone(), MissingReference);
    // The handler subscribed above also calls bone() in this step and throws; the frame has to
    // finish all the same.
    t.Step();
    EXPECT_TRUE(t.log().Contains("BoneFollower on Arm: no bone \"wing\""));
}

TEST_F(SkeletalScene, BadOrMissingSkeletonFilesAreReportedWithFileAndField) {
    // Skeleton files are assets: the bad one lives in an assets folder of this test's own.
    auto assetsDir =
        std::filesystem::temp_directory_path() / ("mothership-skeletal-assets-" + std::to_string(::getpid()));
    // The process id in the folder name keeps test processes running at the same time out of each
    // other's files.
    std::filesystem::create_directories(assetsDir / "skeletons");
    test::EngineOptions options = SkeletalOnly();
    options.assetsDir = assetsDir;
    // A second harness is needed because the fixture's own one reads the real assets folder.
    test::EngineHarness own(options);
    const std::string bad = "skeletons/bad.json";
    // The temporary stream is closed at the end of this statement, so the file is complete before
    // Build loads it. A parent has to be listed before its children, and "shoulder" is not listed
    // at all.
    std::ofstream(assetsDir / bad) << R"({"atlas": {"image": "x.png", "width": 8, "height": 8},
        "bones": [{"name": "root"}, {"name": "arm", "parent": "shoulder"}], "slots": []})";
    Entity& e = own.Build(R"({"name": "Broken", "components": [
        {"type": "MeshRenderer"}, {"type": "SkeletalAnimation", "skeletonDataAsset": ")" +
                          bad + R"("}]})");
    Entity& missing = own.Build(R"({"name": "Missing", "components": [
        {"type": "SkeletalAnimation", "skeletonDataAsset": "skeletons/none.json"}]})");
    // This path leads to an existing file inside the assets folder, so the refusal can only come
    // from its being absolute.
    const std::string absolute = (assetsDir / bad).string();
    Entity& outside = own.Build(R"({"name": "Outside", "components": [
        {"type": "SkeletalAnimation", "skeletonDataAsset": ")" +
                                absolute + R"("}]})");
    // Several frames, so that the count of 1 below shows the report is made once and not repeated
    // per frame.
    own.Step(3);
    EXPECT_TRUE(own.log().Contains(bad + ": bones[1].parent: no bone named \"shoulder\" before this one"));
    EXPECT_TRUE(own.log().Contains("skeletons/none.json: cannot be read"));
    EXPECT_EQ(own.log().Count("SkeletalAnimation on Broken: no skeleton data from \"" + bad + "\""), 1);
    EXPECT_TRUE(own.log().Contains("\"" + absolute + "\": refused, an absolute path"));
    // A component without data throws from state(), but mesh() stays callable and is empty, even
    // on the two entities that have no MeshRenderer.
    for (Entity* entity : {&e, &missing, &outside}) {
        SkeletalAnimation& a = *entity->GetComponent<SkeletalAnimation>();
        EXPECT_FALSE(a.valid());
        EXPECT_THROW(a.state(), MissingReference);
        EXPECT_TRUE(a.mesh().vertices.empty());
    }
    // Nothing above is an ASSERT, so a failed check does not skip this cleanup.
    std::filesystem::remove_all(assetsDir);
}

TEST_F(SkeletalScene, CopiesPlayOnTheirOwnSkeletonAndTheirFollowersFollowTheCopy) {
    Entity& original = t.Build(R"({"name": "Alien", "components": [
        {"type": "MeshRenderer"},
        {"type": "SkeletalAnimation", "skeletonDataAsset": "skeletons/alien.json", "animationName": "walk"}],
        "children": [{"name": "Eye", "components": [{"type": "BoneFollower", "boneName": "eye"}]}]})");
    // Puts the original five frames ahead, so a copy that took over its playing time would fail
    // the time check below.
    t.Step(5);
    Entity& copy = t.scene().Instantiate(original, {4, 0, 0});
    t.Step();
    SkeletalAnimation& a = *original.GetComponent<SkeletalAnimation>();
    SkeletalAnimation& b = *copy.GetComponent<SkeletalAnimation>();
    ASSERT_TRUE(b.valid());
    EXPECT_NE(&a.skeleton(), &b.skeleton());
    EXPECT_EQ(b.state().GetCurrent(0)->animationName(), "walk");
    EXPECT_NEAR(b.state().GetCurrent(0)->time(), t.dt(), 1e-5f);  // a fresh play, one frame in
    // The JSON names no MeshFilter, so the original gained one on its own; the copy must end up
    // with a single filter, not a copied one plus a new one.
    EXPECT_EQ(copy.GetComponents<MeshFilter>().size(), 1u);
    EXPECT_FALSE(b.mesh().vertices.empty());
    Transform* eyeTransform = copy.transform().Find("Eye");
    ASSERT_NE(eyeTransform, nullptr);
    Entity& eye = eyeTransform->entity();
    // The Eye names no skeletonAnimation and takes the one above it in the hierarchy. In the copy
    // that has to be the copy's component, not the original's.
    EXPECT_EQ(eye.GetComponent<BoneFollower>()->skeleton(), &b);
    // The copy stands at x = 4 unscaled and unrotated, so the bone's x is simply added.
    EXPECT_NEAR(eye.transform().position().x, 4 + b.skeleton().FindBone("eye")->worldX, 1e-4f);
}

TEST(SkeletalAssets, MarineAndAlienHaveWhatTheGameUses) {
    test::EngineHarness t(SkeletalOnly());
    // The lists are the least a file must contain; further animations, skins or bones in it do not
    // fail the test.
    struct Case {
        const char* file;
        std::vector<std::string> animations;
        std::vector<std::string> skins;
        std::vector<std::string> bones;
    };
    for (const Case& c : {Case{"skeletons/marine.json",
                               {"stand", "running", "padR", "padL", "jump L", "jump R", "walk"},
                               {"LEFT", "RIGHT"},
                               {"armRight", "handRight", "barrelBackRight", "muzzleRight", "armLeft", "handLeft",
                                "barrelBackLeft", "muzzleLeft"}},
                          Case{"skeletons/alien.json", {"walk"}, {}, {"body", "eye"}}}) {
        // A failed load gives null, and the last log line is printed to tell why.
        auto data = t.engine().assets().Get<SkeletonData>(c.file);
        ASSERT_TRUE(data) << c.file << ": " << (t.log().lines.empty() ? "" : t.log().lines.back());
        for (const auto& a : c.animations) EXPECT_NE(data->FindAnimation(a), nullptr) << c.file << " " << a;
        for (const auto& s : c.skins) EXPECT_NE(data->FindSkin(s), nullptr) << c.file << " " << s;
        // On the data FindBone gives an index, negative when there is none, unlike the pointer
        // that Skeleton::FindBone returns.
        for (const auto& b : c.bones) EXPECT_GE(data->FindBone(b), 0) << c.file << " " << b;
        Skeleton skeleton(data);
        if (!c.skins.empty()) {
            EXPECT_FALSE(skeleton.skinName().empty()) << "a skin is worn from the start";
        }
        // Standing on its origin, the marine about 1.6 units tall.
        skeleton.UpdateWorldTransform();
        Mesh mesh;
        BuildSkeletonMesh(skeleton, mesh);
        // Starting from reversed extremes lets the first vertex set both bounds, and an empty mesh
        // leaves lo at 1e9, which fails the check below.
        float lo = 1e9f, hi = -1e9f;
        for (const Vec3& v : mesh.vertices) lo = std::min(lo, v.y), hi = std::max(hi, v.y);
        EXPECT_NEAR(lo, 0.0f, 0.05f) << c.file;
        // Two skins single out the marine; the alien's height is not checked.
        if (c.skins.size() == 2) {
            EXPECT_NEAR(hi - lo, 1.6f, 0.1f) << c.file;
        }
        // Coordinates outside 0 to 1 would sample beyond the atlas image.
        for (const Vec2& uv : mesh.uvs) EXPECT_TRUE(uv.x >= 0 && uv.x <= 1 && uv.y >= 0 && uv.y <= 1);
    }
}

}  // namespace
}  // namespace ms
