// The font command. Each use has a common dialog object of its own, so it starts
// from the values of a new object; only Text1 carries anything from one use to the next.
#include "fontdlg/font_command.h"

#include "fontdlg/common_dlg.h"
#include "fontdlg/form_owner.h"
#include "fontdlg/rules/rounding.h"
#include "texts/rules/program_texts.h"

#include <memory>
#include <string>

namespace {

constexpr std::int32_t kScreenFontsEffectsLimitSize = 8449;  // CF_SCREENFONTS | CF_EFFECTS | CF_LIMITSIZE
constexpr std::int32_t kSmallestSize = 8;
constexpr std::int32_t kLargestSize = 24;

}  // namespace

namespace fontdlg {

void FontCommand::mnuFont_Click() {
    cCommonDlg dialog;
    // Copies the window's font into the object; the lines after it replace all six.
    dialog.Form(std::make_shared<FormOwner>(owner_));
    dialog.FontName(Text1.fontName());
    dialog.FontSize(WholePoints(Text1.fontSize()));
    dialog.FontBold(Text1.fontBold());
    dialog.FontItalic(Text1.fontItalic());
    dialog.FontStrikethru(Text1.fontStrikethrough());
    dialog.FontUnderline(Text1.fontUnderline());
    dialog.Color(Text1.textColour());
    dialog.Flags(kScreenFontsEffectsLimitSize);
    dialog.Min(kSmallestSize);
    dialog.Max(kLargestSize);

    dialog.ShowFont();
    // A cancelled or failed dialog changes nothing. Without memory for the dialog,
    // CancelButton stays false and Text1 gets its own font back, in whole points.
    if (dialog.CancelButton()) return;

    Text2.setText(texts::Fill(texts::kFontInText2, {dialog.FontName(), std::to_wstring(dialog.FontSize())}));
    Text1.setFontName(dialog.FontName());
    Text1.setFontSize(dialog.FontSize());
    Text1.setFontBold(dialog.FontBold());
    Text1.setFontItalic(dialog.FontItalic());
    Text1.setFontStrikethrough(dialog.FontStrikethru());
    Text1.setFontUnderline(dialog.FontUnderline());
    Text1.setTextColour(dialog.Color());
}

}  // namespace fontdlg
