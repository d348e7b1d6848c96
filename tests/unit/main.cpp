// The unit tests run on the scriptable platform: the program hands it and
// its text codec to the core before the first test, as the DLL's entry
// does with the real ones.
#include <gtest/gtest.h>

#include "forms/platform.h"
#include "platform/headless/headless_platform.h"

int main(int argc, char** argv) {
    tav::forms::UseServices(tav::headless::Services());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
