// A case this Wine cannot decide, shown by a standard control of the test's
// own and reported as known: a line of its own in the output and the test's
// `known` property in its report, not a failure.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace tav::e2e {

inline void Known(const std::string& what) {
    ::testing::Test::RecordProperty("known", what);
    std::printf("[  KNOWN   ] %s\n", what.c_str());
}

}  // namespace tav::e2e
