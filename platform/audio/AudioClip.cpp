#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <map>
#include <memory>

#include "platform/core/Content.h"
#include "platform/core/Log.h"

// The Debian file is the whole decoder; only its declarations are wanted here (libstb holds the code).
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace tw {
namespace {
// The longest sound a clip may be: decoded at the mixer's 22050 Hz mono, 10 minutes take 26 MB. [Units: s]
constexpr double kMaxSoundSeconds = 600;

uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

// What a sound file's header says: its length in seconds (0 when the format does not say), or why it is refused.
struct Header {
  bool known = false;  // a WAV or an OGG
  double length = 0;
  std::string fault;
};

// A RIFF WAV: the samples' length from the format's byte rate and the data chunk, which must lie in the file.
Header wavHeader(const std::string& file) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(file.data());
  if (file.size() < 12 || std::memcmp(bytes, "RIFF", 4) || std::memcmp(bytes + 8, "WAVE", 4)) return {};
  Header h{.known = true, .length = 0, .fault = {}};
  uint32_t byteRate = 0;
  for (size_t at = 12; at + 8 <= file.size();) {
    const uint32_t size = le32(bytes + at + 4);
    const size_t body = at + 8, left = file.size() - body;
    if (!std::memcmp(bytes + at, "fmt ", 4)) {
      if (size < 16 || left < 16) return {.known = true, .length = 0, .fault = "its format chunk is cut short"};
      byteRate = le32(bytes + body + 8);
    } else if (!std::memcmp(bytes + at, "data", 4)) {
      if (byteRate == 0) return {.known = true, .length = 0, .fault = "its samples come before a format with a byte rate"};
      if (size > left)
        return {.known = true, .length = 0, .fault = "its header claims " + std::to_string(size) + " bytes of samples, and the file holds " +
                                        std::to_string(left)};
      h.length = double(size) / byteRate;
      return h;
    }
    if (size > left) break;
    at = body + size + (size & 1);
  }
  return {.known = true, .length = 0, .fault = "it has no samples"};
}

// An Ogg Vorbis stream: the length its last page gives.
Header oggHeader(const std::string& file) {
  int error = 0;
  stb_vorbis* v = stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(file.data()), int(file.size()), &error,
                                         nullptr);
  if (!v) return {};
  Header h{.known = true, .length = stb_vorbis_stream_length_in_seconds(v), .fault = {}};
  stb_vorbis_close(v);
  return h;
}

// The header of a sound file read whole (at most content::kMaxSoundBytes), with its length capped.
Header soundHeader(const std::string& path) {
  std::string why;
  std::optional<std::string> file = content::readFile(path, content::kMaxSoundBytes, &why);
  if (!file) return {.known = true, .length = 0, .fault = why};
  Header h = wavHeader(*file);
  if (!h.known) h = oggHeader(*file);
  if (h.fault.empty() && !(h.length <= kMaxSoundSeconds))
    h.fault = "it lasts " + std::to_string(long(h.length)) + " s, more than the " + std::to_string(int(kMaxSoundSeconds)) +
              " s a sound may";
  return h;
}

std::map<std::string, std::unique_ptr<AudioClip>, std::less<>>& clipTable() {
  static std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> table;
  return table;
}
}  // namespace

void AudioClip::setMeasuredLength(std::string_view name, double seconds) {
  auto it = clipTable().find(name);
  if (it != clipTable().end() && it->second && it->second->length <= 0 && seconds > 0) it->second->length = seconds;
}

const AudioClip* AudioClip::load(std::string_view name) {
  auto& clips = clipTable();
  auto it = clips.find(name);
  if (it != clips.end()) return it->second.get();
  auto clip = std::make_unique<AudioClip>();
  clip->name = std::string(name);
  clip->path = content::soundPath(name);
  const Header header = soundHeader(clip->path);
  if (!header.fault.empty()) {
    log::error("Sound \"" + clip->name + "\": cannot play " + clip->path + " (" + header.fault + ")");
    clips.emplace(clip->name, nullptr);
    return nullptr;
  }
  // Neither WAV nor OGG: the mixer measures it when it decodes the file.
  const double len = header.length;
  clip->length = len;
  return clips.emplace(clip->name, std::move(clip)).first->second.get();
}

}  // namespace tw
