#include "viewer/rules/desktop_copy_rules.h"

namespace viewer {

const wchar_t kMarkerFileName[] = L"sanmle.txt";
const wchar_t kMarkerLine[] = L"\"a\"";
const wchar_t kRefusedReplacementTitle[] = L"ﾃﾞｽｸﾄｯﾌﾟにｺﾋﾟｰ";
const wchar_t kFileManagerFailedTitle[] = L"開く";

std::wstring MarkerFilePath(const std::wstring& desktopTarget) {
    return desktopTarget + L"\\" + kMarkerFileName;
}

std::wstring TargetFilesPattern(const std::wstring& desktopTarget) { return desktopTarget + L"\\*.*"; }

std::wstring FileManagerCommandLine(const std::wstring& desktopTarget) {
    return L"explorer.exe \"" + desktopTarget + L"\"";
}

ReplacementVerdict CheckReplacement(platform::PathKind workFolder, platform::PathKind target, bool targetHasBin) {
    using platform::PathKind;
    if (workFolder != PathKind::Folder) return ReplacementVerdict::WorkFolderMissing;
    if (target == PathKind::Missing) return ReplacementVerdict::TargetMissing;
    if (target == PathKind::File) return ReplacementVerdict::TargetIsFile;
    if (!targetHasBin) return ReplacementVerdict::NoRecycleBin;
    return ReplacementVerdict::Replaceable;
}

std::wstring RefusedReplacementMessage(ReplacementVerdict verdict, const std::wstring& desktopTarget,
                                       const std::wstring& workFolder) {
    std::wstring reason;
    switch (verdict) {
        case ReplacementVerdict::Replaceable:
            return L"";
        case ReplacementVerdict::WorkFolderMissing:
            reason = L"展開したフォルダ " + workFolder + L" が見つかりません。";
            break;
        case ReplacementVerdict::TargetMissing:
            reason = L"フォルダを " + desktopTarget + L" へ移動できませんでした。";
            break;
        case ReplacementVerdict::TargetIsFile:
            reason = L"デスクトップに同じ名前のファイル " + desktopTarget + L" があります。";
            break;
        case ReplacementVerdict::NoRecycleBin:
            reason = L"デスクトップのフォルダ " + desktopTarget + L" の中身をごみ箱に移せないため、置き換えられません。";
            break;
    }
    // Without the unpacked folder there is nothing left to copy: the archive has to be
    // unpacked again.
    if (verdict == ReplacementVerdict::WorkFolderMissing)
        return reason + L"\r何も削除していません。書庫をもう一度開いてください。";
    return reason + L"\r何も削除していません。展開したファイルは " + workFolder + L" に残っています。";
}

std::wstring FileManagerFailedMessage(const std::wstring& desktopTarget) {
    return L"エクスプローラーを起動できませんでした。\r" + desktopTarget;
}

}  // namespace viewer
