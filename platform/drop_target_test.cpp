// Drops on real windows under the real OLE and shell: a data object dragged with
// DoDragDrop, and WM_DROPFILES with an HDROP as the shell builds it.
#include "platform/drop_target.h"

#include "tests/e2e/choose_drop_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

using platform::DropEvent;
using platform::DropTarget;

// Runs the window's queue until nothing is left in it; the drop target hands its
// drops to the handler from there.
void PumpMessages() {
    for (int round = 0; round < 20; ++round) {
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
        Sleep(5);
    }
}

const wchar_t* PlainWindowClass() {
    static const wchar_t* name = [] {
        WNDCLASSW windowClass{};
        windowClass.lpfnWndProc = DefWindowProcW;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.lpszClassName = L"DropTargetTestWindow";
        RegisterClassW(&windowClass);
        return windowClass.lpszClassName;
    }();
    return name;
}

class DropTargetTest : public ::testing::Test {
protected:
    // OLE and the windows stay for the whole suite: starting OLE and taking a window
    // off the screen each cost seconds under Wine. Each test makes its own targets.
    static void SetUpTestSuite() {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        window_ = CreateWindowExW(0, PlainWindowClass(), L"drops", WS_POPUP | WS_VISIBLE, 100, 100, 500, 300, nullptr,
                                  nullptr, nullptr, nullptr);
        edit_ = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_MULTILINE, 20, 20, 200, 150, window_,
                                nullptr, nullptr, nullptr);
        ASSERT_TRUE(window_ && edit_);
        PumpMessages();
    }
    static void TearDownTestSuite() {
        DestroyWindow(window_);
        OleUninitialize();
    }
    void TearDown() override {
        windowTarget_.reset();
        editTarget_.reset();
    }
    void AcceptOnBoth() {
        windowTarget_ =
            std::make_unique<DropTarget>(window_, [this](const DropEvent& e) { windowDrops_.push_back(e); });
        editTarget_ = std::make_unique<DropTarget>(edit_, [this](const DropEvent& e) { editDrops_.push_back(e); });
        ASSERT_TRUE(windowTarget_->acceptsOleDrops());
        ASSERT_TRUE(editTarget_->acceptsOleDrops());
    }

    static inline HWND window_ = nullptr;
    static inline HWND edit_ = nullptr;
    std::unique_ptr<DropTarget> windowTarget_, editTarget_;
    std::vector<DropEvent> windowDrops_, editDrops_;
};

TEST_F(DropTargetTest, OleDropGivesEveryPathInOrderToTheControlUnderThePointer) {
    AcceptOnBoth();
    auto data = droptest::DraggedData::Files({L"C:\\dl\\first.lzh", L"C:\\dl\\表示.lzh", L"C:\\dl"});
    const DWORD effect = droptest::DragOnto(edit_, data);
    PumpMessages();

    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_COPY));
    ASSERT_EQ(editDrops_.size(), 1u);
    EXPECT_TRUE(windowDrops_.empty());
    const std::vector<std::wstring> expected{L"C:\\dl\\first.lzh", L"C:\\dl\\表示.lzh", L"C:\\dl"};
    EXPECT_EQ(editDrops_[0].files, expected);
    // Dropped at the edit box's centre: 100 x 75 pixels into it.
    RECT client{};
    GetClientRect(edit_, &client);
    const double twipsPerPixel = editDrops_[0].x / (client.right / 2.0);
    EXPECT_GT(editDrops_[0].x, 0);
    EXPECT_NEAR(editDrops_[0].y, client.bottom / 2.0 * twipsPerPixel, 2 * twipsPerPixel);
}

TEST_F(DropTargetTest, OleDropOnTheWindowOutsideItsControlsGoesToTheWindow) {
    AcceptOnBoth();
    auto data = droptest::DraggedData::Files({L"C:\\top.lzh"});
    EXPECT_EQ(droptest::DragOnto(POINT{100 + 400, 100 + 250}, data), static_cast<DWORD>(DROPEFFECT_COPY));
    PumpMessages();
    ASSERT_EQ(windowDrops_.size(), 1u);
    EXPECT_EQ(windowDrops_[0].files, std::vector<std::wstring>{L"C:\\top.lzh"});
    EXPECT_TRUE(editDrops_.empty());
}

TEST_F(DropTargetTest, DraggedTextIsRefusedAndNeverReachesTheHandler) {
    AcceptOnBoth();
    auto data = droptest::DraggedData::Text(L"some text");
    EXPECT_EQ(droptest::DragOnto(edit_, data), static_cast<DWORD>(DROPEFFECT_NONE));
    PumpMessages();
    EXPECT_TRUE(editDrops_.empty());
    EXPECT_TRUE(windowDrops_.empty());
}

TEST_F(DropTargetTest, WmDropFilesGivesTheListAndThePoint) {
    AcceptOnBoth();
    droptest::PostDropFilesInto(edit_, {L"C:\\a.lzh", L"C:\\b.txt"}, POINT{30, 40});
    PumpMessages();
    ASSERT_EQ(editDrops_.size(), 1u);
    EXPECT_EQ(editDrops_[0].files, (std::vector<std::wstring>{L"C:\\a.lzh", L"C:\\b.txt"}));
    EXPECT_NEAR(editDrops_[0].y / editDrops_[0].x, 40.0 / 30.0, 1e-9);
    EXPECT_TRUE(windowDrops_.empty());
}

TEST_F(DropTargetTest, AnEmptyFileListIsIgnored) {
    AcceptOnBoth();
    droptest::PostDropFilesInto(window_, {});
    PumpMessages();
    EXPECT_TRUE(windowDrops_.empty());
}

