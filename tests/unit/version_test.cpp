#include <gtest/gtest.h>

#include "host/tavui.h"

TEST(Version, IsOneAtAnyTime) { EXPECT_EQ(TAVUI_GetVersion(), 1u); }
