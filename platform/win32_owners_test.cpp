// The owners of GDI objects, global blocks and their locks and registry keys give
// back what they hold, once, when they go out of scope.
#include "platform/win32_owners.h"

#include <gtest/gtest.h>

#include <utility>

namespace platform {
namespace {

TEST(Win32OwnersTest, AGdiObjectIsDeletedOnceByItsLastOwner) {
    HBRUSH raw = CreateSolidBrush(RGB(1, 2, 3));
    ASSERT_EQ(GetObjectType(raw), static_cast<DWORD>(OBJ_BRUSH));
    {
        GdiObject<HBRUSH> first(raw);
        GdiObject<HBRUSH> second(std::move(first));
        EXPECT_FALSE(first.valid());
        first = GdiObject<HBRUSH>();  // the moved-from owner deletes nothing
        EXPECT_EQ(GetObjectType(raw), static_cast<DWORD>(OBJ_BRUSH));
    }
    EXPECT_EQ(GetObjectType(raw), 0u) << "deleted with its owner";
}

TEST(Win32OwnersTest, AGlobalBlockIsUnlockedBeforeItIsFreed) {
    HGLOBAL raw = GlobalAlloc(GHND, 64);
    ASSERT_TRUE(raw);
    {
        const GlobalBlock block(raw);
        {
            const GlobalBlockLock lock(block.get(), GlobalLock(block.get()));
            ASSERT_TRUE(lock.address());
            EXPECT_EQ(GlobalFlags(raw) & GMEM_LOCKCOUNT, 1u);
        }
        EXPECT_EQ(GlobalFlags(raw) & GMEM_LOCKCOUNT, 0u) << "unlocked with the lock";
        const GlobalBlockLock failed(block.get(), nullptr);  // a lock that was not had releases nothing
    }
    EXPECT_EQ(GlobalFlags(raw) & GMEM_LOCKCOUNT, 0u);
}

TEST(Win32OwnersTest, ARegistryKeyIsClosedWithItsOwner) {
    HKEY raw = nullptr;
    ASSERT_EQ(RegOpenKeyExW(HKEY_CURRENT_USER, L"Software", 0, KEY_READ, &raw), ERROR_SUCCESS);
    { const RegistryKey key(raw); }
    DWORD count = 0;
    EXPECT_NE(RegQueryInfoKeyW(raw, nullptr, nullptr, nullptr, &count, nullptr, nullptr, nullptr, nullptr, nullptr,
                               nullptr, nullptr),
              ERROR_SUCCESS)
        << "the closed key answers no more";
}

}  // namespace
}  // namespace platform
