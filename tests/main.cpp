#include "engine/core/StaticResets.h"

#include <gtest/gtest.h>

namespace {

// Singletons and other process-wide state start clean in every test.
class ResetStatics : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override { engine::StaticResets::ResetAll(); }
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new ResetStatics);
    return RUN_ALL_TESTS();
}
