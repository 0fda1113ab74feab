// Icon images, their captions, and reading icon files.
#include "drive_fixture.h"

namespace {

// Runs in mode 13h, where one byte is one pixel, so positions and colours can be read back
// directly. The mode is set after the base SetUp because that resets the adapter and graphics
// state.
class IconTest : public GfxDriveTest {
  protected:
    void SetUp() override {
        GfxDriveTest::SetUp();
        startMode(0x13);
    }
    // A font whose every glyph is one pixel at its top-left and advances 7.
    void loadMarkFont(uint8_t height) {
        std::string file;
        for (int code = FIRST_GLYPH; code < FIRST_GLYPH + GLYPH_RECORDS; ++code) {
            // A record is the width class 8 followed by one byte per row. 0x84 sets columns 0 and
            // 5 of the top row, and with columns 6 and 7 empty the advance is 7.
            file += '\x08';
            file += '\x84';
            file += std::string(height - 1, '\0');
        }
        put("MARK.FON", file);
        farFree(shell.screen.normalFont);
        // loadFont leaves the pointer alone when the file cannot be opened, so it is cleared first
        // for the check below to notice that.
        shell.screen.normalFont = nullptr;
        loadFont("MARK.FON", &shell.screen.normalFont);
        ASSERT_NE(shell.screen.normalFont, nullptr);
        shell.look.fontHeight = height;
    }
    // Columns of row y holding a pixel.
    static std::vector<int> row(int y) {
        std::vector<int> columns;
        for (int x = 0; x < 320; ++x) {
            if (pixel(x, y) != 0) {
                columns.push_back(x);
            }
        }
        return columns;
    }
};

// The image is 40 pixels wide, 5 bytes a row, top bit leftmost. Byte 7 is row 1, byte 2, and 0x20
// is column 2 within it, so x is 16 + 2 = 18.
TEST_F(IconTest, BitsMapToPixels) {
    struct Case {
        size_t byte;
        uint8_t bits;
        int x, y; // the one pixel drawn, relative to the icon
    } cases[] = {{0, 0x80, 0, 0}, {99, 0x01, 39, 19}, {7, 0x20, 18, 1}, {54, 0x01, 39, 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.byte);
        clearScreen(0);
        IconBitmap icon{};
        icon.bits[c.byte] = c.bits;
        // The empty caption leaves the bitmap as the one source of pixels, and the scan of the
        // whole screen also finds any drawn outside the icon.
        drawIcon(30, 40, &icon, "", 6);
        int count = 0;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 320; ++x) {
                if (pixel(x, y) != 0) {
                    EXPECT_EQ(pixel(x, y), 6);
                    EXPECT_EQ(x, 30 + c.x);
                    EXPECT_EQ(y, 40 + c.y);
                    ++count;
                }
            }
        }
        EXPECT_EQ(count, 1);
    }
}

TEST_F(IconTest, CaptionSitsBelowAndIsCut) {
    for (uint8_t height : {uint8_t(8), uint8_t(16)}) {
        SCOPED_TRACE(int(height));
        clearScreen(0);
        loadMarkFont(height);
        IconBitmap blank{};
        drawIcon(20, 30, &blank, "AAAAAAAAAAAAAA", 2);
        // Its bottom row is y + 35, so it starts at y + 28 or y + 20; no glyph starts at or
        // after x + 62.
        const std::vector<int> starts = row(30 + 36 - height);
        // Glyphs start at 20, 27 and so on up to 76; the next would be at 83, past the limit of
        // 82. That makes nine glyphs with two marks each, the last mark at 76 + 5.
        EXPECT_EQ(starts.size(), 18u);
        EXPECT_EQ(starts.front(), 20);
        EXPECT_EQ(starts.back(), 20 + 56 + 5);
    }
}

TEST_F(IconTest, FilesGiveTheirFirstHundredBytes) {
    struct Case {
        const char* name;
        std::string bytes; // the file's contents
        int16_t result;
    } cases[] = {
        {"LONG.ICO", std::string(100, '\x11') + std::string(50, '\x22'), 1},
        {"SHORT.ICO", std::string(30, '\x33'), 1},
        {"EMPTY.ICO", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        put(c.name, c.bytes);
        IconBitmap* icon = nullptr;
        ASSERT_EQ(loadIconFile(&icon, c.name), c.result);
        ASSERT_NE(icon, nullptr);
        for (size_t i = 0; i < ICON_BYTES; ++i) {
            // Bytes past the end of a short file must read as zero, and those after the first
            // hundred of a long one are ignored.
            const uint8_t want = i < c.bytes.size() ? uint8_t(c.bytes[i]) : 0;
            ASSERT_EQ(icon->bits[i], want) << i;
        }
        farFree(icon);
    }
    // A non-null start value, never dereferenced here, shows that a failed load stores null
    // itself.
    IconBitmap* icon = reinterpret_cast<IconBitmap*>(this);
    EXPECT_EQ(loadIconFile(&icon, "NONE.ICO"), 0);
    EXPECT_EQ(icon, nullptr);
    const uint32_t inUse = heapBytesInUse();
    heapFailNth(1);
    icon = reinterpret_cast<IconBitmap*>(this);
    // LONG.ICO still exists from the loop above, so the failure comes from the allocation, and the
    // heap must end as it was.
    EXPECT_EQ(loadIconFile(&icon, "LONG.ICO"), 0);
    EXPECT_EQ(icon, nullptr);
    EXPECT_EQ(heapBytesInUse(), inUse);
}

TEST_F(IconTest, SampleDriveIconsAreWholeImages) {
    TempDrive sample(ASSETS_ICONS);
    for (const char* name :
         {"RUNPRMPT", "FILEMAN", "CPANEL", "CLOCK", "WNDWDFLT", "PREFSET", "EXTBIND", "LNKSMITH"}) {
        const std::string bytes = readFile(sample.onC(std::string("ICONS/") + name + ".ICO"));
        // At exactly this size the loader has nothing to pad or cut.
        EXPECT_EQ(bytes.size(), size_t(ICON_BYTES)) << name;
        EXPECT_NE(bytes, std::string(ICON_BYTES, '\0')) << name;
    }
    // The temporary drive lives until the end of the full expression, so the file is read before
    // the drive is destroyed.
    EXPECT_EQ(readFile(TempDrive(ASSETS_CURSOR).onC("NORMAL.CUR")).size(), 12u);
}

} // namespace
