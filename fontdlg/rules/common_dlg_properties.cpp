// The properties of cCommonDlg: creation, reading and writing. They touch no window
// and no dialog, so they build and are tested without Windows; the Show operations
// and writing Action live in the Win32 files beside this folder.
#include <utility>

#include "fontdlg/common_dlg.h"
#include "fontdlg/rules/dialog_filter.h"
#include "fontdlg/rules/err_description.h"
#include "fontdlg/rules/rounding.h"
#include "platform/error.h"

namespace fontdlg {

cCommonDlg::cCommonDlg(std::wstring currentFolder, const DialogApi* api) : api_(api) {
    // Class_Initialize, in its order; Filter stays "" although the dialog filter is
    // the "All Files" pair.
    CancelError_ = false;
    CancelButton_ = false;
    DialogFilter_ = kAllFilesDialogFilter;
    DialogTitle_ = L"Open File";
    InitDir_ = std::move(currentFolder);
    MaxFileSize_ = 255;
    Flags_ = 0;
    DefaultExt_ = std::wstring(1, L'\0');
    FileTitle_ = std::wstring(254, L' ');
}

const DialogApi& cCommonDlg::Api() const {
    if (!api_) throw platform::Error(0, "this common dialog object has no dialog functions");
    return *api_;
}

std::wstring cCommonDlg::Filter() const { return Filter_; }
void cCommonDlg::Filter(const std::wstring& strNewFilter) {
    Filter_ = strNewFilter;
    DialogFilter_ = DialogFilterFromFilter(strNewFilter);
}
void cCommonDlg::MaxFileSize(std::int32_t lngNewMaxFileSize) { MaxFileSize_ = lngNewMaxFileSize; }
void cCommonDlg::DialogTitle(const std::wstring& strNewDialogTitle) { DialogTitle_ = strNewDialogTitle; }
void cCommonDlg::InitDir(const std::wstring& strNewInitDir) { InitDir_ = strNewInitDir; }
std::wstring cCommonDlg::FileName() const { return FileName_; }
void cCommonDlg::FileName(const std::wstring& strNewFileName) { FileName_ = strNewFileName; }
void cCommonDlg::FilterIndex(std::int16_t intNewFilterIndex) { FilterIndex_ = intNewFilterIndex; }
void cCommonDlg::Flags(std::int32_t lngNewFlags) { Flags_ = lngNewFlags; }
void cCommonDlg::DefaultExt(const std::wstring& strNewDefaultExt) { DefaultExt_ = strNewDefaultExt; }
std::wstring cCommonDlg::FileTitle() const { return FileTitle_; }
void cCommonDlg::FileTitle(const std::wstring& strNewFileTitle) { FileTitle_ = strNewFileTitle; }
std::uint32_t cCommonDlg::Color() const { return Color_; }
void cCommonDlg::Color(std::uint32_t lngNewColor) { Color_ = lngNewColor; }
std::wstring cCommonDlg::HtmlHelpFile() const { return HtmlHelpFile_; }
void cCommonDlg::HtmlHelpFile(const std::wstring& strNewHtmlHelpFile) { HtmlHelpFile_ = strNewHtmlHelpFile; }
std::int32_t cCommonDlg::HtmlHelpCommand() const { return HtmlHelpCommand_; }
void cCommonDlg::HtmlHelpCommand(std::int32_t lngNewHtmlHelpCommand) { HtmlHelpCommand_ = lngNewHtmlHelpCommand; }
std::int32_t cCommonDlg::HtmlHelpContext() const { return HtmlHelpContext_; }
void cCommonDlg::HtmlHelpContext(std::int32_t lngNewHtmlHelpContext) { HtmlHelpContext_ = lngNewHtmlHelpContext; }
std::wstring cCommonDlg::HtmlHelpKey() const { return HtmlHelpKey_; }
void cCommonDlg::HtmlHelpKey(const std::wstring& strNewHtmlHelpKey) { HtmlHelpKey_ = strNewHtmlHelpKey; }
std::wstring cCommonDlg::HelpFile() const { return HelpFile_; }
void cCommonDlg::HelpFile(const std::wstring& strNewHelpFile) { HelpFile_ = strNewHelpFile; }
std::int32_t cCommonDlg::HelpCommand() const { return HelpCommand_; }
void cCommonDlg::HelpCommand(std::int32_t lngNewHelpCommand) { HelpCommand_ = lngNewHelpCommand; }
std::int32_t cCommonDlg::HelpContext() const { return HelpContext_; }
void cCommonDlg::HelpContext(std::int32_t lngNewHelpContext) { HelpContext_ = lngNewHelpContext; }
std::wstring cCommonDlg::HelpKey() const { return HelpKey_; }
void cCommonDlg::HelpKey(const std::wstring& strNewHelpKey) { HelpKey_ = strNewHelpKey; }

std::shared_ptr<DialogOwner> cCommonDlg::Form() const { return Form_; }
void cCommonDlg::Form(std::shared_ptr<DialogOwner> frmNewForm) {
    Form_ = std::move(frmNewForm);
    if (!Form_) throw platform::Error(0, "the common dialog object has no owner window");
    const OwnerFont font = Form_->Font();
    FontBold_ = font.bold;
    FontItalic_ = font.italic;
    FontName_ = font.name;
    FontSize_ = WholePoints(font.size);
    FontStrikethru_ = font.strikethru;
    FontUnderline_ = font.underline;
}

bool cCommonDlg::FontBold() const { return FontBold_; }
void cCommonDlg::FontBold(bool bolNewFontBold) { FontBold_ = bolNewFontBold; }
bool cCommonDlg::FontItalic() const { return FontItalic_; }
void cCommonDlg::FontItalic(bool bolNewFontItalic) { FontItalic_ = bolNewFontItalic; }
std::wstring cCommonDlg::FontName() const { return FontName_; }
void cCommonDlg::FontName(const std::wstring& strNewFontName) { FontName_ = strNewFontName; }
std::int16_t cCommonDlg::FontSize() const { return FontSize_; }
void cCommonDlg::FontSize(std::int16_t intNewFontSize) { FontSize_ = intNewFontSize; }
bool cCommonDlg::FontStrikethru() const { return FontStrikethru_; }
void cCommonDlg::FontStrikethru(bool bolNewFontStrikethru) { FontStrikethru_ = bolNewFontStrikethru; }
bool cCommonDlg::FontUnderline() const { return FontUnderline_; }
void cCommonDlg::FontUnderline(bool bolNewFontUnderline) { FontUnderline_ = bolNewFontUnderline; }
std::int32_t cCommonDlg::Max() const { return Max_; }
void cCommonDlg::Max(std::int32_t lngNewMax) { Max_ = lngNewMax; }
std::int32_t cCommonDlg::Min() const { return Min_; }
void cCommonDlg::Min(std::int32_t lngNewMin) { Min_ = lngNewMin; }
bool cCommonDlg::CancelError() const { return CancelError_; }
void cCommonDlg::CancelError(bool bolNewCancelError) { CancelError_ = bolNewCancelError; }
std::int16_t cCommonDlg::Action() const { return Action_; }
bool cCommonDlg::CancelButton() const { return CancelButton_; }
std::wstring cCommonDlg::ErrDescription() const { return ErrDescriptionForExtendedError(ErrNumber_); }
std::int32_t cCommonDlg::ErrNumber() const { return ErrNumber_; }
std::int32_t cCommonDlg::hdc() const { return hdc_; }
void cCommonDlg::hdc(std::int32_t lngNewhdc) { hdc_ = lngNewhdc; }
std::int32_t cCommonDlg::FromPage() const { return FromPage_; }
void cCommonDlg::FromPage(std::int32_t lngNewFromPage) { FromPage_ = lngNewFromPage; }
std::int32_t cCommonDlg::ToPage() const { return ToPage_; }
void cCommonDlg::ToPage(std::int32_t lngNewToPage) { ToPage_ = lngNewToPage; }
std::int32_t cCommonDlg::Copies() const { return Copies_; }
void cCommonDlg::Copies(std::int32_t lngNewCopies) { Copies_ = lngNewCopies; }
std::int32_t cCommonDlg::PrinterDefault() const { return PrinterDefault_; }
void cCommonDlg::PrinterDefault(std::int32_t lngNewPrinterDefault) { PrinterDefault_ = lngNewPrinterDefault; }

}  // namespace fontdlg
