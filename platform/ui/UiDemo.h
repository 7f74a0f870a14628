#pragma once
// The Gallery's UI demo: a bar that fills and empties over and over, and a button counter. Its action
// "CountClick" adds one to `clicks` and shows the count on `counterText`.

#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"

namespace ms {

class Text;
class UiImage;

class UiDemo final : public Behaviour {
public:
    Ref<UiImage> bar;
    Ref<Text> counterText;
    /// Bars per second: 0.25 fills the bar in 4 s, then empties it in 4 s.
    float fillSpeed = 0.25f;
    int clicks = 0;

    void CountClick();

    void Start() override;
    void Update() override;
    void Fields(FieldVisitor& v) override;

private:
    float phase_ = 0.0f;  ///< 0..2: filling up to 1, emptying after
};

}  // namespace ms
