#include "platform/kit/SceneLoader.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Files.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Texture.h"

namespace ms::kit {

namespace {

/// Every string literal of a JSON text, with whether it was the value of a "template" key. Only the
/// strings matter here (which art and templates a scene names), so no full parse is needed.
struct Literal {
    std::string text;
    bool templateName;
};

std::vector<Literal> StringLiterals(const std::string& json) {
    std::vector<Literal> out;
    std::string lastKey;
    for (size_t i = 0; i < json.size(); ++i) {
        if (json[i] != '"') continue;
        std::string s;
        for (++i; i < json.size() && json[i] != '"'; ++i) {
            if (json[i] == '\\' && i + 1 < json.size()) {
                ++i;
                if (json[i] == 'u') {  // names of assets are plain ASCII: an escaped character ends the interest
                    i += 4;
                    s += '?';
                    continue;
                }
            }
            s += json[i];
        }
        size_t next = json.find_first_not_of(" \t\r\n", i + 1);
        if (next != std::string::npos && json[next] == ':') {
            lastKey = s;
            continue;
        }
        out.push_back({s, lastKey == "template"});
    }
    return out;
}

}  // namespace

SceneLoader& SceneLoader::Of(Engine& engine) { return engine.Get<SceneLoader>(); }

bool SceneLoader::Load(const std::string& target) { return Load(target, loadingScene); }

bool SceneLoader::Load(const std::string& target, const std::string& loading) {
    for (const std::string* name : {&target, &loading})
        if (!engine().SceneExists(*name)) {
            engine().log().Write("SceneLoader: cannot load \"" + target + "\": there is no scene \"" + *name + "\"");
            return false;
        }
    target_ = target;
    loading_ = loading;
    steps_.clear();
    done_ = 0;
    state_ = State::Switching;
    engine().LoadScene(loading);
    return true;
}

void SceneLoader::GoOn() {
    if (state_ != State::Pending) return;
    state_ = State::Running;
    steps_ = {{Step::Read, target_}};
    done_ = 0;
}

float SceneLoader::Progress() const {
    switch (state_) {
        case State::Idle: return 1.0f;
        // Asked for and not begun: nothing of it is done yet, so a bar starts empty.
        case State::Switching:
        case State::Pending: return 0.0f;
        case State::Running:
            return steps_.empty() ? 1.0f : static_cast<float>(done_) / static_cast<float>(steps_.size());
    }
    return 1.0f;
}

void SceneLoader::EndFrame() {
    for (int n = 0; n < std::max(stepsPerFrame, 1) && state_ == State::Running && done_ < steps_.size(); ++n) {
        const Step step = steps_[done_];
        ++done_;
        RunStep(step);
    }
}

void SceneLoader::OnSceneLoaded() {
    const std::string& now = engine().scene().name();
    if (state_ == State::Switching && now == loading_) {
        state_ = State::Pending;
    } else if (state_ != State::Idle) {
        // The target is in (the load is done), or some other load came between: either way nothing waits.
        state_ = State::Idle;
        steps_.clear();
        done_ = 0;
    }
}

void SceneLoader::Plan() {
    seen_.clear();
    if (auto text = ReadFile(engine().config().assetsDir / "scenes" / (target_ + ".json"))) ScanForAssets(*text);
    steps_.push_back({Step::Build, target_});
}

void SceneLoader::ScanForAssets(const std::string& text) {
    RenderSystem& render = engine().Get<RenderSystem>();
    for (const Literal& literal : StringLiterals(text)) {
        std::string name = literal.text;
        bool isTemplate = literal.templateName;
        if (name.starts_with("template:")) {
            name = name.substr(9);
            isTemplate = true;
        }
        if (name.empty() || std::find(seen_.begin(), seen_.end(), name) != seen_.end()) continue;
        if (isTemplate) {
            // Engine::Template refuses anything but a plain file name; so does the plan.
            if (name.find_first_of("/\\") != std::string::npos || name.find("..") != std::string::npos) continue;
            auto templateText = ReadFile(engine().config().assetsDir / "templates" / (name + ".json"));
            if (!templateText) continue;
            seen_.push_back(name);
            ScanForAssets(*templateText);
            steps_.push_back({Step::Template, name});
        } else if (render.art().Has(name) || name.ends_with(".png")) {
            seen_.push_back(name);
            steps_.push_back({Step::Art, name});
        }
    }
}

void SceneLoader::RunStep(const Step& step) {
    switch (step.kind) {
        case Step::Read: Plan(); break;
        case Step::Template: engine().Template(step.name); break;
        // Drawn (or read) once into the asset cache, where the scene's renderers find it when it is built.
        case Step::Art: engine().assets().Get<Texture>(step.name); break;
        case Step::Build: {
            std::string error;
            if (!engine().LoadSceneNow(step.name, &error)) {
                engine().log().Write("SceneLoader: " + error);
                state_ = State::Idle;
            }
            break;
        }
    }
}

}  // namespace ms::kit
