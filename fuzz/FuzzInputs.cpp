#include "fuzz/FuzzInputs.h"

#include <filesystem>
#include <fstream>
#include <vector>

#include "fuzz/FuzzShared.h"
#include "fuzz/LoaderTargets.h"
#include "platform/bodyparts/UnitLibraryLoader.h"
#include "platform/core/Engine.h"
#include "platform/core/FieldVisitor.h"
#include "platform/core/Files.h"
#include "platform/core/Input.h"
#include "platform/core/JsonDocument.h"
#include "platform/core/JsonFieldReader.h"
#include "platform/core/PreferenceStore.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneBuilder.h"
#include "platform/input/InputScript.h"
#include "platform/render/DrawList.h"
#include "platform/skeletal/Skeleton.h"
#include "platform/skeletal/SkeletonLoader.h"
#include "platform/ui/UiSystem.h"
#include "ui/GridSavesDemo.h"
#include "ui/SaveSystem.h"
#include "ui/WebDemo.h"
#include "ui/WebRequests.h"

namespace ms::fuzz {

namespace {

// A scene file: loaded, then played for a few frames, so that physics, drawing and behaviours meet
// whatever the loader let through.
void LoadScene(std::string_view input) {
    Engine& engine = SharedEngine();
    static const auto file = Scratch("scene.json");
    if (!WriteScratch(file, input)) return;
    std::string error;
    if (engine.LoadSceneFile(file, &error))
        for (int frame = 0; frame < 3; ++frame) engine.RunFrame(1.0f / 60.0f);
}

// A template: built into a store of its own, copied into a live scene and played for a frame.
void LoadTemplate(std::string_view input) {
    Engine& engine = SharedEngine();
    if (engine.scene().name() != "PhysicsDrop") engine.LoadSceneNow("PhysicsDrop");
    Scene store(engine, /*live=*/false);
    std::string error;
    if (Entity* made = BuildTemplate(store, std::string(input), "fuzz.json", &error)) {
        // The copy may end itself in its first frame (an effect with no lifetime left).
        Ref<Entity> copy(engine.scene().Instantiate(*made, Vec3{0, 2, 0}));
        engine.RunFrame(1.0f / 60.0f);
        if (Entity* alive = copy.Get()) engine.scene().Destroy(*alive);
        engine.RunFrame(1.0f / 60.0f);
    }
    store.Clear(/*keepSurvivors=*/false);
}

// Skeleton data: parsed, then posed.
void LoadSkeleton(std::string_view input) {
    SkeletonLoadResult result = ParseSkeletonData(input, "fuzz.json");
    if (!result.data) return;
    Skeleton skeleton(result.data);
    skeleton.UpdateWorldTransform();
}

// The body-part kit's animation data: parsed (it has no other effects to exercise).
void LoadUnitLibrary(std::string_view input) { ParseUnitLibrary(input, "fuzz.json"); }

// The preference store's file: read (kept aside when corrupt), changed, written back and read again.
void LoadPrefs(std::string_view input) {
    static const auto folder = Scratch("prefs");
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "prefs.json", std::ios::binary | std::ios::trunc)
        .write(input.data(), static_cast<std::streamsize>(input.size()));
    Log log;
    PreferenceStore store(folder, log);
    store.SetInt("fuzzed", static_cast<int>(input.size()));
    store.Save();
    PreferenceStore again(folder, log);
}

// An input script: parsed and played into the input state frame by frame.
void PlayInputScript(std::string_view input) {
    std::string error;
    auto script = InputScript::Parse(std::string(input), "fuzz.txt", &error);
    if (!script) return;
    Input state;
    for (long long frame = 0; frame < 64; ++frame) {
        state.BeginFrame();
        script->Apply(frame, state);
    }
}

// A save-file-like record through the field reader (save files and body-part data use it).
struct Part {
    std::string name;
    Color colour = Color::White();
    float mass = 1.0f;
    int count = 0;
    void Fields(FieldVisitor& v) {
        v.Field("name", name);
        v.Field("colour", colour);
        v.Field("mass", mass);
        v.Field("count", count);
    }
};

struct Record {
    bool finished = false;
    int level = 1;
    double seconds = 0.0;
    Vec2 spawn{};
    Vec3 camera{};
    std::vector<Part> parts;
    std::vector<float> scores;
    void Fields(FieldVisitor& v) {
        v.Field("finished", finished);
        v.Field("level", level);
        v.Field("seconds", seconds);
        v.Field("spawn", spawn);
        v.Field("camera", camera);
        v.Field("parts", parts);
        v.Field("scores", scores);
    }
};

void ReadFields(std::string_view input) {
    auto doc = JsonDocument::Parse(input, "fuzz.json");
    if (!doc) return;
    Record record;
    JsonFieldReader reader(*doc);
    record.Fields(reader);
}

/// The one behaviour of type T in the scene `name`, which is loaded first when another one is on.
template <class T>
T* DemoOf(const std::string& name) {
    Engine& engine = SharedEngine();
    if (engine.scene().name() != name) engine.LoadSceneNow(name);
    std::vector<T*> found = engine.scene().FindAll<T>();
    return found.empty() ? nullptr : found.front();
}

/// Lays out and rasterises the UI as a drawn frame would, without a screen to draw on.
void DrawUi() {
    UiSystem& ui = SharedEngine().Get<UiSystem>();
    ui.Layout();
    DrawList list;
    ui.BuildDrawList(list);
}

// A save file of the GridSaves scene: the only file in the save folder, loaded by the scene's L.
void LoadSave(std::string_view input) {
    GridSavesDemo* demo = DemoOf<GridSavesDemo>("GridSaves");
    if (!demo) return;
    const std::filesystem::path folder = SaveSystem::SAVE_FOLDER();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    std::filesystem::create_directories(folder, ec);
    if (!WriteScratch(folder / "save.txt", input)) return;
    demo->LoadGrid();
    SharedEngine().RunFrame(1.0f / 60.0f);
}

// An HTTP body fetched as text, shown by the Web scene and rasterised as its label draws it.
void ShowHttpText(std::string_view input) {
    WebDemo* demo = DemoOf<WebDemo>("Web");
    if (!demo) return;
    demo->ShowText(WebRequests::BodyText(std::string(input)));
    DrawUi();
}

// An HTTP body fetched as a picture: decoded, shown by the Web scene and laid out.
void ShowHttpImage(std::string_view input) {
    WebDemo* demo = DemoOf<WebDemo>("Web");
    if (!demo) return;
    std::string error;
    if (auto texture = WebRequests::BodyTexture(input, "http://fuzz/picture", &error))
        demo->ShowPicture(std::move(texture));
    // Laid out at the picture's size; not drawn, as drawing would rasterise the status text every run
    // (the text target covers that) and take four fifths of the time.
    SharedEngine().Get<UiSystem>().Layout();
}

}  // namespace