TEST_F(DropTargetTest, WhileAModalWindowIsUpDropsAreRefused) {
    AcceptOnBoth();
    EnableWindow(window_, FALSE);  // as a message box does to its owner
    auto data = droptest::DraggedData::Files({L"C:\\busy.lzh"});
    const DWORD effect = droptest::DragOnto(edit_, data);
    droptest::PostDropFilesInto(edit_, {L"C:\\busy.lzh"});
    PumpMessages();
    EnableWindow(window_, TRUE);
    EXPECT_EQ(effect, static_cast<DWORD>(DROPEFFECT_NONE));
    EXPECT_TRUE(editDrops_.empty());
    EXPECT_TRUE(windowDrops_.empty());

    droptest::PostDropFilesInto(edit_, {L"C:\\later.lzh"});
    PumpMessages();
    ASSERT_EQ(editDrops_.size(), 1u) << "taken again once the modal window is gone";
    EXPECT_EQ(editDrops_[0].files, std::vector<std::wstring>{L"C:\\later.lzh"});
}

TEST_F(DropTargetTest, AHandlerThatFailsDoesNotStopTheNextDrop) {
    int calls = 0;
    DropTarget target(edit_, [&](const DropEvent&) {
        ++calls;
        throw std::runtime_error("handler failed");
    });
    droptest::PostDropFilesInto(edit_, {L"C:\\one.lzh"});
    droptest::PostDropFilesInto(edit_, {L"C:\\two.lzh"});
    PumpMessages();
    EXPECT_EQ(calls, 2);
}

TEST_F(DropTargetTest, NoDropsAreAcceptedOnceTheTargetIsGone) {
    AcceptOnBoth();
    editTarget_.reset();
    auto data = droptest::DraggedData::Files({L"C:\\late.lzh"});
    droptest::DragOnto(edit_, data);  // the window's target, the edit box's parent, may take it
    droptest::PostDropFilesInto(edit_, {L"C:\\late.lzh"});
    PumpMessages();
    EXPECT_TRUE(editDrops_.empty());
}

// A window procedure put in front of the target's by someone else, which counts the
// messages it hands on.
WNDPROC behindCounter = nullptr;
int counted = 0;
LRESULT CALLBACK CountingProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETTEXTLENGTH) ++counted;
    return CallWindowProcW(behindCounter, hwnd, message, wParam, lParam);
}

WNDPROC ProcedureOf(HWND window) { return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC)); }

TEST_F(DropTargetTest, TheWindowsOwnProcedureComesBackOrKeepsAnsweringBehindALaterOne) {
    const WNDPROC own = ProcedureOf(edit_);
    SetWindowTextW(edit_, L"12345");
    {
        DropTarget target(edit_, [](const DropEvent&) {});
        EXPECT_NE(ProcedureOf(edit_), own);
        EXPECT_EQ(GetWindowTextLengthW(edit_), 5) << "the edit box answers through the target";
    }
    EXPECT_EQ(ProcedureOf(edit_), own) << "the target's procedure left with it";

    // Another procedure comes in front of the target's, and the target goes first.
    auto target = std::make_unique<DropTarget>(edit_, [this](const DropEvent& e) { editDrops_.push_back(e); });
    const WNDPROC targets = ProcedureOf(edit_);
    behindCounter = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrW(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CountingProc)));
    target.reset();
    counted = 0;
    EXPECT_EQ(GetWindowTextLengthW(edit_), 5) << "the chain behind the later procedure still reaches the edit box";
    EXPECT_EQ(counted, 1);
    droptest::PostDropFilesInto(edit_, {L"C:\\gone.lzh"});
    PumpMessages();
    EXPECT_TRUE(editDrops_.empty()) << "the target that went takes no drop";
    SetWindowLongPtrW(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(behindCounter));
    EXPECT_EQ(behindCounter, targets);

    // A new target on that window takes drops again.
    target = std::make_unique<DropTarget>(edit_, [this](const DropEvent& e) { editDrops_.push_back(e); });
    droptest::PostDropFilesInto(edit_, {L"C:\\again.lzh"});
    PumpMessages();
    ASSERT_EQ(editDrops_.size(), 1u);
    EXPECT_EQ(editDrops_[0].files, std::vector<std::wstring>{L"C:\\again.lzh"});
    target.reset();
    SetWindowTextW(edit_, L"");
}

TEST(DropTargetWindowTest, AWindowDestroyedBeforeItsTargetLeavesNothingBehind) {
    HWND window = CreateWindowExW(0, L"EDIT", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    auto target = std::make_unique<DropTarget>(window, [](const DropEvent&) {});
    EXPECT_TRUE(DestroyWindow(window));
    target.reset();  // finds its window gone and touches nothing
    // A new window, perhaps of the same handle, is the system's own again.
    HWND next = CreateWindowExW(0, L"EDIT", L"abc", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(GetWindowTextLengthW(next), 3);
    DestroyWindow(next);
}

TEST(AcceptedDropEffect, CopyElseLinkNeverMove) {
    const struct {
        DWORD allowed, expected;
    } cases[] = {
        {DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK, DROPEFFECT_COPY},
        {DROPEFFECT_MOVE | DROPEFFECT_LINK, DROPEFFECT_LINK},
        {DROPEFFECT_MOVE, DROPEFFECT_NONE},
        {DROPEFFECT_NONE, DROPEFFECT_NONE},
    };
    for (const auto& c : cases) EXPECT_EQ(platform::AcceptedDropEffect(c.allowed), c.expected) << c.allowed;
}

}  // namespace
