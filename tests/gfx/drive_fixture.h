// GfxTest with a temporary C: drive as the current drive, for the readers of font, icon and
// pointer files.
#pragma once

#include <string>

#include "gfx_fixture.h"
#include "pc/machine.h"
#include "support/velmora_test.h"

class GfxDriveTest : public GfxTest {
  protected:
    explicit GfxDriveTest(unsigned assets = ASSETS_NONE) : drive(assets) {}
    void SetUp() override {
        GfxTest::SetUp();
        machineReset();
        ASSERT_TRUE(machineMapDrive('C', drive.driveC, false));
        ASSERT_TRUE(machineSetCurrentDirectory("C:\\"));
    }
    void TearDown() override {
        GfxTest::TearDown();
        machineReset();
    }
    // Writes `bytes` as a file at the root of C:.
    void put(const std::string& name, const std::string& bytes) {
        writeFile(drive.onC(name), bytes);
    }
    TempDrive drive;
};
