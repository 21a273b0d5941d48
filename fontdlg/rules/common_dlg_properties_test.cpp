// The common dialog object's properties: the values after creation and what writing
// Form copies from the owner's font. What the other properties hand to a dialog and
// take back from it is checked where the dialogs run (show_*_test, real_dialogs_test).
#include <gtest/gtest.h>

#include "fontdlg/common_dlg.h"
#include "platform/error.h"

namespace fontdlg {
namespace {

class FixedFontOwner : public DialogOwner {
public:
    explicit FixedFontOwner(OwnerFont font) : font_(std::move(font)) {}
    void* NativeHandle() const override { return nullptr; }
    OwnerFont Font() const override { return font_; }

private:
    OwnerFont font_;
};

cCommonDlg NewObject() { return cCommonDlg(L"C:\\work", nullptr); }

TEST(CommonDlgCreation, ReadablePropertiesStartEmpty) {
    const cCommonDlg dlg = NewObject();
    EXPECT_EQ(dlg.Filter(), L"");
    EXPECT_EQ(dlg.FileName(), L"");
    EXPECT_EQ(dlg.FileTitle(), std::wstring(254, L' '));
    EXPECT_EQ(dlg.Color(), 0u);
    EXPECT_EQ(dlg.FontName(), L"");
    EXPECT_EQ(dlg.FontSize(), 0);
    EXPECT_FALSE(dlg.FontBold());
    EXPECT_FALSE(dlg.FontItalic());
    EXPECT_FALSE(dlg.FontStrikethru());
    EXPECT_FALSE(dlg.FontUnderline());
    EXPECT_FALSE(dlg.CancelButton());
    EXPECT_FALSE(dlg.CancelError());
    EXPECT_EQ(dlg.ErrNumber(), 0);
    EXPECT_EQ(dlg.Action(), 0);
    EXPECT_EQ(dlg.ErrDescription(), L"未知のｴﾗｰです。");
    EXPECT_EQ(dlg.Form(), nullptr);
    EXPECT_EQ(dlg.Max(), 0);
    EXPECT_EQ(dlg.Min(), 0);
    EXPECT_EQ(dlg.hdc(), 0);
    EXPECT_EQ(dlg.FromPage(), 0);
    EXPECT_EQ(dlg.ToPage(), 0);
    EXPECT_EQ(dlg.Copies(), 0);
    EXPECT_EQ(dlg.PrinterDefault(), 0);
    EXPECT_EQ(dlg.HelpFile(), L"");
    EXPECT_EQ(dlg.HelpCommand(), 0);
    EXPECT_EQ(dlg.HelpContext(), 0);
    EXPECT_EQ(dlg.HelpKey(), L"");
    EXPECT_EQ(dlg.HtmlHelpFile(), L"");
    EXPECT_EQ(dlg.HtmlHelpCommand(), 0);
    EXPECT_EQ(dlg.HtmlHelpContext(), 0);
    EXPECT_EQ(dlg.HtmlHelpKey(), L"");
}

TEST(CommonDlgForm, CopiesTheOwnersFontWithItsSizeRounded) {
    const struct {
        double size;
        std::int16_t whole;
    } sizes[] = {{9.75, 10}, {10.5, 10}, {11.5, 12}, {12, 12}};
    for (const auto& s : sizes) {
        cCommonDlg dlg = NewObject();
        dlg.Color(0x123456);
        auto owner = std::make_shared<FixedFontOwner>(OwnerFont{L"ＭＳ Ｐゴシック", s.size, true, false, true, false});
        dlg.Form(owner);
        EXPECT_EQ(dlg.Form(), owner);
        EXPECT_EQ(dlg.FontName(), L"ＭＳ Ｐゴシック");
        EXPECT_EQ(dlg.FontSize(), s.whole) << s.size;
        EXPECT_TRUE(dlg.FontBold());
        EXPECT_FALSE(dlg.FontItalic());
        EXPECT_TRUE(dlg.FontStrikethru());
        EXPECT_FALSE(dlg.FontUnderline());
        EXPECT_EQ(dlg.Color(), 0x123456u);  // not part of the window's font
    }
}

TEST(CommonDlgForm, NoWindowLeavesFormEmptyAndTheFontUnchanged) {
    cCommonDlg dlg = NewObject();
    dlg.Form(std::make_shared<FixedFontOwner>(OwnerFont{L"Tahoma", 8, false, true, false, true}));
    EXPECT_THROW(dlg.Form(nullptr), platform::Error);
    EXPECT_EQ(dlg.Form(), nullptr);
    EXPECT_EQ(dlg.FontName(), L"Tahoma");
    EXPECT_EQ(dlg.FontSize(), 8);
    EXPECT_TRUE(dlg.FontItalic());
    EXPECT_TRUE(dlg.FontUnderline());
}

TEST(CommonDlgForm, KeepsItsOwnerAlive) {
    cCommonDlg dlg = NewObject();
    auto owner = std::make_shared<FixedFontOwner>(OwnerFont{});
    std::weak_ptr<DialogOwner> watch = owner;
    dlg.Form(std::move(owner));
    EXPECT_FALSE(watch.expired());
    dlg.Form(std::make_shared<FixedFontOwner>(OwnerFont{}));
    EXPECT_TRUE(watch.expired());
}

}  // namespace
}  // namespace fontdlg
