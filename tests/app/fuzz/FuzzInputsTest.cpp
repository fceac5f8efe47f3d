#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/testing/Harness.h"
#include "fuzz/FuzzTargets.h"

// Every fuzz target run over its seeds and over every input a fuzzer once found to break it
// (fuzz/regressions/TARGET/), so a fault fixed stays fixed in the ordinary build.

namespace fs = std::filesystem;

namespace {

std::vector<fs::path> Inputs(const std::string& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (auto& entry : fs::directory_iterator(fs::path(ZAVIKOM_SOURCE_DIR) / "fuzz" / folder, ec))
        if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
}

TEST(FuzzInputsTest, EveryTargetTakesItsSeedsAndPastFindings) {
    engine::testing::Harness h;
    for (const auto& target : fuzz::Targets()) {
        SCOPED_TRACE(target.Name);
        const auto seeds = Inputs(std::string("seeds/") + target.Name);
        EXPECT_FALSE(seeds.empty()) << "every target has seeds";
        auto inputs = seeds;
        for (auto& found : Inputs(std::string("regressions/") + target.Name)) inputs.push_back(found);
        for (const auto& file : inputs) {
            SCOPED_TRACE(file.string());
            std::ifstream in(file, std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
            target.Run(bytes.data(), bytes.size());
        }
    }
}

}  // namespace
