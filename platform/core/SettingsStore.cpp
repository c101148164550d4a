// The persistent settings store: an in-memory map mirrored into a SQLite table inside one open transaction per frame.
#include "platform/core/SettingsStore.h"

#include <sqlite3.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>

#include <unistd.h>

#include "platform/core/BrowserStorage.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

// How long opening the store waits for another program (a dev tool) that holds the file's lock. [Units: ms]
constexpr int kOpenWaitMs = 100;
// How long the last commit, as the game closes, waits for that lock: nothing comes after it. [Units: ms]
constexpr int kLastCommitWaitMs = 2000;
// A frame's commit never waits: a commit that cannot take the lock is kept in memory and tried again by the
// next frame's commit, at the cost of one failed lock attempt.

const char* const kSql[] = {
    "BEGIN IMMEDIATE",
    "COMMIT",
    "ROLLBACK",
    "INSERT OR REPLACE INTO settings(key, value) VALUES(?1, ?2)",
    "DELETE FROM settings WHERE key = ?1",
    "DELETE FROM settings",
};

// A value column with no declared type keeps what it is given: an integer stays an integer, a text a text.
// WITHOUT ROWID: the key is the only lookup. The default BINARY collation keeps keys case-sensitive.
const char* const kCreateTable =
    "CREATE TABLE settings (key TEXT PRIMARY KEY NOT NULL, value NOT NULL) WITHOUT ROWID";

// Only these errors prove that the file itself is bad. Any other (a full disk, an I/O error, a lock, a place
// that cannot be written) says nothing about the bytes in the file, which must then stay where they are.
bool provesCorruption(int code) {
  const int primary = code & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// "file:" URI of `path`, made absolute so that no path reads as a host, with everything but unreserved
// characters and slashes percent-encoded.
std::string fileUri(const std::string& path, const char* query) {
  static const char* kHex = "0123456789ABCDEF";
  std::error_code ec;
  std::string absolute = fs::absolute(path, ec).string();
  if (ec) absolute = path;
  std::string uri = "file://";
  for (unsigned char c : absolute) {
    if (std::isalnum(c) || c == '/' || c == '-' || c == '_' || c == '.' || c == '~') {
      uri += char(c);
    } else {
      uri += '%';
      uri += kHex[c >> 4];
      uri += kHex[c & 15];
    }
  }
  return uri + "?" + query;
}

bool hasLog(const std::string& path) {
  std::error_code ec;
  const auto size = fs::file_size(path + "-wal", ec);
  return !ec && size > 0;
}

std::string columnString(sqlite3_stmt* statement, int column) {
  const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
  return text ? std::string(text, size_t(sqlite3_column_bytes(statement, column))) : std::string();
}

void bindText(sqlite3_stmt* statement, int index, const std::string& text) {
  // SQLITE_STATIC: every statement is stepped and reset while the string is still alive.
  sqlite3_bind_text(statement, index, text.data(), int(text.size()), SQLITE_STATIC);
}

bool taken(const std::string& name) {
  std::error_code ec;
  return fs::exists(name, ec) || fs::exists(name + "-wal", ec);
}

std::string timeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  return stamp;
}

}  // namespace

SettingsStore::SettingsStore(std::string path) : path_(std::move(path)) {
  if (path_.empty()) return;
  if (std::string why = whyNoStoreHere(); !why.empty()) {
    log::error("settings store: " + why + "; this run keeps settings in memory only");
    return;
  }
  std::error_code ec;
  const bool existed = fs::exists(path_, ec);
  std::optional<Fault> fault = openFile();
  if (!fault) return;
  closeFile();
  if (existed && !fault->fileIsBad && readOnly()) {
    log::error("settings store: " + path_ + " cannot be written (" + fault->reason +
               "); its values are loaded, but this run cannot save and leaves the file as it is");
    return;
  }
  if (existed && fault->fileIsBad) {
    // Only a file is ever moved: never a link, let alone what it points to.
    if (!fs::is_regular_file(fs::symlink_status(path_, ec))) {
      log::error("settings store: " + path_ + " is corrupt or unreadable (" + fault->reason +
                 ") and is a link, so it is left as it is; this run keeps settings in memory only");
      return;
    }
    const std::string aside = setAside();
    if (!aside.empty()) {
      log::error("settings store: " + path_ + " is corrupt or unreadable (" + fault->reason + "); kept it as " +
                 aside + " and started an empty store");
      fault = openFile();
      if (!fault) return;
      closeFile();
    }
  }
  log::error("settings store: cannot open " + path_ + " (" + fault->reason +
             "); this run keeps settings in memory only");
}

