/*
 * Turns script text into commands ordered by frame and plays them into Input. Parse stops at the
 * first bad line, so a script is either complete or not returned at all. Apply moves the cursor
 * next_ forward through the sorted list and delivers each command once, which means it has to be
 * called with frames that don't go backwards. PlayInputScript hands the script to the engine,
 * which then calls Apply through the feed.
 */
#include "platform/input/InputScript.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/core/Engine.h"

namespace ms {

namespace {

bool ParseNumber(const std::string& word, float& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    // The whole word must be used up, so "12x" fails. from_chars also accepts "inf" and "nan",
    // which the last test refuses.
    return ec == std::errc{} && ptr == end && std::isfinite(out);
}

bool ParseInt(const std::string& word, long long& out) {
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, out);
    return ec == std::errc{} && ptr == end;
}

}  // namespace

std::optional<InputScript> InputScript::Parse(const std::string& text, const std::string& sourceName,
                                              std::string* error) {
    InputScript script;
    std::istringstream lines(text);
    std::string line;
    int lineNumber = 0;
    // Captures lineNumber by reference, so the message names the line being read at the time of
    // the call. The error pointer may be null.
    auto fail = [&](const std::string& reason) -> std::optional<InputScript> {
        if (error) *error = sourceName + ":" + std::to_string(lineNumber) + ": " + reason;
        return std::nullopt;
    };
    while (std::getline(lines, line)) {
        ++lineNumber;
        // Files are opened in binary mode, so Windows line ends leave a '\r' here that would
        // otherwise end up in typed text.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::istringstream in(line);
        std::vector<std::string> words;
        for (std::string w; in >> w;) words.push_back(w);
        if (words.empty() || words[0][0] == '#') continue;
        Command c;
        c.line = lineNumber;
        if (!ParseInt(words[0], c.frame) || c.frame < 0)
            return fail("the frame number '" + words[0] + "' is not a frame");
        if (words.size() < 2) return fail("a command is missing after the frame number");
        const std::string& verb = words[1];
        // Counts all words, including the frame and the verb: "10 key down D" is 4.
        auto wantArgs = [&](size_t n) { return words.size() == n; };
        if (verb == "key") {
            if (!wantArgs(4) || (words[2] != "down" && words[2] != "up")) return fail("expected 'key down|up KEY'");
            // Verb and action are joined into one string, which is what Apply compares against.
            c.verb = "key " + words[2];
            c.key = KeyFromName(words[3]);
            if (c.key == Key::Unknown) return fail("unknown key '" + words[3] + "'");
        } else if (verb == "mouse") {
            if (words.size() < 3)
                return fail("expected 'mouse move X Y', 'mouse delta DX DY' or 'mouse down|up BUTTON'");
            c.verb = "mouse " + words[2];
            if (words[2] == "move" || words[2] == "delta") {
                if (!wantArgs(5) || !ParseNumber(words[3], c.position.x) || !ParseNumber(words[4], c.position.y))
                    return fail("expected 'mouse " + words[2] + " X Y' with numbers");
            } else if (words[2] == "down" || words[2] == "up") {
                long long b = 0;
                // The range is checked on the wide value, before it is narrowed to int.
                if (!wantArgs(4) || !ParseInt(words[3], b) || b < 0 || b > 2)
                    return fail("mouse buttons are 0, 1 or 2");
                c.id = static_cast<int>(b);
            } else {
                return fail("unknown mouse action '" + words[2] + "'");
            }
        } else if (verb == "touch") {
            // Makes words[3] readable for both forms; the exact count depends on the action and is
            // checked below.
            if (words.size() < 4) return fail("expected 'touch down|move ID X Y' or 'touch up ID'");
            c.verb = "touch " + words[2];
            long long id = 0;
            if (!ParseInt(words[3], id)) return fail("the finger id '" + words[3] + "' is not a number");
            c.id = static_cast<int>(id);
            if (words[2] == "down" || words[2] == "move") {
                if (!wantArgs(6) || !ParseNumber(words[4], c.position.x) || !ParseNumber(words[5], c.position.y))
                    return fail("expected 'touch " + words[2] + " ID X Y' with numbers");
            } else if (words[2] == "up") {
                if (!wantArgs(4)) return fail("expected 'touch up ID'");
            } else {
                return fail("unknown touch action '" + words[2] + "'");
            }
        } else if (verb == "type") {
            // The text is the rest of the line after one space, as typed (spaces kept).
            size_t at = line.find("type") + 4;
            // The first word is a number, so the first "type" in the line is the verb itself. In
            // "5 type  hi" it ends at index 6 and the text starts at 7, which keeps the second
            // space. "5 type" fails, while "5 type " with one space after it gives an empty text.
            if (at >= line.size()) return fail("expected 'type TEXT'");
            c.verb = verb;
            c.path = line.substr(at + 1);
        } else if (verb == "press" || verb == "release" || verb == "click") {
            if (!wantArgs(3)) return fail("expected '" + verb + " PATH' (an entity path without spaces)");
            c.verb = verb;
            c.path = words[2];
        } else {
            return fail("unknown command '" + verb + "'");
        }
        script.commands_.push_back(std::move(c));
    }
    // Apply stops at the first command that lies in the future, so the list must be in frame
    // order. The stable sort keeps file order within a frame, so a key down written before its key
    // up stays before it.
    std::stable_sort(script.commands_.begin(), script.commands_.end(),
                     [](const Command& a, const Command& b) { return a.frame < b.frame; });
    return script;
}

std::optional<InputScript> InputScript::LoadFile(const std::string& path, std::string* error) {
    // A folder opens as a stream that reads nothing, which would pass for an empty script.
    std::error_code ec;
    // The error_code overload doesn't throw; a path that can't be examined counts as not a regular
    // file.
    if (!std::filesystem::is_regular_file(path, ec)) {
        if (error)
            *error = "cannot read the input script " + path +
                     (std::filesystem::is_directory(path, ec) ? " (it is a folder)" : " (no such file)");
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error) *error = "cannot read the input script " + path;
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return Parse(text.str(), path, error);
}

void InputScript::Apply(long long frame, Input& input) {
    // Using <= catches up on skipped frames: with commands at 3 and 5, a first call with frame 6
    // delivers both, in order.
    while (next_ < commands_.size() && commands_[next_].frame <= frame) {
        // The verbs tested below are the strings Parse builds. What falls through to the last
        // branch is press, release or click, passed on with its path.
        const Command& c = commands_[next_++];
        if (c.verb == "key down")
            input.SetKey(c.key, true);
        else if (c.verb == "key up")
            input.SetKey(c.key, false);
        else if (c.verb == "mouse move")
            input.SetMousePosition(c.position);
        else if (c.verb == "mouse delta")
            input.AddMouseMotion(c.position);
        else if (c.verb == "mouse down")
            input.SetMouseButton(c.id, true);
        else if (c.verb == "mouse up")
            input.SetMouseButton(c.id, false);
        else if (c.verb == "touch down")
            input.TouchDown(c.id, c.position);
        else if (c.verb == "touch move")
            input.TouchMove(c.id, c.position);
        else if (c.verb == "touch up")
            input.TouchUp(c.id);
        else if (c.verb == "type")
            input.AddTypedText(c.path);
        else
            input.PushElementCommand({c.verb, c.path});
    }
}

void PlayInputScript(Engine& engine, InputScript script) {
    // The closure owns the script, and it is mutable because Apply advances the script's cursor
    // between frames.
    engine.SetInputFeed(
        [script = std::move(script)](long long frame, Input& input) mutable { script.Apply(frame, input); });
}

}  // namespace ms
