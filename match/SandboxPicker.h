#pragma once
// The start menu's list of demo scenes. The SANDBOX button opens it over the main panel; a row opens its
// scene (click, tap, or the arrow keys and Enter), BACK or Escape closes it. A scene opened from here gets
// a way back (SandboxReturn), which reopens this list when it brings the player back to the menu. Scenes
// open through the loading screen ("Loading", with its progress bar) and the kit's scene loader.

#include <memory>
#include <string>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ms {
class Canvas;
struct Sprite;
class UiImage;
class RectTransform;
}  // namespace ms

namespace ms::match {

class SandboxPicker : public Behaviour {
public:
    Ref<Canvas> panel;        ///< the picker, hidden until SANDBOX is clicked
    Ref<Canvas> mainPanel;    ///< the start menu's panel, hidden while the picker shows
    Ref<RectTransform> list;  ///< where the rows are built, two columns filling its rect
    std::string rowSprite = "art/match/panel";
    std::string selectedRowSprite = "art/match/button";

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;

    /// Bound to SANDBOX: shows the list with its first row selected.
    void Open();
    /// Bound to BACK: the start menu's panel again.
    void Close();
    /// Opens the scene of a row through the loading screen, with a way back to this list.
    void OpenScene(const std::string& scene);

    bool IsOpen() const { return open_; }
    /// The scenes listed, in order (those of this build only).
    const std::vector<std::string>& scenes() const { return scenes_; }
    int selected() const { return selected_; }

    /// The next start menu opens the list at once (a player coming back from a demo scene).
    static void ReopenOnNextStart() { reopen_ = true; }

private:
    void BuildRows();
    void Select(int index);

    bool open_ = false;
    int selected_ = 0;
    int rowsPerColumn_ = 1;
    std::vector<std::string> scenes_;
    std::vector<Ref<UiImage>> rows_;
    std::shared_ptr<Sprite> rowSprite_;
    std::shared_ptr<Sprite> selectedSprite_;
    static bool reopen_;
};

}  // namespace ms::match
