// Reading the pointer shape file.
#include "gfx/drive_fixture.h"
#include "input/input.h"
#include "pc/heap.h"
#include "wm/window.h"

namespace {

// Puts shape files on a test drive and checks what the loader makes of them, first as rows in
// memory, then as pixels drawn through initPointer and updatePointer. A shape is 12 bytes, one per
// row, with the high bit as the leftmost pixel. The file must be there before the load, and the
// global pointer state is reset around each test.
class ShapeTest : public GfxDriveTest {
  protected:
    void SetUp() override {
        GfxDriveTest::SetUp();
        inputReset();
    }
    void TearDown() override {
        inputReset();
        farFree(shell.pointer.dragArea);
        shell.pointer.dragArea = nullptr;
        GfxDriveTest::TearDown();
    }
};

TEST_F(ShapeTest, ShapeIsTheFileOrTransparent) {
    // LONG has 14 bytes, of which the last two are ignored. SHORT has three, so rows 3 to 11 must
    // be 0, with nothing left over from LONG's 0x81 rows.
    struct Case {
        const char* name;
        std::string bytes; // contents when the file exists
        bool exists;
    } cases[] = {
        {"FULL.CUR", "\x80\xC0\xE0\xF0\xF8\xFC\xFE\xFF\xF8\xD8\x8C\x0C", true},
        {"LONG.CUR", std::string(12, '\x81') + "\xFF\xFF", true},
        {"SHORT.CUR", "\xFF\x7E\x3C", true},
        {"NONE.CUR", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.exists) {
            put(c.name, c.bytes);
        }
        loadPointerShape(c.name);
        ASSERT_NE(shell.pointer.pointerShape, nullptr);
        for (size_t i = 0; i < 12; ++i) {
            EXPECT_EQ(shell.pointer.pointerShape->rows[i],
                      i < c.bytes.size() ? uint8_t(c.bytes[i]) : 0)
                << i;
        }
    }
}

TEST_F(ShapeTest, InitPointerLoadsNormalCur) {
    put("NORMAL.CUR", std::string(12, '\x80'));
    startMode(0x12);
    MouseState* mouse = initPointer();
    ASSERT_NE(mouse, nullptr);
    ASSERT_NE(shell.pointer.pointerShape, nullptr);
    EXPECT_EQ(shell.pointer.pointerShape->rows[11], 0x80);
    // A white screen shows the one-column shape in colour 0 at (160, 100 .. 111).
    clearScreen(15);
    updatePointer(mouse, shell.screen.videoMemory, PTR_SAVE);
    updatePointer(mouse, shell.screen.videoMemory, PTR_DRAW);
    for (int y = 98; y < 114; ++y) {
        EXPECT_EQ(pixel(160, y), y >= 100 && y < 112 ? 0 : 15) << y;
        EXPECT_EQ(pixel(161, y), 15) << y;
    }
}

} // namespace