std::string SettingsStore::whyNoStoreHere() const {
  std::error_code ec;
  const fs::file_status self = fs::symlink_status(path_, ec);
  if (ec && ec != std::errc::no_such_file_or_directory && ec != std::errc::not_a_directory)
    return "cannot use " + path_ + " (" + ec.message() + ")";
  if (fs::is_symlink(self)) {
    const fs::file_status target = fs::status(path_, ec);
    const std::string to = fs::read_symlink(path_, ec).string();
    if (!fs::exists(target)) return path_ + " is a link to " + to + ", which does not exist";
    if (!fs::is_regular_file(target)) return path_ + " is a link to " + to + ", which is not a file";
  } else if (fs::exists(self) && !fs::is_regular_file(self)) {
    return path_ + (fs::is_directory(self) ? " is a folder, not a store file" : " is not a regular file");
  }
  const fs::path folder = fs::path(path_).parent_path();
  if (folder.empty()) return {};
  const fs::file_status place = fs::status(folder, ec);
  if (fs::exists(place) && !fs::is_directory(place)) return folder.string() + " is not a folder, so " + path_ + " cannot be made";
  if (!fs::exists(place)) {
    fs::create_directories(folder, ec);
    if (ec) return "cannot create the folder " + folder.string() + " of " + path_ + " (" + ec.message() + ")";
  }
  // A store that exists can still be read from a folder that cannot be written; a new one cannot be made.
  if (!fs::exists(self) && ::access(folder.c_str(), W_OK | X_OK) != 0)
    return "the folder " + folder.string() + " cannot be written (" + std::strerror(errno) + "), so " + path_ + " cannot be made";
  return {};
}

bool SettingsStore::readOnly() {
  // Opened only for reading, the file and the log beside it stay as they are. A file in write-ahead-log mode
  // needs its shared-memory file to be read that way; where that cannot be made (a read-only folder or mount,
  // a full disk), a file with no log is read as it stands, and a file with a log is read from a private copy of
  // both, so the commits in the log are not lost.
  if (readRowsAt(fileUri(path_, "mode=ro"), SQLITE_OPEN_READONLY)) return true;
  if (!hasLog(path_)) return readRowsAt(fileUri(path_, "immutable=1"), SQLITE_OPEN_READONLY);
  return readCopy();
}

bool SettingsStore::readRowsAt(const std::string& uri, int flags) {
  if (sqlite3_open_v2(uri.c_str(), &db_, flags | SQLITE_OPEN_URI, nullptr) != SQLITE_OK) {
    closeFile();
    return false;
  }
  sqlite3_busy_timeout(db_, kOpenWaitMs);
  bool tableMissing = false;
  const bool read = !checkShape(tableMissing) && (tableMissing || !loadRows());
  std::map<std::string, Value, std::less<>> loaded = std::move(values_);
  closeFile();
  if (read) values_ = std::move(loaded);
  return read;
}

bool SettingsStore::readCopy() {
  std::error_code ec;
  std::string folder = (fs::temp_directory_path(ec) / "tarnwick-store-XXXXXX").string();
  if (ec || !mkdtemp(folder.data())) return false;
  const std::string copy = folder + "/settings.db";
  bool read = fs::copy_file(path_, copy, ec) && fs::copy_file(path_ + "-wal", copy + "-wal", ec);
  if (read) {
    // The copy's own log is replayed into it when it is opened for writing; nothing is written back.
    read = readRowsAt(fileUri(copy, "mode=rw"), SQLITE_OPEN_READWRITE);
  }
  fs::remove_all(folder, ec);
  return read;
}

