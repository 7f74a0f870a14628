// Every input a fuzzer once crashed on (kept under tests/fuzz_cases/TARGET/ after the fix) and every seed
// of the corpora goes through its target again: under the sanitizers a relapse fails here.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "fuzz/FuzzInputs.h"
#include "platform/core/Files.h"

namespace ms::fuzz {
namespace {

namespace fs = std::filesystem;

TEST(FuzzCases, KeptCrashingInputsAndSeedsLoadWithoutASanitizerReport) {
    const fs::path root = MOTHERSHIP_FUZZ_CASES;
    int replayed = 0;
    for (const auto& [name, target] : Targets()) {
        const fs::path folder = root / name;
        if (!fs::is_directory(folder)) continue;
        for (const auto& entry : fs::directory_iterator(folder)) {
            SCOPED_TRACE(entry.path().string());
            auto input = ReadFile(entry.path());
            ASSERT_TRUE(input);
            target(*input);
            ++replayed;
        }
    }
    for (const auto& entry : fs::directory_iterator(root / "seeds")) {
        SCOPED_TRACE(entry.path().string());
        auto input = ReadFile(entry.path());
        ASSERT_TRUE(input);
        for (const auto& [name, target] : Targets()) target(*input);
        ++replayed;
    }
    EXPECT_GT(replayed, 0);
}

}  // namespace
}  // namespace ms::fuzz
