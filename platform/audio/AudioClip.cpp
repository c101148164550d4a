#include "platform/audio/AudioClip.h"

#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>

#include "platform/core/Content.h"
#include "platform/core/Log.h"

// The Debian file is the whole decoder; only its declarations are wanted here (libstb holds the code).
#define STB_VORBIS_HEADER_ONLY
#include <stb/stb_vorbis.h>

namespace tw {
namespace {
uint32_t le32(const unsigned char* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }
uint16_t le16(const unsigned char* p) { return uint16_t(p[0] | (p[1] << 8)); }

// Reads a RIFF WAV header for the duration; returns a negative number when the file is not a WAV.
double wavLength(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12) || std::memcmp(head, "RIFF", 4) || std::memcmp(head + 8, "WAVE", 4))
    return -1;
  uint32_t byteRate = 0;
  for (int chunks = 0; chunks < 64; ++chunks) {
    unsigned char ch[8];
    if (!in.read(reinterpret_cast<char*>(ch), 8)) return -1;
    uint32_t size = le32(ch + 4);
    if (!std::memcmp(ch, "fmt ", 4)) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return -1;
      byteRate = le32(fmt + 8);
      (void)le16;
      in.seekg(long(size - 16 + (size & 1)), std::ios::cur);
    } else if (!std::memcmp(ch, "data", 4)) {
      return byteRate ? double(size) / byteRate : -1;
    } else {
      in.seekg(long(size + (size & 1)), std::ios::cur);
    }
  }
  return -1;
}

// The length of an Ogg Vorbis file; negative when it is not one.
double oggLength(const std::string& path) {
  int error = 0;
  stb_vorbis* v = stb_vorbis_open_filename(path.c_str(), &error, nullptr);
  if (!v) return -1;
  double seconds = stb_vorbis_stream_length_in_seconds(v);
  stb_vorbis_close(v);
  return seconds;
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
  double len = wavLength(clip->path);
  if (len < 0) len = oggLength(clip->path);
  if (len < 0) {
    std::ifstream probe(clip->path, std::ios::binary);
    if (!probe) {
      log::error("Sound \"" + clip->name + "\": cannot open " + clip->path);
      clips.emplace(clip->name, nullptr);
      return nullptr;
    }
    len = 0;  // neither WAV nor OGG: the mixer measures it when it decodes the file
  }
  clip->length = len;
  return clips.emplace(clip->name, std::move(clip)).first->second.get();
}

}  // namespace tw
