/*
 * Provides the fixture for the PlayerPrefs tests: it closes the shared store around each test,
 * gives the test a temporary folder and offers helpers to read, write and list files there.
 */
#pragma once
// A fresh folder per test and no store left open between tests.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"

namespace engine {

class PrefsTest : public testing::Test {
public:
    // Static and public so that free functions and lambdas without captures can call it. A missing
    // file reads as an empty string.
    static std::string ReadBytes(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    static void WriteBytes(const std::string& path, const std::string& bytes) {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }

protected:
    void SetUp() override {
        PlayerPrefs::Close();
        std::string pattern = testing::TempDir() + "kestrune-prefs-XXXXXX";
        // mkdtemp writes the chosen name over the X characters, so it needs the string's own
        // writable buffer.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        _dir = pattern;
    }

    void TearDown() override {
        // The store is closed before its folder is removed. The error_code overload then keeps a
        // failed removal from throwing.
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(_dir, ec);
    }

    std::string PathIn(const std::string& name) const { return (std::filesystem::path(_dir) / name).string(); }

    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(_dir))
            names.push_back(entry.path().filename().string());
        // directory_iterator gives no fixed order; sorting makes the result repeatable.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string _dir;
};

}  // namespace engine
