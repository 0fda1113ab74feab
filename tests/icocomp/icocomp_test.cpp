// Compiling text art into icons and pointer shapes.
#include <gtest/gtest.h>

#include "icocomp/art.h"

namespace {

// Feeds drawn text to compileArt and checks the packed bytes, or on a refusal the words of the
// error. Most inputs are built by rows, which repeats one line. The last test passes compiled
// bytes on to programIconPicture and samples the RGBA picture it returns.
std::string rows(int count, const std::string& row) {
    std::string text;
    for (int i = 0; i < count; ++i) {
        text += row + "\n";
    }
    return text;
}

TEST(IconArt, PacksSetPixelsBitSevenFirst) {
    std::string art = "#......#\n" + rows(10, "........") + ".#.....#\n";
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(compileArt(art, 8, 12, &bytes, &error)) << error;
    ASSERT_EQ(bytes.size(), 12u);
    EXPECT_EQ(bytes[0], 0x81);
    EXPECT_EQ(bytes[11], 0x41);

    // 40 pixels take 5 bytes a row, so 20 rows give 100. The last pixel, column 39, is bit 0 of
    // byte 4. The vector still holds the 12 bytes from above, so the size also shows that old
    // contents are replaced.
    const std::string icon = "#" + std::string(38, '.') + "#\n" + rows(19, std::string(40, '.'));
    ASSERT_TRUE(compileArt(icon, 40, 20, &bytes, &error)) << error;
    ASSERT_EQ(bytes.size(), 100u);
    EXPECT_EQ(bytes[0], 0x80);
    EXPECT_EQ(bytes[4], 0x01);
}

TEST(IconArt, ToleratesCrLfCommentsAndTrailingBlankLines) {
    // The "\r" in the row and the "\n" added by rows make each line end in CR LF.
    const std::string art = "; the arrow\r\n" + rows(12, "#.......\r") + "\n\n";
    std::vector<uint8_t> bytes;
    std::string error;
    ASSERT_TRUE(compileArt(art, 8, 12, &bytes, &error)) << error;
    EXPECT_EQ(bytes, std::vector<uint8_t>(12, 0x80));
}

TEST(IconArt, RejectsMisshapenArt) {
    // Errors count rows and columns from 1: an x after three full rows and three dots is "row 4
    // column 4". The blank-row case has 12 lines in all, so only the width of row 6 can give it
    // away.
    struct Case {
        const char* name;
        std::string art;
        const char* says; // part of the error
    } cases[] = {
        {"too few rows", rows(11, "........"), "11 rows"},
        {"too many rows", rows(13, "........"), "13 rows"},
        {"short row", rows(5, "........") + ".......\n" + rows(6, "........"), "row 6"},
        {"long row", rows(12, "........."), "row 1"},
        {"other character", rows(3, "........") + "...x....\n" + rows(8, "........"),
         "row 4 column 4"},
        {"blank row inside", rows(5, "........") + "\n" + rows(6, "........"), "row 6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes;
        std::string error;
        EXPECT_FALSE(compileArt(c.art, 8, 12, &bytes, &error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

} // namespace

// The program's icon: the icon's pixels 3 x 3, black on the desktop's cyan, on a tile whose
// rounded corners are transparent.
TEST(IconArt, ProgramIconShowsTheIconOnATile) {
    std::string art = "#" + std::string(39, '.') + "\n";
    for (int i = 1; i < 20; ++i) {
        art += std::string(40, '.') + "\n";
    }
    std::vector<uint8_t> icon;
    std::string error;
    ASSERT_TRUE(compileArt(art, 40, 20, &icon, &error)) << error;
    const std::vector<uint8_t> rgba = programIconPicture(icon);
    ASSERT_EQ(rgba.size(), size_t(PROGRAM_ICON_SIZE) * PROGRAM_ICON_SIZE * 4);
    auto pixel = [&](int x, int y) {
        const uint8_t* p = &rgba[(size_t(y) * PROGRAM_ICON_SIZE + size_t(x)) * 4];
        // Red ends up in the top byte and alpha in the lowest, so 0x00AAAAFF is opaque cyan and 0
        // is fully transparent.
        return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | p[3];
    };
    const int left = (PROGRAM_ICON_SIZE - 120) / 2;
    const int top = (PROGRAM_ICON_SIZE - 60) / 2;
    EXPECT_EQ(pixel(0, 0), 0u); // a corner
    EXPECT_EQ(pixel(PROGRAM_ICON_SIZE - 1, PROGRAM_ICON_SIZE - 1), 0u);
    EXPECT_EQ(pixel(left, top), 0x000000FFu); // the set pixel
    // Offset 2 is the last pixel of the first 3 x 3 block; offset 3 already belongs to the next
    // one.
    EXPECT_EQ(pixel(left + 2, top + 2), 0x000000FFu);
    EXPECT_EQ(pixel(left + 3, top), 0x00AAAAFFu);            // its clear neighbour
    EXPECT_EQ(pixel(PROGRAM_ICON_SIZE / 2, 1), 0x00AAAAFFu); // the tile's edge
}
