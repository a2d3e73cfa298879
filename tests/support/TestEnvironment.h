#pragma once
#include <gtest/gtest.h>

namespace gatehold::test {

// Returns the process to a clean start before every test: engine state, singletons, assets.
void ResetProcess();

class ResetEachTest : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { ResetProcess(); }
    void OnTestEnd(const ::testing::TestInfo&) override { ResetProcess(); }
};

}  // namespace gatehold::test
