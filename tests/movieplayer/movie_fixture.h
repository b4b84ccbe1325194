// Fixtures of the movie-library tests: a fresh temporary folder as the current directory (the
// error log is written there), file helpers and the error log's lines.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "movieplayer/aErrorLog.h"

class MovieFolder : public ::testing::Test {
protected:
    void SetUp() override {
        old_ = std::filesystem::current_path();
        std::random_device rd;
        dir_ = std::filesystem::temp_directory_path() / ("movie-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(dir_);
        std::filesystem::current_path(dir_);
        aMovieLogRestart();
    }
    void TearDown() override {
        std::filesystem::current_path(old_);
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    static void WriteFile(const std::string& name, const std::vector<uint8_t>& bytes) {
        std::ofstream f(name, std::ios::binary);
        f.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    }
    static std::vector<std::string> LogLines() {
        std::ifstream f(kMovieErrorLog);
        std::vector<std::string> lines;
        // Lines end as in text files of the system the game comes from (carriage return too).
        for (std::string line; std::getline(f, line);) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    static std::string LogText() {
        std::ifstream f(kMovieErrorLog);
        std::stringstream s;
        s << f.rdbuf();
        return s.str();
    }
    std::filesystem::path dir_, old_;
};
