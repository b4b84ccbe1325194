// A fresh temporary game folder per test, and raw access to the files in it.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "platform/kernel/path.h"

// Gives each test a new, randomly named directory, makes it the platform layer's game folder, and
// clears that setting before deleting the directory. The byte helpers open files under the same
// path directly, so a test can compare the exact bytes on disk with what engine code wrote there.
// A derived fixture that overrides SetUp or TearDown has to call these versions too.
class TempGameFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("bw-base-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        platform::SetGameFolder(dir_.string());
    }
    void TearDown() override {
        platform::SetGameFolder("");
        // With an error_code, a failed delete is ignored instead of throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::vector<uint8_t> ReadBytes(const std::string& name) const {
        std::ifstream in(dir_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    void WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) const {
        std::ofstream out(dir_ / name, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }

    std::filesystem::path dir_;
};
