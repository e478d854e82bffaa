#pragma once

#include "engine/assets/Assets.h"

#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

// An assets folder of its own for one test, removed afterwards; text assets are written into it.
class CsvTestFiles {
public:
    CsvTestFiles() {
        const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
        root = std::filesystem::temp_directory_path() / ("pop_csv_" + std::string(test->test_suite_name()) +
                                                         "_" + test->name() + "_" + std::to_string(getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "CSV");
        engine::Assets::SetRoot(root);
    }
    ~CsvTestFiles() { std::filesystem::remove_all(root); }

    /// Writes `text` byte for byte as the asset "CSV/<name>" (file CSV/<name>.csv).
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream out(root / "CSV" / (name + ".csv"), std::ios::binary | std::ios::trunc);
        out << text;
    }

    std::filesystem::path root;
};
