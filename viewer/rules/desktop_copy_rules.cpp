#include "viewer/rules/desktop_copy_rules.h"

#include "texts/rules/program_texts.h"

namespace viewer {

const wchar_t kMarkerFileName[] = L"sanmle.txt";
const wchar_t kMarkerLine[] = L"\"a\"";

std::wstring MarkerFilePath(const std::wstring& desktopTarget) { return desktopTarget + L"\\" + kMarkerFileName; }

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
        reason = texts::Fill(texts::kWorkFolderMissingReason, {workFolder});
        break;
    case ReplacementVerdict::TargetMissing:
        reason = texts::Fill(texts::kTargetMissingReason, {desktopTarget});
        break;
    case ReplacementVerdict::TargetIsFile:
        reason = texts::Fill(texts::kTargetIsFileReason, {desktopTarget});
        break;
    case ReplacementVerdict::NoRecycleBin:
        reason = texts::Fill(texts::kNoRecycleBinReason, {desktopTarget});
        break;
    }
    // Without the unpacked folder there is nothing left to copy: the archive has to be
    // unpacked again.
    if (verdict == ReplacementVerdict::WorkFolderMissing) return reason + texts::kNothingDeletedOpenAgain;
    return reason + texts::Fill(texts::kNothingDeletedKept, {workFolder});
}

std::wstring FileManagerFailedMessage(const std::wstring& desktopTarget) {
    return texts::Fill(texts::kFileManagerFailed, {desktopTarget});
}

}  // namespace viewer