SettingsStore::~SettingsStore() {
  if (db_) sqlite3_busy_timeout(db_, kLastCommitWaitMs);
  commit();
  if (behind_) log::error("settings store: the last changes to " + path_ + " could not be written and are lost");
  closeFile();
}

int SettingsStore::getInt(std::string_view key, int fallback) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return fallback;
  const int* value = std::get_if<int>(&found->second);
  return value ? *value : fallback;
}

void SettingsStore::setInt(std::string_view key, int value) { put(key, value); }

std::string SettingsStore::getText(std::string_view key, std::string_view fallback) const {
  const auto found = values_.find(key);
  if (found == values_.end()) return std::string(fallback);
  const std::string* value = std::get_if<std::string>(&found->second);
  return value ? *value : std::string(fallback);
}

void SettingsStore::setText(std::string_view key, std::string_view value) { put(key, std::string(value)); }

bool SettingsStore::has(std::string_view key) const { return values_.find(key) != values_.end(); }

void SettingsStore::remove(std::string_view key) {
  const auto found = values_.find(key);
  if (found == values_.end()) return;
  const std::string& unsaved = *unsaved_.emplace(found->first).first;
  values_.erase(found);
  writeThrough(&unsaved);
}

void SettingsStore::clear() {
  if (values_.empty()) return;
  values_.clear();
  unsaved_.clear();
  clearedSinceCommit_ = true;
  writeThrough(nullptr);
}

std::vector<std::string> SettingsStore::keys() const {
  std::vector<std::string> sorted;
  sorted.reserve(values_.size());
  for (const auto& entry : values_) sorted.push_back(entry.first);
  return sorted;
}

void SettingsStore::commit() {
  if (unsaved_.empty() && !clearedSinceCommit_) return;
  if (db_) {
    if (!(behind_ ? writeEverythingUnsaved() : true) || !step(Commit)) {
      fallBehind("commit to");
      return;
    }
    if (behind_) log::info("settings store: " + path_ + " is written again");
    behind_ = false;
  }
  unsaved_.clear();
  clearedSinceCommit_ = false;
  if (db_) browser_storage::persist();
}

void SettingsStore::save() { commit(); }

const std::string& SettingsStore::path() const { return path_; }

std::string SettingsStore::defaultPath() {
#ifdef __EMSCRIPTEN__
  return std::string(browser_storage::kFolder) + "/settings.db";
#endif
  const char* dataHome = std::getenv("XDG_DATA_HOME");
  if (dataHome && dataHome[0] == '/') return (fs::path(dataHome) / "tarnwick" / "settings.db").string();
  const char* home = std::getenv("HOME");
  if (home && home[0]) return (fs::path(home) / ".local" / "share" / "tarnwick" / "settings.db").string();
  log::warning("settings store: neither XDG_DATA_HOME nor HOME is set; settings are kept in memory only");
  return "";
}

void SettingsStore::put(std::string_view key, Value value) {
  auto found = values_.find(key);
  if (found == values_.end()) {
    found = values_.emplace(std::string(key), std::move(value)).first;
  } else if (found->second == value) {
    return;  // unchanged: no write, so a frame that sets the same values costs nothing at commit
  } else {
    found->second = std::move(value);
  }
  writeThrough(&*unsaved_.emplace(found->first).first);
}

