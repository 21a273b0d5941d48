#include "viewer/rules/desktop_copy_rules.h"

#include <algorithm>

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

ReplacementVerdict CheckReplacement(platform::PathKind workFolder, platform::PathKind target,
                                    const std::vector<platform::FolderEntry>& targetEntries, bool targetListed) {
    using platform::PathKind;
    if (workFolder != PathKind::Folder) return ReplacementVerdict::WorkFolderMissing;
    if (target == PathKind::Missing) return ReplacementVerdict::TargetMissing;
    if (target == PathKind::File) return ReplacementVerdict::TargetIsFile;
    if (!targetListed) return ReplacementVerdict::TargetUnreadable;
    const auto has = [&](auto test) { return std::any_of(targetEntries.begin(), targetEntries.end(), test); };
    if (has([](const platform::FolderEntry& e) { return e.folder; }))
        return ReplacementVerdict::TargetHoldsSubfolders;
    if (has([](const platform::FolderEntry& e) { return e.hidden || e.system || e.readOnly; }))
        return ReplacementVerdict::TargetHoldsKeptFiles;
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
        case ReplacementVerdict::TargetHoldsSubfolders:
            reason = L"デスクトップのフォルダ " + desktopTarget + L" にはサブフォルダがあるため、置き換えられません。";
            break;
        case ReplacementVerdict::TargetHoldsKeptFiles:
            reason = L"デスクトップのフォルダ " + desktopTarget +
                     L" には隠しファイル、システムファイルまたは読み取り専用ファイルがあるため、置き換えられません。";
            break;
        case ReplacementVerdict::TargetUnreadable:
            reason = L"デスクトップのフォルダ " + desktopTarget + L" の中身を確かめられません。";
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
