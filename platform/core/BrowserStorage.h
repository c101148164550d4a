// BrowserStorage: in a web page, the folder the settings store lives in is kept in the browser's IndexedDB, so
// progress survives a reload and a closed tab. The page mounts it and reads it back before the game starts
// (web/shell.html); persist() copies what changed back after a commit. Off the web both are no-ops.
#pragma once

namespace tw::browser_storage {

// The folder mounted on IndexedDB in a page; the store's default file is in it.
inline constexpr const char* kFolder = "/store";

// Copies the folder's changed files to IndexedDB. The copy runs in the background; a request while one runs is
// done once it has finished, so the last commit always reaches IndexedDB.
void persist();

}  // namespace tw::browser_storage
