// A content folder of a test's own, swapped in for the length of the test (rider banks, templates).
#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "flow/PlayerBank.h"
#include "platform/core/Content.h"

namespace tw::test {

class TempContent {
 public:
  explicit TempContent(const std::string& tag)
      : dir_(std::filesystem::temp_directory_path() / ("tw-" + tag + "-" + std::to_string(::getpid()))),
        savedRoot_(content::root()) {
    for (const char* sub : {"assets", "templates", "scenes"}) std::filesystem::create_directories(dir_ / sub);
    write("build.json", R"({"scenes": []})");
    content::setRoot(dir_.string());
    forget();
  }
  ~TempContent() {
    content::setRoot(savedRoot_);
    forget();
    std::filesystem::remove_all(dir_);
  }
  TempContent(const TempContent&) = delete;
  TempContent& operator=(const TempContent&) = delete;

  void write(const std::string& rel, const std::string& text) const { std::ofstream(dir_ / rel) << text; }
  // A template whose root has this name and tag.
  void riderTemplate(const std::string& name) const {
    write("templates/" + name + ".json", R"({"name": ")" + name + R"(", "tag": "Player"})");
  }

 private:
  static void forget() {
    content::clearCaches();
    PlayerBank::forgetInstance();
  }
  std::filesystem::path dir_;
  std::string savedRoot_;
};

}  // namespace tw::test