std::optional<SettingsStore::Fault> SettingsStore::openFile() {
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    return sqlFault();
  sqlite3_extended_result_codes(db_, 1);
  sqlite3_busy_timeout(db_, kOpenWaitMs);
  // Until the file passes the checks, closing must not copy a log beside it into it.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(db_, "main") == 1) return Fault{false, "the file is read-only"};

  // Read-only checks first, so a bad file is set aside with the bytes it had.
  sqlite3_stmt* check = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA quick_check", -1, &check, nullptr) != SQLITE_OK) return sqlFault();
  const int checked = sqlite3_step(check);
  const std::string verdict = checked == SQLITE_ROW ? columnString(check, 0) : std::string();
  sqlite3_finalize(check);
  if (checked != SQLITE_ROW) return sqlFault();
  if (verdict != "ok") {
    // The check reports one problem per line; the first two say enough for the log.
    std::string firstLines = verdict.substr(0, verdict.find('\n', verdict.find('\n') + 1));
    std::replace(firstLines.begin(), firstLines.end(), '\n', ' ');
    return Fault{true, "integrity check: " + firstLines};
  }
  bool tableMissing = false;
  if (auto fault = checkShape(tableMissing)) return fault;

  // WAL: a commit appends to the log and never rewrites the file in place, so a kill mid-commit leaves the last
  // committed state. synchronous=NORMAL: in WAL mode a commit is a write() into the operating system's cache with
  // no fsync, so it survives the game being killed (SIGKILL, a crash, the phone's task killer) as soon as commit()
  // returns. It does not survive power loss or a kernel crash: the commits since the last checkpoint (which does
  // fsync) may be lost, though the file is never damaged. FULL would fsync on every commit, that is every frame
  // with a write, for a protection the game does not need.
  sqlite3_stmt* mode = nullptr;
  if (sqlite3_prepare_v2(db_, "PRAGMA journal_mode=WAL", -1, &mode, nullptr) != SQLITE_OK) return sqlFault();
  const int switched = sqlite3_step(mode);
  const std::string journal = switched == SQLITE_ROW ? columnString(mode, 0) : std::string();
  sqlite3_finalize(mode);
  if (switched != SQLITE_ROW) return sqlFault();
  if (journal != "wal")
    log::warning("settings store: " + path_ + " cannot use a write-ahead log; it runs in " + journal + " mode");
  if (sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr) != SQLITE_OK) return sqlFault();
  if (tableMissing && sqlite3_exec(db_, kCreateTable, nullptr, nullptr, nullptr) != SQLITE_OK) return sqlFault();

  if (auto fault = loadRows()) return fault;
  for (int sql = 0; sql < SqlCount; ++sql) {
    if (sqlite3_prepare_v3(db_, kSql[sql], -1, SQLITE_PREPARE_PERSISTENT, &statements_[sql], nullptr) != SQLITE_OK)
      return sqlFault();
  }
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  sqlite3_busy_timeout(db_, 0);
  return std::nullopt;
}

std::optional<SettingsStore::Fault> SettingsStore::checkShape(bool& tableMissing) {
  sqlite3_stmt* columns = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT name, pk FROM pragma_table_info('settings')", -1, &columns, nullptr) !=
      SQLITE_OK)
    return sqlFault();
  std::string shape;
  bool keyIsPrimary = false;
  int rc;
  while ((rc = sqlite3_step(columns)) == SQLITE_ROW) {
    shape += (shape.empty() ? "" : ", ") + columnString(columns, 0);
    if (columnString(columns, 0) == "key") keyIsPrimary = sqlite3_column_int(columns, 1) == 1;
  }
  sqlite3_finalize(columns);
  if (rc != SQLITE_DONE) return sqlFault();
  tableMissing = shape.empty();
  if (tableMissing) {
    // No settings table: a new file, or somebody else's database that must not be written into.
    sqlite3_stmt* tables = nullptr;
    if (sqlite3_prepare_v2(db_, "SELECT count(*) FROM sqlite_schema", -1, &tables, nullptr) != SQLITE_OK)
      return sqlFault();
    const bool read = sqlite3_step(tables) == SQLITE_ROW;
    const int count = read ? sqlite3_column_int(tables, 0) : 0;
    sqlite3_finalize(tables);
    if (!read) return sqlFault();
    if (count > 0) return Fault{true, "it holds other tables and no settings table"};
    return std::nullopt;
  }
  if (shape != "key, value" || !keyIsPrimary)
    return Fault{true, "the settings table has columns (" + shape + "), expected (key, value) keyed by key"};
  return std::nullopt;
}