void WarmUp() {
    Engine& engine = SharedEngine();
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(engine.config().assetsDir / "scenes", ec)) {
        std::string error;
        if (engine.LoadSceneFile(entry.path(), &error))
            for (int frame = 0; frame < 3; ++frame) engine.RunFrame(1.0f / 60.0f);
    }
}

const std::map<std::string, Target, std::less<>>& Targets() {
    static const std::map<std::string, Target, std::less<>> targets = {
        {"fuzz_scene", &LoadScene},
        {"fuzz_template", &LoadTemplate},
        {"fuzz_skeleton", &LoadSkeleton},
        {"fuzz_prefs", &LoadPrefs},
        {"fuzz_input_script", &PlayInputScript},
        {"fuzz_json_fields", &ReadFields},
        {"fuzz_unit_library", &LoadUnitLibrary},
        {"fuzz_save", &LoadSave},
        {"fuzz_http_text", &ShowHttpText},
        {"fuzz_http_image", &ShowHttpImage},
        {"fuzz_disk_cache", &LoadDiskCacheEntry},
        {"fuzz_http_response", &ReceiveHttpResponse},
        {"fuzz_animator", &PlayAnimator},
        {"fuzz_inventory", &PlayInventory},
    };
    return targets;
}

}  // namespace ms::fuzz
