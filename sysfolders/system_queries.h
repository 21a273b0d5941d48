// The two private operations of clsSystemFolder, open to its tests: a shell special
// folder's path and a text value of the registry. Both give the empty text when the
// system has no answer.
#pragma once

#include <windows.h>

#include <string>

namespace sysfolders {

std::wstring SpecialFolderPath(int folderId);
std::wstring RegistryString(HKEY hive, const std::wstring& key, const std::wstring& valueName);

}  // namespace sysfolders
