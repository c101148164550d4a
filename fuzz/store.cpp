// The settings store's file: any bytes at the store path are opened, read, written to and committed, then the
// file is opened again and the written keys must be there; a file set aside as corrupt is removed again so the
// next input starts clean.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "FuzzSetup.h"
#include "platform/core/SettingsStore.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::log::setEcho(false);
  tw::log::clear();
  static const std::filesystem::path dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("tw-fuzz-store-" + std::to_string(::getpid()));
    std::filesystem::create_directories(d);
    return d;
  }();
  const std::string path = (dir / "settings.db").string();
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) std::filesystem::remove(entry.path(), ec);
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  bool saves = false;
  {
    tw::SettingsStore store(path);
    for (const std::string& key : store.keys()) store.getText(key, store.getInt(key) ? "" : "x");
    store.setInt("fuzz.count", int(size));
    store.setText("fuzz.text", "written");
    store.commit();
    // A store that says it cannot save keeps its values in memory only: nothing to find in the file.
    saves = tw::log::lines().empty() || tw::log::lines().back().text.find("in memory only") == std::string::npos;
    for (const tw::LogLine& line : tw::log::lines())
      if (line.text.find("cannot") != std::string::npos) saves = false;
  }
  if (!saves) return 0;
  tw::SettingsStore reopened(path);
  if (reopened.getInt("fuzz.count", -1) != int(size) || reopened.getText("fuzz.text") != "written") std::abort();
  return 0;
}
