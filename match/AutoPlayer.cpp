#include "match/AutoPlayer.h"

#include <algorithm>
#include <utility>

#include "match/Reset.h"
#include "platform/core/Engine.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"

namespace ms::match {

namespace {

/// The button under `root` whose click runs `reset`.
Button* RestartButton(Entity& root, const Reset& reset) {
    for (Button* b : root.GetComponents<Button>())
        for (const ActionBinding& binding : b->onClick.bindings)
            if (binding.target.Get() == &reset) return b;
    for (Transform* child : root.transform().children())
        if (Button* b = RestartButton(child->entity(), reset)) return b;
    return nullptr;
}

}  // namespace

AutoPlayer::AutoPlayer(Engine& engine) : Subsystem(engine) {}

void AutoPlayer::SetActive(bool active) {
    if (active_ && !active) LetGo();
    active_ = active;
}

void AutoPlayer::StartAttract() {
    active_ = true;
    attract_ = true;
    // The show's matches save their scores as any match does; none of it may reach the player's store.
    engine().prefs().BeginScratch();
    engine().LoadScene(kMatchScene);
}

void AutoPlayer::StopAttract() {
    attract_ = false;
    SetActive(false);
    // The show's scene plays out this frame (and saves its score once more): the scratch session ends
    // with it, when the menu has been loaded.
    endScratchOnLoad_ = true;
    engine().LoadScene(kMenuScene);
}

bool AutoPlayer::PlayerActed(const Input& input) {
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        if (input.GetKeyDown(static_cast<Key>(k))) return true;
    for (int b = 0; b < 3; ++b)
        if (input.GetMouseButtonDown(b)) return true;
    return std::any_of(input.touches().begin(), input.touches().end(), [](const Touch& t) { return t.began; });
}

void AutoPlayer::OnSceneLoaded() {
    if (std::exchange(endScratchOnLoad_, false)) engine().prefs().EndScratch();
    if (active_) LetGo();
    view_.Clear();
    panels_.clear();
    reached_.clear();
    census_ = 0.0f;
    panelTime_ = 0.0f;
    steering_.Reset();
    aim_.LetGo();
}

void AutoPlayer::BeginFrame() {
    // Before the bot's own inputs go in, whatever went down this frame came from a person.
    if (attract_ && PlayerActed(engine().input())) {
        StopAttract();
        return;
    }
    if (!active_) return;
    if (!view_.scanned()) Scan();
    // A paused match waits for its player; and a click meant for a result panel would land on the pause
    // panel above it.
    if (engine().time().timeScale == 0.0f) {
        LetGo();
        return;
    }
    if (HandlePanels()) return;
    BotHands hands;
    Play(hands);
    Apply(hands);
}

void AutoPlayer::Scan() {
    Scene& scene = engine().scene();
    view_.Scan(scene);
    for (Reset* reset : scene.FindAll<Reset>()) {
        Canvas* canvas = reset->GetComponent<Canvas>();
        Button* button = canvas ? RestartButton(reset->entity(), *reset) : nullptr;
        if (button) panels_.push_back({Ref<Canvas>(canvas), button->entity().Path()});
    }
}

bool AutoPlayer::HandlePanels() {
    for (const ResultPanel& panel : panels_) {
        const Canvas* canvas = panel.canvas.Get();
        if (!canvas || !canvas->enabled() || !canvas->entity().IsActiveInHierarchy()) continue;
        LetGo();
        // A player reads the result for a moment before playing again.
        panelTime_ += engine().time().unscaledDeltaTime();
        if (panelTime_ >= kPanelWait) {
            engine().input().PushElementCommand({"click", panel.restartPath});
            panelTime_ = 0.0f;
        }
        return true;
    }
    panelTime_ = 0.0f;
    return false;
}

void AutoPlayer::Play(BotHands& hands) {
    // Held back by the intro, or dead: nothing to do until a panel shows.
    if (!view_.PlayableMarine()) return;
    const float dt = engine().time().deltaTime();
    view_.Look(engine().scene());
    aim_.Learn();
    const BotView::Seen* target = view_.ChooseTarget();
    steering_.Steer(target, dt, hands);
    aim_.Aim(target, steering_, dt, hands);
    aim_.Trigger(dt, hands);
    Report(dt);
}

void AutoPlayer::Report(float dt) {
    const std::vector<DeckGraph::Deck>& decks = view_.decks();
    if (reached_.size() != decks.size()) reached_.assign(decks.size(), false);
    const int here = steering_.deckHere();
    if (here >= 0 && !reached_[static_cast<size_t>(here)]) {
        reached_[static_cast<size_t>(here)] = true;
        engine().log().Write("Bot: reached " + decks[static_cast<size_t>(here)].name);
    }
    census_ += dt;
    if (census_ < kCensusSeconds) return;
    census_ = 0.0f;
    std::vector<int> count(decks.size(), 0);
    int inTheAir = 0;
    for (const BotView::Seen& e : view_.enemies()) {
        const int deck = view_.DeckUnder(e.feet);
        if (deck >= 0)
            ++count[static_cast<size_t>(deck)];
        else
            ++inTheAir;
    }
    std::string line = "Bot: walkers";
    for (size_t i = 0; i < decks.size(); ++i)
        if (count[i] > 0) line += " " + decks[i].name + " " + std::to_string(count[i]);
    line += " (in the air " + std::to_string(inTheAir) + ")";
    engine().log().Write(line);
}

void AutoPlayer::Apply(const BotHands& hands) {
    Input& input = engine().input();
    input.SetGamepadStick(hands.stick);
    auto set = [&input](Key key, bool down) {
        if (input.GetKey(key) != down) input.SetKey(key, down);
    };
    set(Key::D, hands.walk > 0);
    set(Key::A, hands.walk < 0);
    set(Key::Space, hands.jump);
    set(Key::J, hands.shoot);
    aim_.Held(hands.stick);
}

void AutoPlayer::LetGo() {
    Input& input = engine().input();
    for (Key key : {Key::D, Key::A, Key::Space, Key::J})
        if (input.GetKey(key)) input.SetKey(key, false);
    input.SetGamepadStick({});
    aim_.LetGo();
}

}  // namespace ms::match
