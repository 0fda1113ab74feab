// The window's icon is the icon installed for desktops: the same PNG, 128 x 128.
#include <gtest/gtest.h>

#include "host/program_icon.h"
#include "host/screenshot.h"
#include "support/velmora_test.h"

namespace {

TEST(ProgramIcon, TheWindowShowsTheInstalledIcon) {
    const std::string installed = VELMORA_BUILD_DIR "/velmora.png";
    EXPECT_EQ(readFile(installed),
              std::string(reinterpret_cast<const char*>(PROGRAM_ICON_PNG), PROGRAM_ICON_PNG_SIZE));
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    std::string error;
    ASSERT_TRUE(readPng(installed, &rgba, &width, &height, &error)) << error;
    EXPECT_EQ(width, 128);
    EXPECT_EQ(height, 128);
}

} // namespace
