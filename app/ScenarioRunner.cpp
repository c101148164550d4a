#include "app/ScenarioRunner.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <sstream>

#include "platform/core/Content.h"
#include "platform/core/Engine.h"

namespace tw {

// Carriage returns separate tokens like blanks, so files with Windows line ends work. A quote
// opens a string only at the start of a token: ab"c is one plain token, while "a"b gives two, a
// and b.
ScenarioArgs tokenizeScenarioLine(const std::string& line) {
  ScenarioArgs out;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    if (i >= line.size()) break;
    ScenarioToken t;
    if (line[i] == '"') {
      t.quoted = true;
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\') {
          // A backslash that ends the line leaves closed false, so it is reported as an
          // unterminated string.
          if (i >= line.size()) break;
          char e = line[i++];
          if (e == 'n') t.text += '\n';
          else if (e == '"' || e == '\\') t.text += e;
          else throw ScenarioSyntaxError{std::string("unknown escape \\") + e};
        } else {
          t.text += c;
        }
      }
      if (!closed) throw ScenarioSyntaxError{"unterminated string"};
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') t.text += line[i++];
    }
    out.push_back(std::move(t));
  }
  return out;
}

namespace {

class Runner : public ScenarioContext {
 public:
  // An fps of zero or less falls back to 60, which keeps the step finite and positive.
  Runner(std::string dir, int fps) : dir_(std::move(dir)), step_(1.0 / (fps > 0 ? fps : 60)) {}

  void runFrames(int frames) override {
    for (int i = 0; i < frames; ++i) Engine::get().frame(step_);
  }
  double frameStep() const override { return step_; }
  const std::string& scenarioDir() const override { return dir_; }
  int line() const override { return line_; }
  void pass() override { ++result_.passed; }
  void fail(const std::string& expected, const std::string& found) override {
    ++result_.failed;
    std::printf("line %d: FAILED: expected %s, found %s\n", line_, expected.c_str(), found.c_str());
    std::fflush(stdout);
  }

  ScenarioResult run(const std::string& text) {
    std::istringstream in(text);
    std::string lineText;
    while (std::getline(in, lineText)) {
      ++line_;
      try {
        ScenarioArgs tokens = tokenizeScenarioLine(lineText);
        // Only an unquoted # at the start of the first token makes a comment; a quoted "#x" is
        // looked up as a command, and a later # is passed on as an argument.
        if (tokens.empty() || (!tokens[0].quoted && tokens[0].text[0] == '#')) continue;
        dispatch(tokens);
      } catch (const ScenarioSyntaxError& e) {
        std::printf("line %d: malformed: %s\n  %s\n", line_, e.message.c_str(), lineText.c_str());
        result_.syntaxError = true;
        break;
      }
    }
    return result_;
  }

 private:
  void dispatch(const ScenarioArgs& tokens) {
    const std::string& verb = tokens[0].text;
    if (verb == "expect") {
      if (tokens.size() < 2) throw ScenarioSyntaxError{"expect what?"};
      const ScenarioVerb* e = scenario::findExpect(tokens[1].text);
      if (!e) throw ScenarioSyntaxError{"unknown expectation \"" + tokens[1].text + "\""};
      (*e)(*this, ScenarioArgs(tokens.begin() + 2, tokens.end()));
      return;
    }
    const ScenarioVerb* v = scenario::findVerb(verb);
    if (!v) throw ScenarioSyntaxError{"unknown command \"" + verb + "\""};
    (*v)(*this, ScenarioArgs(tokens.begin() + 1, tokens.end()));
  }

  std::string dir_;
  double step_;
  int line_ = 0;
  ScenarioResult result_;
};

ScenarioResult finish(ScenarioResult r) {
  // A syntax error adds one to the printed failures only: 3 passed, 1 failed and a syntax error
  // print "3 passed, 2 failed", while r.failed stays 1.
  std::printf("%d passed, %d failed\n", r.passed, r.failed + (r.syntaxError ? 1 : 0));
  std::fflush(stdout);
  return r;
}

}  // namespace

ScenarioResult runScenarioText(const std::string& text, const std::string& dir, int fps) {
  Runner runner(dir, fps);
  return finish(runner.run(text));
}

ScenarioResult runScenarioFile(const std::string& path, int fps) {
  std::string why;
  std::optional<std::string> text = content::readFile(path, content::kMaxScenarioBytes, &why);
  if (!text) {
    std::error_code ec;
    if (why == "cannot open the file" && !std::filesystem::exists(path, ec)) why = "there is no such file";
    else if (why.starts_with("is ") || why.starts_with("holds ")) why = "it " + why;
    std::printf("cannot open scenario %s: %s\n", path.c_str(), why.c_str());
    ScenarioResult r;
    r.syntaxError = true;
    return finish(r);
  }
  std::string dir = std::filesystem::path(path).parent_path().string();
  Runner runner(dir.empty() ? "." : dir, fps);
  return finish(runner.run(*text));
}

}  // namespace tw
