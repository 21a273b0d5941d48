// A test fixture for the end-to-end tests that need nothing but the program started
// without an archive: a fresh copy, no work root before or after, and the program
// closed at the end of each test.
#pragma once

#include "tests/e2e/driver.h"

#include <gtest/gtest.h>

#include <memory>

namespace e2e {

class StartedAppTest : public ::testing::Test {
protected:
    void SetUp() override {
        RemoveTree(WorkRoot());
        InstallProgram();
        app_ = std::make_unique<App>();
        ASSERT_NE(app_->WaitForWindow(), nullptr);
    }
    void TearDown() override {
        if (app_) {
            EXPECT_TRUE(app_->Close());
        }
        RemoveTree(WorkRoot());
    }
    std::unique_ptr<App> app_;
};

}  // namespace e2e
