#pragma once
// A scripted input source for headless runs and tests. One command per line, `FRAME VERB ARGS`:
//   key down D | key up D | mouse move X Y | mouse delta DX DY | mouse down 0 | mouse up 0 |
//   touch down ID X Y | touch move ID X Y | touch up ID | press PATH | release PATH | click PATH |
//   type TEXT (the rest of the line, typed as text)
// Positions are pixels of a 1280x720 screen; `mouse delta` moves the mouse by DX, DY pixels without a
// position, as a locked cursor reports it (mouse look). Blank lines and lines starting with '#' are ignored.

#include <optional>
#include <string>
#include <vector>

#include "platform/core/Input.h"

namespace ms {

class Engine;

class InputScript {
public:
    struct Command {
        long long frame = 0;
        std::string verb;  ///< "key down", "mouse move", "touch up", "press", ...
        Key key = Key::Unknown;
        int id = 0;  ///< mouse button or finger
        Vec2 position{};
        std::string path;  ///< UI element for press/release/click; the text for type
        int line = 0;
    };

    /// Parses a script; on a bad line returns nothing and sets `error` to "FILE:LINE: reason".
    static std::optional<InputScript> Parse(const std::string& text, const std::string& sourceName, std::string* error);
    static std::optional<InputScript> LoadFile(const std::string& path, std::string* error);

    /// Moves every command `frames` later (a script written from frame 0 played from the middle of a run).
    void ShiftFrames(long long frames) {
        for (Command& c : commands_) c.frame += frames;
    }
    /// Feeds the commands of `frame` into the input state.
    void Apply(long long frame, Input& input);
    bool finished() const { return next_ >= commands_.size(); }
    const std::vector<Command>& commands() const { return commands_; }

private:
    std::vector<Command> commands_;
    size_t next_ = 0;
};

/// Makes `script` the engine's input feed: its commands reach the input state each frame before the
/// platform's own sources.
void PlayInputScript(Engine& engine, InputScript script);

}  // namespace ms
