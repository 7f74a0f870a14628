/*
 * Feeds ParseCommandLine one full set of headless options and checks every field it fills, then
 * feeds it bad argument lists that must yield a false result and leave a message in the caller's
 * string.
 */
#include "app/CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace ms {
namespace {

TEST(CommandLine, OptionsAndErrors) {
    std::string error;
    auto cl =
        ParseCommandLine({"--headless", "--scene", "Gallery", "--frames", "5", "--dt", "0.02", "--seed", "9"}, &error);
    ASSERT_TRUE(cl) << error;
    EXPECT_TRUE(cl->headless);
    EXPECT_EQ(cl->scene, "Gallery");
    EXPECT_EQ(cl->frames, 5);
    EXPECT_FLOAT_EQ(cl->dt, 0.02f);
    EXPECT_EQ(cl->seed, 9u);
    // Each list breaks one rule: a negative count, a value left out, a frame time of zero or not a
    // number, an unknown option, two scene sources at once, a negative seed.
    for (const auto& args : std::vector<std::vector<std::string>>{{"--frames", "-1"},
                                                                  {"--frames"},
                                                                  {"--dt", "0"},
                                                                  {"--dt", "abc"},
                                                                  {"--what"},
                                                                  {"--scene", "A", "--scene-file", "B"},
                                                                  {"--seed", "-4"}}) {
        // The failure label reads args[0], so a list added above must not be empty.
        EXPECT_FALSE(ParseCommandLine(args, &error)) << args[0];
        EXPECT_FALSE(error.empty());
    }
}

}  // namespace
}  // namespace ms
