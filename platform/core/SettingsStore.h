// The persistent settings store: integers and texts by key, kept in one SQLite file.
// Reads come from memory; a frame's writes reach the file together when the engine commits at the end of the frame.
#pragma once
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tw {

class SettingsStore {
public:
  // Opens the store file at `path`, creating it (and its folder) when missing. "" means a store kept in memory only.
  // A file proven corrupt (SQLite says so, or its integrity check or table shape fails) is reported with
  // tw::log::error (naming the file), renamed aside to `<path>.corrupt-<YYYYmmdd-HHMMSS>` (never deleted), and an
  // empty store is started in its place: never a crash. Any other fault (busy, a full disk, an I/O error, a
  // read-only file, folder or mount) leaves the file alone: what can be read of it is loaded, and this run keeps
  // its settings in memory only, saying that it cannot save. Anything at `path` that is not a file (a folder, a
  // dangling link) and a folder that cannot be written are refused with a message, and settings stay in memory.
  // A commit never waits for another program holding the file: the changes are kept and written by a later commit.
  explicit SettingsStore(std::string path);
  ~SettingsStore();  // commits what is pending
  SettingsStore(const SettingsStore&) = delete;
  SettingsStore& operator=(const SettingsStore&) = delete;

  // Keys are case-sensitive byte strings; values are signed 32-bit ints or UTF-8 texts. A key holds one kind at a
  // time: writing the other kind replaces it.
  int getInt(std::string_view key, int fallback = 0) const;  // fallback when absent or when the key holds text
  void setInt(std::string_view key, int value);
  std::string getText(std::string_view key, std::string_view fallback = {}) const;  // fallback when absent or an int
  void setText(std::string_view key, std::string_view value);
  bool has(std::string_view key) const;
  void remove(std::string_view key);
  void clear();                           // removes every key
  std::vector<std::string> keys() const;  // sorted

  // Makes every write so far durable. The engine calls it at the end of every frame; it costs nothing when
  // no write happened since the last call. When the file cannot be written (disk full, locked) the error is
  // logged once, the values stay in memory and the next commit tries again.
  void commit();
  void save();  // same as commit(), for callers that want it at once (quit, a daily prize)
  const std::string& path() const;

  // The default file: $XDG_DATA_HOME/tarnwick/settings.db, else $HOME/.local/share/tarnwick/settings.db.
  // "" (a store in memory only) when neither is set.
  static std::string defaultPath();

private:
  using Value = std::variant<int, std::string>;
  enum Sql { Begin, Commit, Rollback, Upsert, Delete, DeleteAll, SqlCount };

  // Why a file could not be opened. A file proven bad is set aside; any other is left as it is.
  struct Fault {
    bool fileIsBad;
    std::string reason;
  };

  void put(std::string_view key, Value value);
  std::string whyNoStoreHere() const;  // "" when `path_` may hold a store (and its folder exists)
  bool readOnly();                     // loads the rows of a file that cannot be opened for writing
  bool readRowsAt(const std::string& uri, int flags);  // loads the rows of the file at a "file:" URI
  bool readCopy();                     // loads the rows of a private copy of the file and its log
  std::optional<Fault> openFile();     // on success the file is open and its rows are in memory
  std::optional<Fault> checkShape(bool& tableMissing);
  std::optional<Fault> loadRows();
  Fault sqlFault() const;  // from the connection's last error
  void closeFile();
  std::string setAside();  // the bad file's new name, "" when it could not be moved
  bool step(Sql sql);
  bool writeRow(const std::string& key);
  bool beginIfNeeded();
  void writeThrough(const std::string* key);  // writes the key as it now stands in memory; nullptr: clears all
  bool writeEverythingUnsaved();
  void fallBehind(const char* doing);

  std::string path_;
  std::map<std::string, Value, std::less<>> values_;
  // Keys changed since the last durable commit, so a failed transaction can be written again from memory.
  std::set<std::string, std::less<>> unsaved_;
  bool clearedSinceCommit_ = false;
  // A write or commit failed and its transaction was rolled back: the next commit writes every unsaved change again
  // from memory. The error was logged when this turned true.
  bool behind_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* statements_[SqlCount] = {};
};

}  // namespace tw
