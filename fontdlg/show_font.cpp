// ShowFont: the platform's font dialog, started from a font record (LOGFONT) filled
// from the font properties and read back into them. The record goes to the dialog in
// a movable, zero-initialised global block, as the byte-string dialog takes it.
#include <windows.h>
#include <commdlg.h>

#include <cstring>
#include <string>

#include "fontdlg/common_dlg.h"
#include "fontdlg/dialog_api.h"
#include "fontdlg/owner_handle.h"
#include "fontdlg/rules/logfont_rules.h"
#include "platform/codepage.h"
#include "platform/error.h"
#include "platform/win32_owners.h"

namespace fontdlg {
namespace {

#ifndef _WIN64
static_assert(sizeof(CHOOSEFONTA) == 60, "the byte-string CHOOSEFONT of 32-bit Windows");
#endif
static_assert(sizeof(LOGFONTA) == 60, "the byte-string LOGFONT");

// The vertical dots per inch of the owner window's device context.
int OwnerDotsPerInch(const DialogApi& api, HWND owner) {
    const platform::WindowDc dc(owner);
    if (!dc.get()) throw platform::Error(GetLastError(), "cannot get the owner window's device context");
    return api.GetDeviceCaps(dc.get(), kLogPixelsY);
}

// The name's first 32 characters in the system code page, at most 31 bytes so that a
// NUL always ends the field; a double-byte character is never split.
void FillFaceName(const std::wstring& fontName, char (&field)[LF_FACESIZE]) {
    const std::wstring name = fontName.substr(0, kFaceNameBytes);
    std::string bytes;
    for (std::size_t length = 1; length <= name.size(); ++length) {
        std::string longer = platform::ToCodePage(name.substr(0, length));
        if (longer.size() > kFaceNameBytes - 1) break;
        bytes = std::move(longer);
    }
    std::memset(field, 0, sizeof field);
    std::memcpy(field, bytes.data(), bytes.size());
}

std::wstring FaceNameOf(const LOGFONTA& record) {
    return platform::FromCodePage(std::string(record.lfFaceName, strnlen(record.lfFaceName, LF_FACESIZE)));
}

}  // namespace

void cCommonDlg::ShowFont() {
    const DialogApi& api = Api();
    const HWND owner = OwnerHandle(Form_);

    LOGFONTA record{};
    record.lfWeight = WeightFromBold(FontBold_);
    record.lfItalic = ByteFromStyle(FontItalic_);
    record.lfUnderline = ByteFromStyle(FontUnderline_);
    record.lfStrikeOut = ByteFromStyle(FontStrikethru_);
    FillFaceName(FontName_, record.lfFaceName);
    record.lfHeight = HeightFromPoints(FontSize_, OwnerDotsPerInch(api, owner));

    CHOOSEFONTA dialog{};
    {
        // Without memory for the record there is no dialog and nothing changes.
        // Freed however the dialog ends, and unlocked before it is freed.
        const platform::GlobalBlock block(api.GlobalAlloc(GHND, sizeof record));
        if (!block.valid()) return;
        const platform::GlobalBlockLock lock(block.get(), api.GlobalLock(block.get()));
        if (!lock.address()) return;
        std::memcpy(lock.address(), &record, sizeof record);

        dialog.lStructSize = sizeof dialog;
        dialog.hwndOwner = owner;
        dialog.lpLogFont = static_cast<LPLOGFONTA>(lock.address());
        dialog.Flags = static_cast<DWORD>(ChooseFontFlags(Flags_));
        dialog.rgbColors = Color_;
        dialog.nSizeMin = Min_;
        dialog.nSizeMax = Max_;

        if (api.ChooseFontA(&dialog)) {
            CancelButton_ = false;
        } else {
            ErrNumber_ = static_cast<std::int32_t>(api.CommDlgExtendedError());
            CancelButton_ = true;
        }
        std::memcpy(&record, lock.address(), sizeof record);
    }  // the block is unlocked and freed here, before the results are read

    if (CancelButton_) {
        FontBold_ = false;
        FontItalic_ = false;
        FontName_.clear();
        FontSize_ = 0;
        FontStrikethru_ = false;
        FontUnderline_ = false;
        Color_ = 0;
        return;
    }
    FontBold_ = BoldFromWeight(record.lfWeight);
    FontItalic_ = StyleFromByte(record.lfItalic);
    FontName_ = FaceNameOf(record);
    FontSize_ = PointsFromHeight(record.lfHeight, OwnerDotsPerInch(api, owner));
    FontStrikethru_ = StyleFromByte(record.lfStrikeOut);
    FontUnderline_ = StyleFromByte(record.lfUnderline);
    Color_ = dialog.rgbColors;
}

}  // namespace fontdlg
