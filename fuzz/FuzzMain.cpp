// One libFuzzer program per target: MOTHERSHIP_FUZZ_TARGET names the entry of Targets() it feeds.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/FuzzInputs.h"

// libFuzzer calls the initializer once before the first input, so the listed targets pay for
// drawing the art there and not inside a timed input.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    const std::string_view name = MOTHERSHIP_FUZZ_TARGET;
    if (name == "fuzz_scene" || name == "fuzz_template" || name == "fuzz_save" || name == "fuzz_http_text" ||
        name == "fuzz_http_image" || name == "fuzz_animator" || name == "fuzz_inventory")
        ms::fuzz::WarmUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Looked up on the first input only; at() throws for a name the table lacks.
    static const ms::fuzz::Target target = ms::fuzz::Targets().at(MOTHERSHIP_FUZZ_TARGET);
    target(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
