/*
 * Runs the linked tests with a reset listener appended, which googletest then owns and deletes.
 */
#include <gtest/gtest.h>

#include "tests/support/TestEnvironment.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new gatehold::test::ResetEachTest());
    return RUN_ALL_TESTS();
}
