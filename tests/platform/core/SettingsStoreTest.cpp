// Tests for the settings store: values across reopen, fallbacks, bad files set aside, write failures retried,
// and writers killed mid-stream losing nothing they had committed.
#include "platform/core/SettingsStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <stdlib.h>
#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <thread>
#include <variant>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fs = std::filesystem;

namespace tw {
namespace {

using Value = std::variant<int, std::string>;

// Copies the whole file without newline translation. A file that cannot be opened gives an empty
// string rather than an error, so tests that compare contents check separately that the bytes or
// the file exist.
std::string readBytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream is destroyed at the end of the statement, which flushes and closes it, so a
// store opened on the next line sees the complete file. Old contents are dropped, even when
// `bytes` is empty.
void writeBytes(const std::string& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(bytes.data(), std::streamsize(bytes.size()));
}

// A second connection to the store's file, as another process would see it.
class RawDb {
public:
  // sqlite3_open creates a missing database, which databaseWith relies on when it builds its
  // scratch files.
  explicit RawDb(const std::string& file) { sqlite3_open(file.c_str(), &db_); }
  ~RawDb() { sqlite3_close(db_); }
  bool exec(const std::string& sql) { return sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
  // The stored value of `key`, or nullopt when the committed file has no such row.
  std::optional<Value> value(const std::string& key) {
    // Each call prepares and finishes its own statement, so one RawDb can be asked again after a
    // later commit and sees the new state.
    sqlite3_stmt* query = nullptr;
    sqlite3_prepare_v2(db_, "SELECT value FROM settings WHERE key = ?1", -1, &query, nullptr);
    sqlite3_bind_text(query, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    std::optional<Value> found;
    if (sqlite3_step(query) == SQLITE_ROW) {
      // Integers are narrowed to int and anything else is read as text, which matches the two
      // kinds held by Value. A test that stores other types has to check them through the store
      // instead.
      if (sqlite3_column_type(query, 0) == SQLITE_INTEGER)
        found = sqlite3_column_int(query, 0);
      else
        found = std::string(reinterpret_cast<const char*>(sqlite3_column_text(query, 0)));
    }
    // Finalizing ends the read transaction. Left open, it would pin the old snapshot for later
    // reads and keep sqlite3_close from closing the connection.
    sqlite3_finalize(query);
    return found;
  }

private:
  sqlite3* db_ = nullptr;
};

// Runs `work` in a forked child that never returns into the test framework, not even by an exception.
int exitCodeOf(const std::function<int()>& work) {
  // An exception leaving the child's work would unwind into the copied test runner, which would
  // then go on running tests in a second process. It becomes exit code 99 instead.
  try {
    return work();
  } catch (...) {
    return 99;
  }
}

// Runs `work` in a forked child; gives its exit code, -1 if it was killed.
int runInChild(const std::function<int()>& work) {
  const pid_t child = fork();
  // _exit skips exit handlers and static destructors and does not flush stdio buffers copied from
  // the parent, so inherited output is not printed twice.
  if (child == 0) _exit(exitCodeOf(work));
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Gives each test an empty folder and an empty log. The helpers build paths inside dir_, count log
// lines, find files that were set aside and make the bytes of real store files, so a test can
// compare what the store reports with what is on disk.
class SettingsStoreTest : public ::testing::Test {
protected:
  void SetUp() override {
    // mkdtemp replaces the six X characters in place, so the buffer must be writable, and dir_ is
    // taken from it only after the call.
    std::string pattern = (fs::temp_directory_path() / "tw-store-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // The log is shared by the whole process, so lines from an earlier test would otherwise be
    // counted in this one.
    log::clear();
    log::setEcho(false);
  }
  void TearDown() override {
    log::setEcho(true);
    fs::remove_all(dir_);
  }

  std::string file(const std::string& name = "settings.db") const { return dir_ + "/" + name; }

  // An empty `text` is found in every line, so countLogged(LogLevel::Error, "") counts all errors,
  // and expecting 0 means that no error was logged.
  static int countLogged(LogLevel level, std::string_view text) {
    return int(std::count_if(log::lines().begin(), log::lines().end(), [&](const LogLine& line) {
      return line.level == level && line.text.find(text) != std::string::npos;
    }));
  }

  // Files that a bad `file` was renamed to.
  std::vector<std::string> asideCopies(const std::string& file) const {
    // The prefix holds the full path because directory_iterator yields entries that start with
    // dir_. For settings.db it matches names beginning with settings.db.corrupt- in the test's
    // folder.
    const std::string prefix = file + ".corrupt-";
    std::vector<std::string> found;
    for (const auto& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().string();
      // A log or shared-memory file moved along with a bad store has the same prefix, and would
      // make one set-aside store look like two or three.
      const bool isLog = name.ends_with("-wal") || name.ends_with("-shm");
      if (name.starts_with(prefix) && !isLog) found.push_back(name);
    }
    return found;
  }

  // The bytes of a real store file holding `count` keys with longish texts (several pages), of which the first
  // `removed` were removed again after a commit (their pages go to the free list).
  std::string realStoreBytes(int count, int removed = 0) const {
    const std::string source = file("source.db");
    {
      // The block closes the store before the file is read. Closing writes the removals that were
      // not committed and folds the write-ahead log into the main file, so the bytes returned are
      // complete without a -wal beside them.
      SettingsStore store(source);
      for (int i = 0; i < count; ++i) store.setText("key" + std::to_string(i), std::string(100, char('a' + i % 26)));
      store.commit();
      for (int i = 0; i < removed; ++i) store.remove("key" + std::to_string(i));
    }
    std::string bytes = readBytes(source);
    fs::remove(source);
    return bytes;
  }

  std::string dir_;
};

TEST_F(SettingsStoreTest, IntsAndTextsSurviveReopen) {
  // The entries cover the edges of int, multi-byte UTF-8, SQL quoting, the empty key and texts
  // with an embedded NUL. The explicit lengths 7 and 3 keep the bytes after the NUL, which a plain
  // literal would lose.
  const std::vector<std::pair<std::string, Value>> entries = {
      {"Currency", 1000},
      {"currency", -7},  // keys are case-sensitive
      {"Lowest", INT_MIN},
      {"Highest", INT_MAX},
      {"Zero", 0},
      {"Rider", std::string("R\xC3\xA4nder \xF0\x9F\xA6\x96")},
      {"EmptyText", std::string()},
      {"quote'; DROP TABLE settings; --", std::string("it's \"quoted\"")},
      {"", 5},
      {std::string("nul\0key", 7), std::string("a\0b", 3)},
      {"Kind", std::string("three")},  // written as an int first, then as text
  };
  {
    SettingsStore store(file());
    // Kind is written again as text in the loop below. The later write must replace the int,
    // leaving one key of one kind.
    store.setInt("Kind", 3);
    for (const auto& [key, value] : entries) {
      if (const int* number = std::get_if<int>(&value))
        store.setInt(key, *number);
      else
        store.setText(key, std::get<std::string>(value));
    }
    EXPECT_EQ(store.getInt("Currency"), 1000) << "a write is seen at once";
  }
  SettingsStore reopened(file());
  std::vector<std::string> expectedKeys;
  for (const auto& [key, value] : entries) {
    SCOPED_TRACE(key);
    expectedKeys.push_back(key);
    // Checked first because a read of an absent key quietly gives its fallback. The fallbacks used
    // below, 42 and "fallback", also differ from every stored value, so they cannot pass for one.
    ASSERT_TRUE(reopened.has(key));
    if (const int* number = std::get_if<int>(&value))
      EXPECT_EQ(reopened.getInt(key, 42), *number);
    else
      EXPECT_EQ(reopened.getText(key, "fallback"), std::get<std::string>(value));
  }
  // keys() is expected in byte order, where the empty key comes first and Currency stands before
  // currency. Comparing whole lists also shows that no extra key was stored.
  std::sort(expectedKeys.begin(), expectedKeys.end());
  EXPECT_EQ(reopened.keys(), expectedKeys);
  EXPECT_EQ(countLogged(LogLevel::Error, ""), 0);
}

// A read gives the fallback for a key that was never written, for one stored as the other kind and
// for one spelled in another case. None of these reads converts a value: Title, holding "x", gives
// -1 as an int.
TEST_F(SettingsStoreTest, ReadsFallBackForAbsentKeysAndKeysOfTheOtherKind) {
  SettingsStore store(file());
  store.setInt("Count", 4);
  store.setText("Title", "x");
  EXPECT_EQ(store.getInt("Missing"), 0);
  EXPECT_EQ(store.getInt("Missing", 9), 9);
  EXPECT_EQ(store.getText("Missing"), "");
  EXPECT_EQ(store.getText("Missing", "none"), "none");
  EXPECT_EQ(store.getInt("Title", -1), -1);
  EXPECT_EQ(store.getText("Count", "none"), "none");
  EXPECT_EQ(store.getInt("count", 9), 9);
  EXPECT_FALSE(store.has("Missing"));
  EXPECT_TRUE(store.has("Title"));
}

TEST_F(SettingsStoreTest, RemoveAndClearLastAcrossReopen) {
  {
    SettingsStore store(file());
    store.setInt("a", 1);
    store.setInt("b", 2);
    store.setText("c", "3");
    // The commit puts b in the file, so the removal that follows has to delete a stored row and
    // not just cancel a pending write.
    store.commit();
    store.remove("b");
    // Removing an unknown key must do nothing and must not disturb the other changes of the frame.
    store.remove("never there");
    EXPECT_FALSE(store.has("b"));
  }
  {
    SettingsStore store(file());
    EXPECT_EQ(store.keys(), (std::vector<std::string>{"a", "c"}));
    // The clear and the write of d are saved together when the store closes. If their order were
    // lost, the clear would take d with it, or a and c would come back.
    store.clear();
    EXPECT_TRUE(store.keys().empty());
    store.setInt("d", 4);  // written after the clear in the same frame
  }
  SettingsStore store(file());
  EXPECT_EQ(store.keys(), std::vector<std::string>{"d"});
  EXPECT_EQ(store.getInt("d"), 4);
}

TEST_F(SettingsStoreTest, FrameWritesReachTheFileTogetherAtCommit) {
  SettingsStore store(file());
  store.setInt("Currency", 5);
  store.commit();
  // Opened after the first commit, so the table exists and holds 5. Reads through this connection
  // show only what is committed, while the store's own getters show pending writes too.
  RawDb other(file());
  store.setInt("Currency", 6);
  store.setText("New", "n");
  // Both writes of the open frame must be invisible here, the changed row as well as the new one.
  // After the commit both appear, so a reader never meets half a frame.
  EXPECT_EQ(other.value("Currency"), Value(5));
  EXPECT_EQ(other.value("New"), std::nullopt);
  store.commit();
  EXPECT_EQ(other.value("Currency"), Value(6));
  EXPECT_EQ(other.value("New"), Value(std::string("n")));
}

TEST_F(SettingsStoreTest, EmptyPathKeepsValuesInMemoryOnly) {
  SettingsStore store("");
  store.setInt("Currency", 7);
  // With no path, commit and save have nothing to write to. They must neither fail nor log, and
  // the value must still be there afterwards.
  store.commit();
  store.save();
  EXPECT_EQ(store.getInt("Currency"), 7);
  EXPECT_EQ(store.path(), "");
  EXPECT_TRUE(log::lines().empty());
}

TEST_F(SettingsStoreTest, MissingFoldersAreCreated) {
  // Neither a nor a/b exists yet. The temporary store on the next line is destroyed at the end of
  // its statement, which writes the value before the file is looked for.
  const std::string nested = file("a/b/settings.db");
  { SettingsStore(nested).setInt("Help", 1); }
  EXPECT_TRUE(fs::exists(nested));
  EXPECT_EQ(SettingsStore(nested).getInt("Help"), 1);
}

TEST_F(SettingsStoreTest, EmptyFileIsAFreshStore) {
  // SQLite takes a file of zero bytes for a new database, so this must not be handled like a
  // corrupt file: nothing is set aside and no error is logged.
  writeBytes(file(), "");
  { SettingsStore(file()).setInt("Help", 1); }
  EXPECT_EQ(SettingsStore(file()).getInt("Help"), 1);
  EXPECT_TRUE(asideCopies(file()).empty());
  EXPECT_EQ(countLogged(LogLevel::Error, ""), 0);
}

// Runs one expectation over many kinds of damage: opening logs one error, the store starts empty,
// the bad file survives byte for byte under another name, and the new file at the old path keeps
// what is written to it.
TEST_F(SettingsStoreTest, BadFileIsKeptAsideAndAnEmptyStoreStarts) {
  const std::string real = realStoreBytes(400);
  // 400 texts of 100 characters are at least 40000 bytes, so more than four pages are certain. The
  // damage below needs a third page that is really in the file.
  ASSERT_GT(real.size(), 16384u);
  // The fixed seed makes the same garbage in every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string garbage(4096, '\0');
  for (char& byte : garbage) byte = char(random());
  // Pages are 4096 bytes. A table page overwritten shows when the rows are read; a free-list page only to the
  // integrity check, and left alone it would spread the damage at the next writes.
  std::string damagedPage = real;
  // The offset 4096 * 2 is 8192, the start of the third page. The header page stays intact, so the
  // file still looks like a database when it is opened.
  std::copy(garbage.begin(), garbage.end(), damagedPage.begin() + 4096 * 2);
  std::string damagedFreeList = realStoreBytes(400, 390);
  const auto* header = reinterpret_cast<const unsigned char*>(damagedFreeList.data());
  // Bytes 32 to 35 of an SQLite header hold, highest byte first, the number of the first free-list
  // page. Bytes 0, 0, 0, 5 give page 5.
  const size_t freeListPage = size_t(header[32]) << 24 | size_t(header[33]) << 16 | header[34] << 8 | header[35];
  // Zero would mean that there is no free list, and page 1 holds the header. In either case the
  // copy below would not make the damage this case is about.
  ASSERT_GT(freeListPage, 1u);
  // SQLite numbers its pages from 1, so page 5 starts at 4096 * 4, which is 16384.
  std::copy(garbage.begin(), garbage.end(), damagedFreeList.begin() + 4096 * (freeListPage - 1));
  auto databaseWith = [&](const std::string& sql) {
    const std::string scratch = file("scratch.db");
    // The temporary connection closes at the end of this statement, so the file is complete when
    // it is read. It is removed afterwards because the next call uses the same name and must start
    // from an empty database.
    RawDb(scratch).exec(sql);
    std::string bytes = readBytes(scratch);
    fs::remove(scratch);
    return bytes;
  };
  // The truncated database is cut to whole pages. A file of 61440 bytes, for example, has a half
  // of 30720, which rounds down to 7 pages or 28672 bytes. The last two cases are sound SQLite
  // files whose contents are not a settings store.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"garbage bytes", garbage},
      {"a text file", "Currency=1000\n"},
      {"a truncated header", real.substr(0, 50)},
      {"a truncated database", real.substr(0, real.size() / 2 / 4096 * 4096)},
      {"a damaged table page", damagedPage},
      {"a damaged free-list page", damagedFreeList},
      {"a settings table of the wrong shape",
       databaseWith("CREATE TABLE settings (name TEXT, number INTEGER); INSERT INTO settings VALUES ('Currency', 1)")},
      {"another program's database", databaseWith("CREATE TABLE scores (player TEXT, points INTEGER)")},
  };
  for (const auto& [name, bytes] : cases) {
    SCOPED_TRACE(name);
    // Each case has its own file name, so copies set aside in earlier cases are not counted here.
    const std::string bad = file(std::string(name) + ".db");
    writeBytes(bad, bytes);
    log::clear();
    {
      SettingsStore store(bad);
      EXPECT_EQ(countLogged(LogLevel::Error, bad + " is corrupt"), 1);
      EXPECT_TRUE(store.keys().empty());
      store.setInt("Fresh", 1);
    }
    const std::vector<std::string> aside = asideCopies(bad);
    ASSERT_EQ(aside.size(), 1u);
    // The strings are compared inside EXPECT_TRUE so that a failure does not print thousands of
    // raw bytes.
    EXPECT_TRUE(readBytes(aside[0]) == bytes) << "kept with its original bytes";
    // The log is emptied so that the next opening is judged alone: the replacement must load
    // without an error.
    log::clear();
    EXPECT_EQ(SettingsStore(bad).getInt("Fresh"), 1) << "the new file works";
    EXPECT_EQ(countLogged(LogLevel::Error, ""), 0);
  }
}

TEST_F(SettingsStoreTest, LogBesideABadFileMovesWithItUntouched) {
  // The first store creates the table and closes, which empties its log. The log captured below
  // then holds only the change to 2000.
  const std::string source = file("source.db");
  { SettingsStore(source).setInt("Currency", 1000); }
  std::string log;
  {
    SettingsStore writer(source);
    writer.setInt("Currency", 2000);  // changes the table's page only, not the header page
    writer.commit();
    // The copy has to be made while the writer is open, because closing the last connection moves
    // the log into the database and deletes it.
    log = readBytes(source + "-wal");  // the commit is in the log until the writer closes
  }
  ASSERT_FALSE(log.empty());
  const std::string garbage(4096, '\x5a');
  writeBytes(file(), garbage);
  // The log is valid but lies beside a file it does not belong to. Opening the pair with SQLite
  // could replay its pages into the garbage or into the new database, so both must be moved before
  // that can happen.
  writeBytes(file() + "-wal", log);
  EXPECT_FALSE(SettingsStore(file()).has("Currency")) << "the old log must not be replayed into the new file";
  const std::vector<std::string> aside = asideCopies(file());
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_TRUE(readBytes(aside[0]) == garbage) << "the log must not be copied into the bad file";
  // The moved log keeps the name of the moved file plus -wal, so the two still form a pair for
  // anyone who wants to recover the data.
  EXPECT_TRUE(readBytes(aside[0] + "-wal") == log);
}

TEST_F(SettingsStoreTest, BadFilesSetAsideInTheSameSecondKeepDistinctNames) {
  writeBytes(file(), "first bad file");
  { SettingsStore store(file()); }
  // The path is free again for a second bad file right after the first was moved. If both copies
  // got the same name, the second would replace the first and only one text would be found below.
  writeBytes(file(), "second bad file");
  { SettingsStore store(file()); }
  std::vector<std::string> kept;
  for (const std::string& aside : asideCopies(file())) kept.push_back(readBytes(aside));
  // Folder listings come in no particular order, so the contents are sorted before they are
  // compared.
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(kept, (std::vector<std::string>{"first bad file", "second bad file"}));
}

TEST_F(SettingsStoreTest, RowsHoldingOtherTypesAreIgnoredWithAWarning) {
  { SettingsStore(file()).setInt("Good", 3); }
  // 5000000000 is an SQLite integer but is larger than INT_MAX, 2147483647, so it is refused like
  // the real number and the blob and is not cut down to some other int.
  RawDb(file()).exec(
      "INSERT INTO settings VALUES ('Real', 1.5), ('Blob', x'00'), ('Huge', 5000000000)");
  SettingsStore store(file());
  EXPECT_EQ(store.keys(), std::vector<std::string>{"Good"});
  for (const char* key : {"Real", "Blob", "Huge"}) {
    // The quotes around the key keep the search from matching the word elsewhere in a message. One
    // bad row costs one warning and does not make the file count as corrupt.
    EXPECT_EQ(countLogged(LogLevel::Warning, std::string("\"") + key + "\""), 1) << key;
  }
  EXPECT_TRUE(asideCopies(file()).empty());
}

TEST_F(SettingsStoreTest, LockedFileIsLoggedOnceAndWrittenWhenFree) {
  SettingsStore store(file());
  store.setInt("A", 1);
  store.commit();
  RawDb other(file());
  // BEGIN IMMEDIATE takes the write lock at once, though nothing is written. The store can still
  // read, but its commits fail until the lock is released.
  ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
  store.setInt("B", 2);
  store.commit();
  // A second failing frame adds a write and a removal to the one still waiting, so the retry has
  // to carry the changes of both frames.
  store.setText("C", "c");
  store.remove("A");
  store.commit();
  EXPECT_EQ(countLogged(LogLevel::Error, file()), 1) << "one line for the run of failures";
  EXPECT_EQ(store.getInt("B"), 2) << "values stay in memory";
  ASSERT_TRUE(other.exec("ROLLBACK"));
  // This commit has no new changes of its own. It must still write what is left from the failed
  // ones, and it logs the recovery once.
  store.commit();
  EXPECT_EQ(countLogged(LogLevel::Info, file() + " is written again"), 1);
  EXPECT_EQ(other.value("A"), std::nullopt);
  EXPECT_EQ(other.value("B"), Value(2));
  EXPECT_EQ(other.value("C"), Value(std::string("c")));
}

TEST_F(SettingsStoreTest, FullDiskAtCommitIsLoggedAndRetried) {
  const std::string path = file();
  // At 64 KiB the text cannot fit into the log as it stands, so the commit has to make the log
  // grow and runs into the limit.
  const std::string big(64 * 1024, 'x');
  // The file size limit applies to the whole process, so the full disk is played in a child.
  const int result = runInChild([&] {
    SettingsStore store(path);
    store.setInt("A", 1);
    store.commit();
    // Writing past the file size limit raises SIGXFSZ, which by default ends the process. With the
    // signal ignored the write fails with an error, which SQLite reports as it would other failed
    // writes.
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    const rlim_t unlimited = limit.rlim_cur;
    // The limit is the log's present size, so it cannot grow by a byte. The commit above is needed
    // first, because it creates the log that is measured here.
    limit.rlim_cur = rlim_t(fs::file_size(path + "-wal"));
    setrlimit(RLIMIT_FSIZE, &limit);
    store.setText("Big", big);
    store.commit();
    // Expectations that fail in a child do not reach the parent's results, so each check has its
    // own exit code: 2 for the log line, 3 for the value in memory, 4 for the recovery.
    if (countLogged(LogLevel::Error, "cannot commit to " + path) != 1) return 2;
    if (store.getText("Big") != big) return 3;
    // Only the soft limit was lowered. A process may raise it again up to the unchanged hard limit
    // without special rights.
    limit.rlim_cur = unlimited;
    setrlimit(RLIMIT_FSIZE, &limit);
    store.commit();
    return countLogged(LogLevel::Info, path + " is written again") == 1 ? 0 : 4;
  });
  ASSERT_EQ(result, 0);
  EXPECT_EQ(SettingsStore(path).getText("Big"), big);
}

// SQLite's default file system with one kind of call failing, as a full disk or a failing card fails it; every
// other call goes to the real one. Installed as the default while it lives.
class FailingFiles {
 public:
  enum Fails { SharedMemory, Writes, Reads };
  explicit FailingFiles(Fails fails) {
    fails_ = fails;
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "failing";
    vfs_.szOsFile = int(sizeof(File)) + real_->szOsFile;
    vfs_.xOpen = open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~FailingFiles() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }

 private:
  struct File {
    sqlite3_file base;
    sqlite3_file* real;
  };
  static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
  static const sqlite3_io_methods* methods(sqlite3_file* f) { return real(f)->pMethods; }

  static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
    auto* file = reinterpret_cast<File*>(f);
    file->real = reinterpret_cast<sqlite3_file*>(file + 1);
    const int rc = real_->xOpen(real_, name, file->real, flags, outFlags);
    file->base.pMethods = file->real->pMethods ? &kMethods : nullptr;
    return rc;
  }
  static int close(sqlite3_file* f) { return methods(f)->xClose(real(f)); }
  static int read(sqlite3_file* f, void* to, int n, sqlite3_int64 at) {
    return fails_ == Reads ? SQLITE_IOERR_READ : methods(f)->xRead(real(f), to, n, at);
  }
  static int write(sqlite3_file* f, const void* from, int n, sqlite3_int64 at) {
    return fails_ == Writes ? SQLITE_FULL : methods(f)->xWrite(real(f), from, n, at);
  }
  static int truncate(sqlite3_file* f, sqlite3_int64 size) { return methods(f)->xTruncate(real(f), size); }
  static int sync(sqlite3_file* f, int flags) { return methods(f)->xSync(real(f), flags); }
  static int fileSize(sqlite3_file* f, sqlite3_int64* size) { return methods(f)->xFileSize(real(f), size); }
  static int lock(sqlite3_file* f, int level) { return methods(f)->xLock(real(f), level); }
  static int unlock(sqlite3_file* f, int level) { return methods(f)->xUnlock(real(f), level); }
  static int reserved(sqlite3_file* f, int* out) { return methods(f)->xCheckReservedLock(real(f), out); }
  static int control(sqlite3_file* f, int op, void* arg) { return methods(f)->xFileControl(real(f), op, arg); }
  static int sectorSize(sqlite3_file* f) { return methods(f)->xSectorSize(real(f)); }
  static int characteristics(sqlite3_file* f) { return methods(f)->xDeviceCharacteristics(real(f)); }
  static int shmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    // What the default file system says when the disk has no room for the shared-memory file.
    return fails_ == SharedMemory ? SQLITE_IOERR_SHMSIZE : methods(f)->xShmMap(real(f), page, size, extend, out);
  }
  static int shmLock(sqlite3_file* f, int offset, int n, int flags) { return methods(f)->xShmLock(real(f), offset, n, flags); }
  static void shmBarrier(sqlite3_file* f) { methods(f)->xShmBarrier(real(f)); }
  static int shmUnmap(sqlite3_file* f, int remove) { return methods(f)->xShmUnmap(real(f), remove); }
  static int fetch(sqlite3_file*, sqlite3_int64, int, void** out) {
    *out = nullptr;  // no memory-mapped reads: every read goes through read()
    return SQLITE_OK;
  }
  static int unfetch(sqlite3_file*, sqlite3_int64, void*) { return SQLITE_OK; }

  static constexpr sqlite3_io_methods kMethods = {3, close, read, write, truncate, sync, fileSize, lock, unlock,
                                                  reserved, control, sectorSize, characteristics, shmMap, shmLock,
                                                  shmBarrier, shmUnmap, fetch, unfetch};
  static inline Fails fails_ = Reads;
  static inline sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
};

// No room for the shared-memory file, writes refused, reads failing: none of these says the file is bad, so it
// stays where it is with its bytes, and what can be read of it is loaded.
TEST_F(SettingsStoreTest, FileErrorsAtOpenNeverSetTheFileAside) {
  struct Case {
    const char* name;
    FailingFiles::Fails fails;
    bool valuesRead;
  };
  const Case cases[] = {{"no room for the shared memory", FailingFiles::SharedMemory, true},
                        {"every write refused", FailingFiles::Writes, true},
                        {"every read failing", FailingFiles::Reads, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = file(std::string(c.name) + ".db");
    { SettingsStore(path).setInt("TotalCash", 1500); }
    const std::string bytes = readBytes(path);
    log::clear();
    {
      FailingFiles failing(c.fails);
      SettingsStore store(path);
      EXPECT_EQ(store.getInt("TotalCash"), c.valuesRead ? 1500 : 0);
      store.setInt("TotalCash", 0);
    }
    EXPECT_EQ(countLogged(LogLevel::Error, "corrupt"), 0);
    EXPECT_TRUE(asideCopies(path).empty());
    EXPECT_TRUE(readBytes(path) == bytes);
    EXPECT_EQ(SettingsStore(path).getInt("TotalCash"), 1500) << "the progress is there for the next run";
  }
}

// The disk filled up between runs: the next start has no room for the shared-memory file. Played on a small
// memory file system of the child's own, where the process may mount one.
TEST_F(SettingsStoreTest, AFullDiskAtStartKeepsTheStoreAndItsValues) {
  const int result = runInChild([&] {
    if (unshare(CLONE_NEWNS) != 0 || mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) return 77;
    if (mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=256k") != 0) return 77;
    const std::string path = file();
    { SettingsStore(path).setInt("TotalCash", 1500); }
    const std::string bytes = readBytes(path);
    {
      std::ofstream filler(file("filler"), std::ios::binary);
      const std::string block(4096, 'f');
      while (filler.write(block.data(), std::streamsize(block.size()))) {
      }
    }
    log::clear();
    {
      SettingsStore store(path);
      if (store.getInt("TotalCash") != 1500) return 2;
    }
    if (countLogged(LogLevel::Error, "corrupt") != 0 || !asideCopies(path).empty()) return 3;
    if (readBytes(path) != bytes) return 4;
    fs::remove(file("filler"));
    return SettingsStore(path).getInt("TotalCash") == 1500 ? 0 : 5;
  });
  if (result == 77) GTEST_SKIP() << "this process may not mount a file system of its own";
  EXPECT_EQ(result, 0);
}

// A writer killed at a random moment loses nothing it had committed, and no frame is half there.
TEST_F(SettingsStoreTest, KilledWriterKeepsEveryCommittedFrame) {
  constexpr int kRounds = 30;
  constexpr int kWritesPerFrame = 4;
  auto keyOf = [](int n) { return "k" + std::to_string(n); };
  // The seed fixes the kill counts and delays, not where the child stands when the signal arrives.
  // The thirty rounds are there to hit different points of a commit.
  std::mt19937 random(20240601);
  for (int round = 0; round < kRounds; ++round) {
    const std::string path = file("killed-" + std::to_string(round) + ".db");
    // The pipe carries the number of finished frames from the child to the parent. Its contents
    // outlive the killed child, so acknowledgements not yet read are not lost.
    int acks[2];
    ASSERT_EQ(pipe(acks), 0);
    const pid_t child = fork();
    if (child == 0) {
      close(acks[0]);
      _exit(exitCodeOf([&] {
        SettingsStore store(path);
        for (uint32_t frame = 0; frame < 1000000; ++frame) {
          for (int i = 0; i < kWritesPerFrame; ++i) {
            // Numbers run on across frames: write 3 of frame 2 is 2 * 4 + 3 = 11. Key and value
            // both follow from n, so the parent can check every row without being told what was
            // written.
            const int n = int(frame) * kWritesPerFrame + i;
            if (n % 2)
              store.setInt(keyOf(n), n);
            else
              store.setText(keyOf(n), "text " + std::to_string(n));
          }
          // The counter belongs to the same commit as the four writes before it. After the kill it
          // tells how many frames the file claims to hold, and all their rows must be there.
          store.setInt("frames", int(frame) + 1);
          store.commit();
          const uint32_t committed = frame + 1;  // acknowledged only once commit() has returned
          if (write(acks[1], &committed, sizeof committed) != sizeof committed) return 1;
        }
        return 0;
      }));
    }
    // The parent must close its copy of the write end. Otherwise the reads below would wait
    // forever after the child is dead and not report the end of the pipe.
    close(acks[1]);
    // The count is from 0 to 299. With 0 the parent does not wait for any frame, so the child may
    // be killed while it is still creating the file.
    const uint32_t killAfter = random() % 300;
    uint32_t acked = 0;
    while (acked < killAfter && read(acks[0], &acked, sizeof acked) == sizeof acked) {
    }
    // Up to 2 milliseconds more let the child move on into a later frame, so the kill does not
    // always follow directly on an acknowledgement.
    std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
    kill(child, SIGKILL);
    waitpid(child, nullptr, 0);
    // Frames finished between the last read and the kill are still in the pipe. The last number
    // read is the true minimum that the file has to hold.
    for (uint32_t later; read(acks[0], &later, sizeof later) == sizeof later;) acked = later;
    close(acks[0]);

    SCOPED_TRACE("round " + std::to_string(round) + ", " + std::to_string(acked) + " frames acknowledged");
    log::clear();
    SettingsStore store(path);
    EXPECT_EQ(countLogged(LogLevel::Error, ""), 0);
    const int frames = store.getInt("frames");
    // The file may be ahead of the pipe, because the child can be killed after commit() returned
    // and before it wrote the number. It must never be behind.
    ASSERT_GE(frames, int(acked));
    const int written = frames * kWritesPerFrame;
    for (int n = 0; n < written; ++n) {
      if (n % 2)
        ASSERT_EQ(store.getInt(keyOf(n), -1), n) << keyOf(n);
      else
        ASSERT_EQ(store.getText(keyOf(n)), "text " + std::to_string(n)) << keyOf(n);
    }
    // Ten frames give 40 numbered keys and the counter, so 41. A child killed before its first
    // commit leaves no keys at all.
    EXPECT_EQ(store.keys().size(), size_t(written + (frames > 0 ? 1 : 0))) << "no part of a later frame";
  }
}

TEST(SettingsStoreDefaultPath, FollowsXdgDataHomeThenHome) {
  struct Case {
    const char* dataHome;  // nullptr: unset
    const char* expected;
  };
  const Case cases[] = {
      {"/x/data", "/x/data/tarnwick/settings.db"},
      {"/x/data/", "/x/data/tarnwick/settings.db"},
      {nullptr, "/home/p/.local/share/tarnwick/settings.db"},
      {"", "/home/p/.local/share/tarnwick/settings.db"},
      {"relative/data", "/home/p/.local/share/tarnwick/settings.db"},  // only absolute paths count
  };
  // The value is copied because the pointer from getenv may stop being valid once setenv changes
  // the variable. An unset variable is kept apart from an empty one so that restore can put back
  // either.
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = getenv(name);
    return value ? std::optional<std::string>(value) : std::nullopt;
  };
  const auto savedDataHome = saved("XDG_DATA_HOME");
  const auto savedHome = saved("HOME");
  setenv("HOME", "/home/p", 1);
  for (const Case& c : cases) {
    if (c.dataHome)
      setenv("XDG_DATA_HOME", c.dataHome, 1);
    else
      unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(SettingsStore::defaultPath(), c.expected) << (c.dataHome ? c.dataHome : "unset");
  }
  auto restore = [](const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  };
  // The environment belongs to the whole process, so later tests would otherwise see the made-up
  // folders.
  restore("XDG_DATA_HOME", savedDataHome);
  restore("HOME", savedHome);
}

// The engine's frame ends with the store's commit: another reader sees a frame's write once the frame is over.
TEST_F(SettingsStoreTest, TheEngineFrameMakesItsWritesDurable) {
  Engine engine(std::make_unique<SettingsStore>(file()));
  engine.store().setInt("Currency", 42);
  RawDb other(file());
  // The write is in the store's memory only. The test never calls commit itself, so the value seen
  // after frame() shows that the engine did.
  EXPECT_EQ(other.value("Currency"), std::nullopt);
  engine.frame(1.0 / 60);
  EXPECT_EQ(other.value("Currency"), Value(42));
}

}  // namespace
}  // namespace tw

namespace tw {
namespace {

// Sets or clears the immutable flag (even root cannot write such a file or folder); false where the file
// system or the process may not.
bool setImmutable(const std::string& path, bool on) {
  // A folder can only be opened for reading, and that is enough for the flag calls. O_NONBLOCK
  // keeps the open from waiting on a special file such as a pipe.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
  if (fd < 0) return false;
  int flags = 0;
  // The present flags are read first because the set call replaces them all. Only the immutable
  // bit is changed, and if the read fails nothing is set.
  bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
  flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
  ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
  ::close(fd);
  return ok;
}

// Holds the immutable flag for the length of a scope. It must end before TearDown, which could not
// delete a locked file or folder. Tests ask on() first and skip where the flag could not be set.
class Immutable {
public:
  explicit Immutable(std::string path) : path_(std::move(path)), on_(setImmutable(path_, true)) {}
  ~Immutable() {
    if (on_) setImmutable(path_, false);
  }
  bool on() const { return on_; }

private:
  // Must stay declared before on_. Members are initialised in the order of declaration, and the
  // call that sets on_ reads path_.
  std::string path_;
  bool on_;
};

// The same temporary folder as the store tests, for the cases about what stands at the store's path.
class StorePlace : public SettingsStoreTest {
protected:
  std::string at(const std::string& name) const { return file(name); }
  static std::string errors() {
    std::string all;
    for (const LogLine& l : log::lines())
      if (l.level == LogLevel::Error) all += l.text + "\n";
    return all;
  }
  // Lists the top level of the folder only, sorted so that the listings before and after can be
  // compared directly.
  std::vector<std::string> names() const {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir_)) found.push_back(e.path().filename().string());
    std::sort(found.begin(), found.end());
    return found;
  }
};

// What is at the store path is not a store file: refused with a message saying what it is, nothing moved or
// made, and the run keeps its settings in memory.
TEST_F(StorePlace, OnlyAFileIsEverUsedOrSetAside) {
  // `make` puts something at or around the given path, and `says` is the part of the error message
  // that must tell the user what was found there.
  struct Case {
    const char* name;
    std::function<void(const std::string&)> make;
    const char* says;
  };
  const Case cases[] = {
      {"folder", [](const std::string& p) { fs::create_directories(p + "/keep"); }, "is a folder, not a store file"},
      {"dangling link", [this](const std::string& p) { fs::create_symlink(at("gone.db"), p); }, "which does not exist"},
      {"link to a folder", [this](const std::string& p) { fs::create_directories(at("real")), fs::create_symlink(at("real"), p); },
       "which is not a file"},
      {"link to a corrupt file",
       [this](const std::string& p) { writeBytes(at("bad.db"), std::string(4096, 'x')), fs::create_symlink(at("bad.db"), p); },
       "is a link, so it is left as it is"},
      {"file in place of the folder", [this](const std::string&) { writeBytes(at("plain"), "x"); }, "is not a folder"},
  };
  for (const Case& c : cases) {
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    log::clear();
    // In the last case a plain file stands where the store's folder should be, so the path has to
    // lead through it. The other cases put their object at the path itself.
    const std::string path = std::string(c.name) == "file in place of the folder" ? at("plain/settings.db") : at("settings.db");
    c.make(path);
    // Taken after `make` and before the store opens, so any file created, renamed or removed by
    // the store shows as a difference.
    const std::vector<std::string> before = names();
    {
      SettingsStore store(path);
      store.setInt("Cash", 5);
      store.commit();
      EXPECT_EQ(store.getInt("Cash"), 5) << c.name << ": kept in memory";
    }
    EXPECT_NE(errors().find(c.says), std::string::npos) << c.name << ": " << errors();
    EXPECT_NE(errors().find("keeps settings in memory"), std::string::npos) << c.name;
    EXPECT_EQ(names(), before) << c.name << ": nothing moved or made";
  }
}

TEST_F(StorePlace, AReadOnlyFileLoadsItsValuesAndIsLeftAsItIs) {
  {
    SettingsStore store(at("settings.db"));
    store.setInt("TotalCash", 1500);
    store.setText("Rider", "Scout");
  }
  // Read after the first store has closed, when its values are in the main file, and before the
  // lock is set.
  const std::string bytes = readBytes(at("settings.db"));
  Immutable locked(at("settings.db"));
  if (!locked.on()) GTEST_SKIP() << "this file system cannot make a file immutable";
  {
    SettingsStore store(at("settings.db"));
    EXPECT_EQ(store.getInt("TotalCash"), 1500) << "stored progress is read, not lost";
    EXPECT_EQ(store.getText("Rider"), "Scout");
    EXPECT_NE(errors().find("this run cannot save"), std::string::npos) << errors();
    // The change is kept for this run only. The comparison after the block shows that neither the
    // commit nor the closing of the store touched the file.
    store.setInt("TotalCash", 0);
    store.commit();
  }
  EXPECT_EQ(readBytes(at("settings.db")), bytes);
  for (const std::string& name : names()) EXPECT_EQ(name.find(".corrupt-"), std::string::npos) << "nothing set aside";
}

// A folder whose files cannot be written either, as on a read-only mount, still shows the stored values: with or
// without the log and the shared-memory file a run left beside the store. Nothing is renamed, nothing changes.
TEST_F(StorePlace, AReadOnlyPlaceShowsTheLastCommittedValues) {
  struct Case {
    const char* name;
    bool killed;   // the last run ended without closing, so its commits are still in the log
    bool keepShm;  // its shared-memory file is still there
  };
  const Case cases[] = {{"closed cleanly", false, false}, {"killed, with its shared memory", true, true},
                        {"killed, no shared memory", true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const std::string path = at("settings.db");
    const int made = runInChild([&] {
      SettingsStore store(path);
      store.setInt("TotalCash", 1500);
      store.commit();
      store.setInt("TotalCash", 2500);
      store.setText("Rider", "Scout");
      store.commit();
      if (c.killed) _exit(0);  // no close: no checkpoint, the log stays
      return 0;
    });
    ASSERT_EQ(made, 0);
    if (!c.keepShm) fs::remove(path + "-shm");
    ASSERT_EQ(fs::exists(path + "-wal"), c.killed);
    const std::vector<std::string> before = names();
    std::map<std::string, std::string> bytes;
    for (const std::string& name : before) bytes[name] = readBytes(at(name));
    std::vector<std::unique_ptr<Immutable>> locks;
    for (const std::string& name : before) locks.push_back(std::make_unique<Immutable>(at(name)));
    locks.push_back(std::make_unique<Immutable>(dir_));
    if (!locks.back()->on()) GTEST_SKIP() << "this file system cannot make a folder immutable";
    log::clear();
    {
      SettingsStore store(path);
      EXPECT_EQ(store.getInt("TotalCash"), 2500) << errors();
      EXPECT_EQ(store.getText("Rider"), "Scout");
      store.setInt("TotalCash", 0);
      store.commit();
    }
    EXPECT_NE(errors().find("this run cannot save"), std::string::npos) << errors();
    EXPECT_EQ(errors().find("rename"), std::string::npos) << errors();
    EXPECT_EQ(names(), before);
    for (const std::string& name : before) EXPECT_TRUE(readBytes(at(name)) == bytes[name]) << name;
  }
}

TEST_F(StorePlace, AFolderThatCannotBeWrittenIsNamed) {
  // An immutable folder accepts no new entries, so the store cannot create its file there. The
  // message has to name the folder, since that is what the user must change.
  Immutable locked(dir_);
  if (!locked.on()) GTEST_SKIP() << "this file system cannot make a folder immutable";
  SettingsStore store(at("settings.db"));
  EXPECT_NE(errors().find("the folder " + dir_ + " cannot be written"), std::string::npos) << errors();
}

// Another program holding the write lock for a while: commits do not wait for it, every change is kept, and the
// first commit after the lock goes writes them all.
TEST_F(StorePlace, CommitsUnderAnotherProgramsLockAreKeptAndWrittenWhenItGoes) {
  SettingsStore store(at("settings.db"));
  store.setInt("Frame", 0);
  store.commit();
  RawDb other(at("settings.db"));
  ASSERT_TRUE(other.exec("BEGIN IMMEDIATE"));
  // Thirty commits in a row fail under the lock. Frame is overwritten each time, while Frame1 to
  // Frame30 are new keys, so the store has to keep the latest value of one key and all of the
  // others.
  for (int frame = 1; frame <= 30; ++frame) {
    store.setInt("Frame", frame);
    store.setText("Frame" + std::to_string(frame), "seen");
    store.commit();
  }
  // The other program wrote nothing, so its commit only releases the lock and Frame still has the
  // 0 from before.
  ASSERT_TRUE(other.exec("COMMIT"));
  EXPECT_EQ(other.value("Frame"), Value(0)) << "nothing was written under the lock";
  store.commit();
  EXPECT_EQ(other.value("Frame"), Value(30));
  for (int frame = 1; frame <= 30; ++frame) EXPECT_EQ(other.value("Frame" + std::to_string(frame)), Value(std::string("seen")));
}

}  // namespace
}  // namespace tw
