/*
 * Checks the unit objects that CreateBasicUnit attaches to an entity without being components
 * themselves. The caller owns each one through the returned shared pointer, while the kit advances
 * those that are still alive and enabled, between Update and LateUpdate. Frames last 0.03125 s, so
 * the play time of part 0 tells how many frames an object was advanced. The tests use this to
 * check order, disabling, destruction, time scale and failing callbacks.
 */
#include <gtest/gtest.h>

#include "platform/bodyparts/BasicUnit.h"
#include "platform/bodyparts/TransformLink.h"
#include "platform/bodyparts/UnitBody.h"
#include "platform/render/MeshFilter.h"
#include "tests/platform/bodyparts/UnitFixture.h"

namespace ms {
namespace {

using KitObjects = test::UnitScene;

// Records, from the frame's Update and LateUpdate, how far the unit's animation had run.
class Watcher : public Behaviour {
public:
    // Must be set before the first frame in which this component is enabled, since both methods
    // use it without a check.
    UnitSkeleton* skeleton = nullptr;
    // No play time is negative, so -1 means that the method has not run yet.
    float seenInUpdate = -1.0f;
    float seenInLateUpdate = -1.0f;
    void Update() override { seenInUpdate = skeleton->BodyPartTime(0); }
    void LateUpdate() override { seenInLateUpdate = skeleton->BodyPartTime(0); }
};

TEST_F(KitObjects, ABasicUnitDrawsIntoItsBodyAndAdvancesInTheSkeletonsSlotOfTheFrame) {
    Entity& e = UnitEntity("Hero", 10, 20);
    auto object = CreateBasicUnit(e.transform(), nullptr);
    UnitSkeleton& skeleton = object->Require<UnitSkeleton>();
    std::vector<std::string> order;
    Watcher& watcher = e.AddComponent<Watcher>();
    watcher.skeleton = &skeleton;
    PlayCallbacks callbacks;
    // Records the time Update last saw, which shows whether the trigger came before or after
    // Update in its frame.
    callbacks.onTrigger = [&](const std::string&) {
        order.push_back("trigger after Update " + std::to_string(watcher.seenInUpdate));
    };
    object->Require<UnitAnimation>().PlayAnimType(lib->Type("Punch"), Direction8::Down, 1.0f, callbacks);
    t.Step(7);  // frame 2 starts at 0.2 s, reached in the seventh frame (0.21875 s)
    // Update saw the six earlier advances, 6 x 0.03125 = 0.1875, and LateUpdate saw the seventh as
    // well. The skeleton therefore moved between the two.
    EXPECT_FLOAT_EQ(watcher.seenInUpdate, 0.1875f);
    EXPECT_FLOAT_EQ(watcher.seenInLateUpdate, 0.21875f);
    EXPECT_EQ(order, (std::vector<std::string>{"trigger after Update 0.187500"}));
    MeshFilter* filter = e.transform().Find("Body")->entity().GetComponent<MeshFilter>();
    ASSERT_NE(filter, nullptr);
    // Compares pointers: the filter shares the skeleton's mesh, so later poses show without being
    // copied over.
    EXPECT_EQ(filter->sharedMesh(), skeleton.mesh());
    EXPECT_EQ(filter->sharedMesh()->vertices.size(), 20u);
    EXPECT_EQ(object->GetPosition(), (Vec3{10, 20, 0}));
    e.transform().SetPosition({-5, 1, 0});
    EXPECT_EQ(object->GetPosition(), (Vec3{-5, 1, 0}));
    // No frame has run since the move, so the part's position is worked out from the transform as
    // it is now: -5 + 4 and 1 + 5.
    EXPECT_EQ(skeleton.GetBodyPartPosition("HandR"), (Vec3{-1, 6, 0}));  // frame 2: (4, 5) from the body
    EXPECT_TRUE(NoErrors());
}

TEST_F(KitObjects, ADisabledObjectNeitherAdvancesNorWritesItsMesh) {
    Entity& e = UnitEntity("Hero", 0, 0);
    auto object = CreateBasicUnit(e.transform(), nullptr);
    UnitSkeleton& skeleton = object->Require<UnitSkeleton>();
    object->Require<UnitAnimation>().PlayAnimType(lib->Type("Walk"), Direction8::Down);
    t.Step(5);
    EXPECT_FLOAT_EQ(skeleton.BodyPartTime(0), 0.15625f);
    object->SetEnabled(false);
    // With the mesh emptied, a write by the disabled object would leave vertices behind.
    skeleton.mesh()->Clear();
    int received = 0;
    skeleton.SetMeshReceiver([&](const std::shared_ptr<Mesh>&) { ++received; });
    t.Step(5);
    EXPECT_FLOAT_EQ(skeleton.BodyPartTime(0), 0.15625f);
    EXPECT_TRUE(skeleton.mesh()->vertices.empty());
    EXPECT_EQ(received, 0);
    object->SetEnabled(true);
    t.Step(1);
    // Goes on from 0.15625 by a single frame; the five frames spent disabled are not made up for.
    EXPECT_FLOAT_EQ(skeleton.BodyPartTime(0), 0.1875f);
    EXPECT_EQ(received, 1);
    EXPECT_FALSE(skeleton.mesh()->vertices.empty());
}

TEST_F(KitObjects, DestroyedOrDroppedObjectsAreNeverUpdatedAgain) {
    Entity& e = UnitEntity("Hero", 0, 0);
    auto kept = CreateBasicUnit(e.transform(), nullptr);
    auto destroyed = CreateBasicUnit(e.transform(), nullptr);
    auto dropped = CreateBasicUnit(e.transform(), nullptr);
    int droppedUpdates = 0;
    // The receiver is called once per update even though this unit plays nothing, so it serves as
    // an update counter.
    dropped->Require<UnitSkeleton>().SetMeshReceiver([&](const std::shared_ptr<Mesh>&) { ++droppedUpdates; });
    for (auto* o : {&kept, &destroyed}) (*o)->Require<UnitAnimation>().PlayAnimType(lib->Type("Walk"), Direction8::Up);
    EXPECT_EQ(kit().objectCount(), 3u);
    t.Step(1);
    EXPECT_EQ(droppedUpdates, 1);
    // Destroy ends an object that its owner still holds, while the reset below lets go of one
    // without calling Destroy.
    destroyed->Destroy();
    dropped.reset();  // its owner let go of it: the kit holds no strong reference
    t.Step(3);
    EXPECT_EQ(droppedUpdates, 1);
    // The destroyed object can still be read through the test's pointer. It kept the one frame it
    // got, while the other unit ran all four.
    EXPECT_FLOAT_EQ(destroyed->Require<UnitSkeleton>().BodyPartTime(0), 0.03125f);
    EXPECT_FLOAT_EQ(kept->Require<UnitSkeleton>().BodyPartTime(0), 0.125f);
    EXPECT_EQ(kit().objectCount(), 1u);
    EXPECT_FALSE(destroyed->IsEnabled());
}

TEST_F(KitObjects, GroupsHaveTheirOwnTimeScaleAndRelatedObjectsLiveWithTheObject) {
    Entity& e = UnitEntity("Hero", 0, 0);
    auto object = CreateBasicUnit(e.transform(), nullptr);
    auto related = std::make_shared<int>(7);
    std::weak_ptr<int> watch = related;
    // Moved, not copied, so that the object holds the only strong reference; a copy left here
    // would keep the value alive after the object is gone.
    object->AddRelatedObject(std::move(related));
    object->Require<UnitAnimation>().PlayAnimType(lib->Type("Walk"), Direction8::Up);
    kit().SetGroupTimeScale(UpdateGroup::Unit, 0.5f);
    t.Step(4);
    // Four frames at half speed: 4 x 0.03125 x 0.5 = 0.0625. A scale of 0 then holds the time
    // there.
    EXPECT_FLOAT_EQ(object->Require<UnitSkeleton>().BodyPartTime(0), 0.0625f);
    kit().SetGroupTimeScale(UpdateGroup::Unit, 0.0f);
    t.Step(4);
    EXPECT_FLOAT_EQ(object->Require<UnitSkeleton>().BodyPartTime(0), 0.0625f);
    EXPECT_FALSE(watch.expired());
    object.reset();
    EXPECT_TRUE(watch.expired());
}

TEST_F(KitObjects, AUnitWithoutABodyChildOrAFailingCallbackIsReported) {
    Entity& bare = t.Build(R"({"name": "Bare"})");
    EXPECT_THROW(CreateBasicUnit(bare.transform(), nullptr), MissingReference);

    Entity& e = UnitEntity("Hero", 0, 0);
    Watcher& owner = e.AddComponent<Watcher>();
    // This component has no skeleton, so its Update must not run; it only lends its name to the
    // error report.
    owner.SetEnabled(false);
    auto object = CreateBasicUnit(e.transform(), nullptr, &owner);
    PlayCallbacks callbacks;
    callbacks.onTrigger = [](const std::string&) { throw MissingReference("the target is gone"); };
    object->Require<UnitAnimation>().PlayAnimType(lib->Type("Punch"), Direction8::Down, 1.0f, callbacks);
    // Fifteen frames are 0.46875 s, past the end of the 0.4 s strike, so a repeated trigger or an
    // animation stopped by the exception would show.
    t.Step(15);
    int reports = 0;
    // Each matching line adds one, so the final count catches a missing report as well as a
    // repeated one.
    for (const std::string& line : t.log().lines)
        reports +=
            line.find("Watcher.BodyParts on \"Hero\": MissingReference: the target is gone") != std::string::npos;
    EXPECT_EQ(reports, 1);
    EXPECT_FLOAT_EQ(object->Require<UnitSkeleton>().BodyPartTime(0), 0.4f);  // ran to its end
}

TEST_F(KitObjects, TheKitsDataThatCannotBeLoadedIsAMissingReference) {
    // Has to come before the unit is created, because creating it is what needs the data.
    kit().SetDataPath("test/none.json");
    Entity& e = UnitEntity("Hero", 0, 0);
    EXPECT_THROW(CreateBasicUnit(e.transform(), nullptr), MissingAnimation);
    // The exception tells the caller that the unit cannot be made, and the log says which file is
    // the cause.
    EXPECT_TRUE(t.log().Contains("test/none.json: cannot be read"));
}

}  // namespace
}  // namespace ms
