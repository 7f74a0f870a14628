#pragma once
// What each fuzz target does with one input, as the game's own loader would meet the file: shared by the
// libFuzzer programs (fuzz/FuzzMain.cpp) and the ordinary test that replays the kept crashing inputs.

#include <map>
#include <string>
#include <string_view>

namespace ms::fuzz {

using Target = void (*)(std::string_view input);

/// The targets by name ("fuzz_scene", "fuzz_template", "fuzz_skeleton", "fuzz_prefs",
/// "fuzz_input_script", "fuzz_json_fields", "fuzz_unit_library", "fuzz_save", "fuzz_http_text",
/// "fuzz_http_image", "fuzz_disk_cache", "fuzz_http_response", "fuzz_animator",
/// "fuzz_inventory").
const std::map<std::string, Target, std::less<>>& Targets();

/// Makes the shared engine and loads every scene of the assets once, so that the art generated on first
/// use (seconds of drawing) is cached before inputs are timed.
void WarmUp();

}  // namespace ms::fuzz
