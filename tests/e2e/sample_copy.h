// The archive that the end-to-end tests of the desktop copy open: sample.lzh, its work
// folder C:\tempa\sample and its desktop target, and the program started on it.
#pragma once

#include "app/resource_ids.h"
#include "tests/e2e/driver.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace e2e {

inline std::wstring Target() { return DesktopFolder() + L"\\sample"; }
inline std::wstring Work() { return WorkRoot() + L"\\sample"; }

// The program started on the sample, with its window shown and the copy offered.
inline std::unique_ptr<App> OpenSample() {
    auto app = std::make_unique<App>(Fixture(L"sample.lzh"));
    EXPECT_NE(app->WaitForWindow(), nullptr);
    EXPECT_TRUE(app->Enabled(IDC_CMDCOPY));
    return app;
}

}  // namespace e2e
