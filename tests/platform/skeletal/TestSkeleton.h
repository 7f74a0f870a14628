#pragma once
// A small skeleton for the runtime tests: a root with a body box, an arm (rotated 90 degrees, so world
// transforms are not trivially the identity) with a hand that holds a gun, two skins and a few animations.

#include <memory>

#include <gtest/gtest.h>

#include "platform/skeletal/SkeletonLoader.h"

namespace ms::test {

inline constexpr const char* kTestSkeletonJson = R"({
  "atlas": {"image": "test.png", "width": 64, "height": 32},
  "skin": "A",
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 1, "y": 0, "rotation": 90, "length": 1},
    {"name": "hand", "parent": "arm", "x": 1}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "box"},
    {"name": "gun", "bone": "hand", "attachment": "gun", "color": [1, 0.5, 0.5, 1]}
  ],
  "skins": {
    "default": {"body": {"box": {"region": [0, 0, 16, 16], "width": 2, "height": 2}}},
    "A": {"gun": {"gun": {"region": [16, 0, 16, 8], "width": 1, "height": 0.5, "x": 0.5}}},
    "B": {"gun": {"gun": {"region": [32, 0, 16, 8], "width": 2, "height": 0.5, "x": 1},
                  "flash": {"region": [48, 0, 16, 16], "width": 0.5, "height": 0.5}}}
  },
  "animations": {
    "swing": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}}},
    "lift": {
      "bones": {"hand": {"translate": [{"time": 0, "x": 0, "y": 0}, {"time": 0.5, "x": 0, "y": 2}]},
                "root": {"scale": [{"time": 0, "x": 2, "y": 1}]}},
      "slots": {"gun": {"color": [{"time": 0, "color": [0, 0, 0, 1]}]}}
    },
    "hide": {"duration": 0.5, "slots": {"gun": {"attachment": [{"time": 0, "name": null}]}}},
    "step": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 10, "curve": "stepped"}, {"time": 2, "angle": 50}]}}},
    "spin": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 30}, {"time": 1, "angle": 30}]}}}
  }
})";

inline std::shared_ptr<SkeletonData> LoadTestSkeleton() {
    SkeletonLoadResult r = ParseSkeletonData(kTestSkeletonJson, "skeletons/test.json");
    EXPECT_TRUE(r) << r.error;
    return r.data;
}

}  // namespace ms::test
