// cCommonDlg: the platform's common dialogs (comdlg32) behind one object whose
// properties work like those of a common-dialog control. A caller creates an object,
// sets Form and what the dialog needs, calls a Show operation (modal; it returns when
// the user has closed the dialog) and reads CancelButton and the results. A cancelled
// or failed dialog raises nothing: it is reported through CancelButton and ErrNumber.
//
// The members are declared in the order of the object's interface. Reading a
// property is the overload without argument, writing the one with; a property that
// cannot be read or set lacks that overload. The 32-bit and 16-bit types are signed.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "fontdlg/dialog_owner.h"

namespace fontdlg {

struct DialogApi;

class cCommonDlg {
public:
    // Creation: the system's dialog functions and the current folder as InitDir.
    cCommonDlg();
    // The same with other dialog functions (tests hand in their own table).
    explicit cCommonDlg(const DialogApi& api);
    // Only the properties, for code that shows no dialog; a Show operation on such an
    // object fails with platform::Error.
    cCommonDlg(std::wstring currentFolder, const DialogApi* api);

    std::wstring Filter() const;
    void Filter(const std::wstring& strNewFilter);
    void MaxFileSize(std::int32_t lngNewMaxFileSize);
    void DialogTitle(const std::wstring& strNewDialogTitle);
    void ShowOpen();
    void ShowSave();
    void InitDir(const std::wstring& strNewInitDir);
    std::wstring FileName() const;
    void FileName(const std::wstring& strNewFileName);
    void FilterIndex(std::int16_t intNewFilterIndex);
    void Flags(std::int32_t lngNewFlags);
    void DefaultExt(const std::wstring& strNewDefaultExt);
    // Read access added so that a caller can have the title a file dialog returned.
    std::wstring FileTitle() const;
    void FileTitle(const std::wstring& strNewFileTitle);
    void ShowColor();
    std::uint32_t Color() const;
    void Color(std::uint32_t lngNewColor);
    void ShowFont();
    void ShowHelp();
    void ShowHtmlHelp();
    std::wstring HtmlHelpFile() const;
    void HtmlHelpFile(const std::wstring& strNewHtmlHelpFile);
    std::int32_t HtmlHelpCommand() const;
    void HtmlHelpCommand(std::int32_t lngNewHtmlHelpCommand);
    std::int32_t HtmlHelpContext() const;
    void HtmlHelpContext(std::int32_t lngNewHtmlHelpContext);
    std::wstring HtmlHelpKey() const;
    void HtmlHelpKey(const std::wstring& strNewHtmlHelpKey);
    void ShowPrinter();
    std::wstring HelpFile() const;
    void HelpFile(const std::wstring& strNewHelpFile);
    std::int32_t HelpCommand() const;
    void HelpCommand(std::int32_t lngNewHelpCommand);
    std::int32_t HelpContext() const;
    void HelpContext(std::int32_t lngNewHelpContext);
    std::wstring HelpKey() const;
    void HelpKey(const std::wstring& strNewHelpKey);
    std::shared_ptr<DialogOwner> Form() const;
    // Stores the window, then copies its font into the six font properties. With no
    // window, Form stays empty and platform::Error is thrown, the fonts unchanged.
    void Form(std::shared_ptr<DialogOwner> frmNewForm);
    bool FontBold() const;
    void FontBold(bool bolNewFontBold);
    bool FontItalic() const;
    void FontItalic(bool bolNewFontItalic);
    std::wstring FontName() const;
    void FontName(const std::wstring& strNewFontName);
    std::int16_t FontSize() const;
    void FontSize(std::int16_t intNewFontSize);
    bool FontStrikethru() const;
    void FontStrikethru(bool bolNewFontStrikethru);
    bool FontUnderline() const;
    void FontUnderline(bool bolNewFontUnderline);
    std::int32_t Max() const;
    void Max(std::int32_t lngNewMax);
    std::int32_t Min() const;
    void Min(std::int32_t lngNewMin);
    bool CancelError() const;
    void CancelError(bool bolNewCancelError);
    std::int16_t Action() const;
    // Stores the value, then runs the dialog of that number: 1 open, 2 save, 3 colour,
    // 4 font, 5 printer, 6 help; any other runs nothing.
    void Action(std::int16_t intNewAction);
    bool CancelButton() const;
    std::wstring ErrDescription() const;
    std::int32_t ErrNumber() const;
    std::int32_t hdc() const;
    void hdc(std::int32_t lngNewhdc);
    std::int32_t FromPage() const;
    void FromPage(std::int32_t lngNewFromPage);
    std::int32_t ToPage() const;
    void ToPage(std::int32_t lngNewToPage);
    std::int32_t Copies() const;
    void Copies(std::int32_t lngNewCopies);
    std::int32_t PrinterDefault() const;
    void PrinterDefault(std::int32_t lngNewPrinterDefault);

private:
    void ShowFileDialog(std::int16_t kind);
    void ShowFileDialogSteps(std::int16_t kind);
    void ShowPrinterSteps();
    const DialogApi& Api() const;

    // One field per property with a value, in this order; DialogResult (what the last
    // file, colour or printer dialog function returned) and DialogFilter (Filter as
    // the file dialogs take it) have no property.
    std::wstring HtmlHelpFile_;
    std::int32_t HtmlHelpCommand_ = 0;
    std::int32_t HtmlHelpContext_ = 0;
    std::wstring HtmlHelpKey_;
    std::shared_ptr<DialogOwner> Form_;
    std::int32_t DialogResult_ = 0;
    std::int32_t ErrNumber_ = 0;
    bool CancelButton_ = false;
    std::int16_t Action_ = 0;
    bool CancelError_ = false;
    std::wstring DialogFilter_;
    std::wstring Filter_;
    std::int32_t MaxFileSize_ = 0;
    std::wstring DialogTitle_;
    std::wstring InitDir_;
    std::wstring FileName_;
    std::int16_t FilterIndex_ = 0;
    std::int32_t Flags_ = 0;
    std::wstring DefaultExt_;
    std::wstring FileTitle_;
    std::uint32_t Color_ = 0;
    bool FontBold_ = false;
    bool FontItalic_ = false;
    std::wstring FontName_;
    std::int16_t FontSize_ = 0;
    bool FontStrikethru_ = false;
    bool FontUnderline_ = false;
    std::int32_t Max_ = 0;
    std::int32_t Min_ = 0;
    std::int32_t hdc_ = 0;
    std::int32_t FromPage_ = 0;
    std::int32_t ToPage_ = 0;
    std::int32_t Copies_ = 0;
    std::int32_t PrinterDefault_ = 0;
    std::wstring HelpFile_;
    std::int32_t HelpCommand_ = 0;
    std::int32_t HelpContext_ = 0;
    std::wstring HelpKey_;

    const DialogApi* api_;
};

}  // namespace fontdlg
