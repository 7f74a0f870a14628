/*
 * Turns the argument list into a CommandLine, or into a one-line reason for refusing it.
 * ParseCommandLine walks the arguments once from left to right and gives up at the first one it
 * cannot take; numbers pass through ParseNumber and then a range check in their own branch.
 * UsageText is separate fixed text, so a new option or a changed default has to be entered there
 * by hand as well.
 */
#include "app/CommandLine.h"

#include <charconv>
#include <cmath>

namespace ms {

namespace {
// Succeeds only if the whole text is one number that fits T. For "12x" from_chars stops at the x,
// so ptr != end and the result is false, although `out` already holds 12. Empty text, a leading
// space or a leading plus fail too.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end;
}
}  // namespace

std::string UsageText() {
    return "usage: mothership [--scene NAME | --scene-file PATH] [--headless] [--frames N] [--dt SECONDS]\n"
           "                  [--seed N] [--input FILE] [--dump FILE] [--screenshot FILE]\n"
           "                  [--data-dir DIR] [--log FILE] [--autoplay] [--device auto|gl|gles|sdl] [--help]\n"
           "\n"
           "  --scene NAME        open the scene assets/scenes/NAME.json (default: the start menu)\n"
           "  --scene-file PATH   open a scene file from anywhere\n"
           "  --headless          no window; frames run at the fixed --dt\n"
           "  --frames N          stop after N frames (headless runs default to 600)\n"
           "  --dt SECONDS        frame time of headless runs (default 1/60)\n"
           "  --seed N            seed of the random generator (default 12345)\n"
           "  --input FILE        input script: lines 'FRAME VERB ARGS'\n"
           "  --dump FILE         write the state of every entity as JSON at exit\n"
           "  --screenshot FILE   write a PNG of the last frame at exit\n"
           "  --data-dir DIR      folder of prefs.json and Saves/ (default: the per-user data folder)\n"
           "  --log FILE          write every log line to FILE\n"
           "  --autoplay          a bot plays the marine\n"
           "  --device KIND       drawing device: auto (OpenGL, else OpenGL ES, else SDL's renderer), gl, gles,\n"
           "                      or sdl (SDL's renderer: 2D only)\n";
}

// A repeated option overwrites the earlier value. --help does not end the walk, so an unknown
// option after it still fails.
std::optional<CommandLine> ParseCommandLine(const std::vector<std::string>& args, std::string* error) {
    CommandLine cl;
    auto fail = [&](const std::string& why) -> std::optional<CommandLine> {
        if (error) *error = why;
        return std::nullopt;
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // Takes the next argument and moves `i` past it, so the loop does not read it as an
        // option. In "--scene --headless" the name counts as missing; a single dash is let
        // through, so "--frames -1" gets as far as the range check.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].starts_with("--")) return false;
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h")
            cl.help = true;
        else if (a == "--headless")
            cl.headless = true;
        else if (a == "--autoplay")
            cl.autoplay = true;
        else if (a == "--scene") {
            if (!value(cl.scene)) return fail("--scene needs a scene name");
        } else if (a == "--scene-file") {
            if (!value(cl.sceneFile)) return fail("--scene-file needs a path");
        } else if (a == "--input") {
            if (!value(cl.input)) return fail("--input needs a file");
        } else if (a == "--dump") {
            if (!value(cl.dump)) return fail("--dump needs a file");
        } else if (a == "--screenshot") {
            if (!value(cl.screenshot)) return fail("--screenshot needs a file");
        } else if (a == "--data-dir") {
            if (!value(cl.dataDir)) return fail("--data-dir needs a folder");
        } else if (a == "--log") {
            if (!value(cl.log)) return fail("--log needs a file");
        } else if (a == "--device") {
            if (!value(cl.device) ||
                (cl.device != "auto" && cl.device != "gl" && cl.device != "gles" && cl.device != "sdl"))
                return fail("--device needs auto, gl, gles or sdl");
        } else if (a == "--frames") {
            // The default of -1 means no --frames was given, so a negative count is refused here;
            // 0 is valid and runs no frame.
            if (!value(v) || !ParseNumber(v, cl.frames) || cl.frames < 0)
                return fail("--frames needs a whole number of frames (0 or more)");
        } else if (a == "--dt") {
            // from_chars also reads "nan" and "inf". NaN would pass both range comparisons, since
            // each is false for it, hence the isfinite test.
            if (!value(v) || !ParseNumber(v, cl.dt) || !std::isfinite(cl.dt) || cl.dt <= 0.0f || cl.dt > 1.0f)
                return fail("--dt needs a frame time in seconds, above 0 and at most 1");
            cl.dtGiven = true;
        } else if (a == "--seed") {
            // For an unsigned type from_chars accepts no minus sign, so "-1" fails instead of
            // wrapping round to 4294967295.
            if (!value(v) || !ParseNumber(v, cl.seed)) return fail("--seed needs a whole number from 0 to 4294967295");
        } else {
            return fail("unknown option '" + a + "' (see --help)");
        }
    }
    // Checked after the loop so that the conflict is found whichever option came first.
    if (!cl.scene.empty() && !cl.sceneFile.empty()) return fail("use either --scene or --scene-file, not both");
    return cl;
}

}  // namespace ms