std::optional<SettingsStore::Fault> SettingsStore::loadRows() {
  sqlite3_stmt* rows = nullptr;
  if (sqlite3_prepare_v2(db_, "SELECT key, value FROM settings", -1, &rows, nullptr) != SQLITE_OK) return sqlFault();
  int rc;
  while ((rc = sqlite3_step(rows)) == SQLITE_ROW) {
    std::string key = columnString(rows, 0);
    const int type = sqlite3_column_type(rows, 1);
    const sqlite3_int64 number = sqlite3_column_int64(rows, 1);
    if (type == SQLITE_TEXT) {
      values_.emplace(std::move(key), columnString(rows, 1));
    } else if (type == SQLITE_INTEGER && number >= INT_MIN && number <= INT_MAX) {
      values_.emplace(std::move(key), int(number));
    } else {
      log::warning("settings store: " + path_ + ": key \"" + key +
                   "\" holds neither a 32-bit integer nor a text; it is ignored");
    }
  }
  sqlite3_finalize(rows);
  if (rc != SQLITE_DONE) return sqlFault();
  return std::nullopt;
}

SettingsStore::Fault SettingsStore::sqlFault() const {
  if (!db_) return Fault{false, "out of memory"};
  const int code = sqlite3_extended_errcode(db_);
  return Fault{provesCorruption(code), std::string(sqlite3_errmsg(db_)) + ", code " + std::to_string(code)};
}

void SettingsStore::closeFile() {
  for (sqlite3_stmt*& statement : statements_) {
    sqlite3_finalize(statement);
    statement = nullptr;
  }
  sqlite3_close_v2(db_);
  db_ = nullptr;
  values_.clear();
}

std::string SettingsStore::setAside() {
  const std::string base = path_ + ".corrupt-" + timeStamp();
  std::string aside = base;
  for (int n = 2; taken(aside); ++n) aside = base + "-" + std::to_string(n);
  if (std::rename(path_.c_str(), aside.c_str()) != 0) {
    log::error("settings store: cannot rename " + path_ + " to " + aside + ": " + std::strerror(errno));
    return "";
  }
  // The log beside it belongs to the bad file: left here, it would be replayed into the new one.
  for (const char* suffix : {"-wal", "-shm"}) {
    std::error_code ec;
    if (fs::exists(path_ + suffix, ec) && std::rename((path_ + suffix).c_str(), (aside + suffix).c_str()) != 0) {
      log::error("settings store: cannot rename " + path_ + suffix + " to " + aside + suffix + ": " +
                 std::strerror(errno));
      return "";
    }
  }
  return aside;
}

bool SettingsStore::step(Sql sql) {
  sqlite3_stmt* statement = statements_[sql];
  const int rc = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return rc == SQLITE_DONE || rc == SQLITE_ROW;
}

bool SettingsStore::writeRow(const std::string& key) {
  const auto found = values_.find(key);
  if (found == values_.end()) {
    bindText(statements_[Delete], 1, key);
    return step(Delete);
  }
  sqlite3_stmt* upsert = statements_[Upsert];
  bindText(upsert, 1, key);
  if (const int* number = std::get_if<int>(&found->second))
    sqlite3_bind_int(upsert, 2, *number);
  else
    bindText(upsert, 2, std::get<std::string>(found->second));
  return step(Upsert);
}

bool SettingsStore::beginIfNeeded() { return !sqlite3_get_autocommit(db_) || step(Begin); }

void SettingsStore::writeThrough(const std::string* key) {
  if (!db_ || behind_) return;
  if (!beginIfNeeded() || !(key ? writeRow(*key) : step(DeleteAll))) fallBehind("write to");
}

bool SettingsStore::writeEverythingUnsaved() {
  if (!beginIfNeeded()) return false;
  if (clearedSinceCommit_ && !step(DeleteAll)) return false;
  for (const std::string& key : unsaved_) {
    if (!writeRow(key)) return false;
  }
  return true;
}

void SettingsStore::fallBehind(const char* doing) {
  // One line per run of failures: a full disk would otherwise log every frame.
  if (!behind_)
    log::error(std::string("settings store: cannot ") + doing + " " + path_ + " (" + sqlite3_errmsg(db_) +
               "); the values stay in memory and the next commit tries again");
  behind_ = true;
  if (!sqlite3_get_autocommit(db_)) step(Rollback);
}

}  // namespace tw
