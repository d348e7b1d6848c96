// The module's code linked into a test program runs on the real platform:
// the program hands it and the system's text codec to the core before the
// first test, as the DLL's entry does.
#include <gtest/gtest.h>

#include "forms/platform.h"
#include "platform/win32/win32_platform.h"

int main(int argc, char** argv) {
    tav::forms::UseServices(tav::win32::Services());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
