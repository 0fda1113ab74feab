// A clean emulated PC with a temporary C: drive for each DOS-layer test.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dos/dos.h"
#include "dos/file.h"
#include "pc/frontend.h"
#include "pc/machine.h"
#include "support/velmora_test.h"

class DosTest : public ::testing::Test {
  protected:
    TempDrive drive{ASSETS_NONE}; // C: lives in drive.driveC

    void SetUp() override {
        platformSetFrontEnd(nullptr);
        machineReset();
        ASSERT_TRUE(machineMapDrive('C', drive.driveC, false));
        dosSetDrive(2);
    }
    void TearDown() override {
        platformSetFrontEnd(nullptr);
        machineReset();
    }

    // Every entry find first / find next return, as "NAME" or "NAME/" for folders.
    static std::vector<std::string> list(const char* pattern, uint8_t attributes) {
        std::vector<std::string> names;
        DosFindData dta{};
        for (uint16_t error = dosFindFirst(pattern, attributes, &dta); error == DOS_OK;
             error = dosFindNext(&dta))
            names.push_back(std::string(dta.name) + ((dta.attribute & ATTR_DIRECTORY) ? "/" : ""));
        return names;
    }

    // The contents of a DOS file read in byte mode; "<error N>" when it cannot be opened.
    static std::string readDos(const char* path) {
        DosError error = DOS_OK;
        File* file = fileOpen(path, "rb", &error);
        if (!file)
            return "<error " + std::to_string(error) + ">";
        std::string text;
        for (int c = fileGetc(file); c != FILE_EOF; c = fileGetc(file))
            text += static_cast<char>(c);
        fileClose(file);
        return text;
    }
};
