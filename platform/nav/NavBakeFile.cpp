#include "platform/nav/NavBakeFile.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "platform/nav/NavMesh.h"

namespace tw {
namespace {

constexpr char kMagic[8] = {'T', 'W', 'N', 'A', 'V', 'B', 'A', 'K'};
// The most any array of a file may claim, so a hostile count cannot ask for gigabytes before it is found short.
constexpr uint64_t kMostItems = uint64_t(1) << 24;

struct Fnv {
  uint64_t h = 0xcbf29ce484222325ull;
  void byte(uint8_t b) { h = (h ^ b) * 0x100000001b3ull; }
  void bytes(std::string_view s) {
    for (char c : s) byte(uint8_t(c));
  }
  void u64(uint64_t v) {
    for (int i = 0; i < 8; ++i) byte(uint8_t(v >> (8 * i)));
  }
  void coordinate(float v) { u64(uint64_t(std::llround(double(v) * 4096))); }
  void coordinates(const std::vector<float>& v) {
    u64(v.size());
    for (float f : v) coordinate(f);
  }
};

// The unsigned integer of T's size, through which values are put and read byte by byte.
template <class T>
using UintOf = std::conditional_t<sizeof(T) == 8, uint64_t, std::conditional_t<sizeof(T) == 4, uint32_t,
               std::conditional_t<sizeof(T) == 2, uint16_t, uint8_t>>>;

// Little-endian appending.
struct Writer {
  std::string out;
  template <class T>
  void put(T v) {
    using U = UintOf<T>;
    const U u = std::bit_cast<U>(v);
    for (size_t i = 0; i < sizeof(T); ++i) out.push_back(char(uint8_t(u >> (8 * i))));
  }
  template <class T>
  void all(const std::vector<T>& v) {
    for (T x : v) put(x);
  }
};

// Little-endian reading that never reads past the end: a short read leaves `ok` false and zeros.
struct Reader {
  std::string_view in;
  size_t at = 0;
  bool ok = true;
  template <class T>
  T get() {
    using U = UintOf<T>;
    if (in.size() - at < sizeof(T)) {
      ok = false;
      return T{};
    }
    U u = 0;
    for (size_t i = 0; i < sizeof(T); ++i) u |= U(U(uint8_t(in[at + i])) << (8 * i));
    at += sizeof(T);
    return std::bit_cast<T>(u);
  }
  template <class T>
  bool all(std::vector<T>& v, uint64_t count) {
    if (count > kMostItems || (in.size() - at) / sizeof(T) < count) return ok = false;
    v.resize(size_t(count));
    for (T& x : v) x = get<T>();
    return ok;
  }
};

struct Counts {
  uint32_t nvp, verts, polys, detailVerts, detailTris;
};

bool readArrays(Reader& r, const Counts& c, NavPolygons& p) {
  const uint64_t n = c.polys;
  return r.all(p.verts, uint64_t(c.verts) * 3) && r.all(p.polys, n * c.nvp * 2) && r.all(p.flags, n) &&
         r.all(p.areas, n) && r.all(p.detailMeshes, n * 4) && r.all(p.detailVerts, uint64_t(c.detailVerts) * 3) &&
         r.all(p.detailTris, uint64_t(c.detailTris) * 4);
}

std::string hex(uint64_t v) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(v));
  return text;
}

}  // namespace

uint64_t navBakeKey(const NavTriangles& in, const NavBuildSettings& s) {
  Fnv f;
  f.u64(kNavBakeVersion);
  for (float v : {s.agentRadius, s.agentHeight, s.agentMaxClimb, s.agentMaxSlope, s.voxelSize, s.minRegionArea})
    f.coordinate(v);
  f.coordinates(in.vertices);
  f.u64(in.indices.size());
  for (int i : in.indices) f.u64(uint64_t(int64_t(i)));
  f.bytes({reinterpret_cast<const char*>(in.walkable.data()), in.walkable.size()});
  f.u64(in.solids.size());
  for (const NavSolid& solid : in.solids) {
    for (Vec3 c : solid.corners) f.coordinate(c.x), f.coordinate(c.y), f.coordinate(c.z);
    f.byte(solid.walkable);
  }
  f.u64(in.keepOut.size());
  for (const NavKeepOut& k : in.keepOut) {
    f.coordinates(k.outline);
    f.coordinate(k.bottom), f.coordinate(k.top);
  }
  return f.h;
}

std::string navBakeFileName(uint64_t key) { return hex(key) + ".nav"; }

std::string writeNavBake(uint64_t key, const NavPolygons& p) {
  Writer w;
  w.out.assign(kMagic, sizeof kMagic);
  w.put(kNavBakeVersion);
  w.put(key);
  for (float v : p.bmin) w.put(v);
  for (float v : p.bmax) w.put(v);
  w.put(p.cs), w.put(p.ch);
  for (size_t v : {size_t(p.nvp), p.vertexCount(), p.polygonCount(), p.detailVerts.size() / 3, p.detailTris.size() / 4})
    w.put(uint32_t(v));
  w.all(p.verts), w.all(p.polys), w.all(p.flags), w.all(p.areas), w.all(p.detailMeshes), w.all(p.detailVerts),
      w.all(p.detailTris);
  w.put(navBakeChecksum(w.out));
  return w.out;
}

std::optional<NavPolygons> readNavBake(std::string_view bytes, uint64_t key, std::string& error) {
  if (bytes.size() < sizeof kMagic || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) {
    error = "it is not a baked nav file";
    return std::nullopt;
  }
  Reader r{bytes, sizeof kMagic};
  if (const uint32_t version = r.get<uint32_t>(); version != kNavBakeVersion) {
    error = "it is of format version " + std::to_string(version) + ", not " + std::to_string(kNavBakeVersion);
    return std::nullopt;
  }
  if (const uint64_t madeFrom = r.get<uint64_t>(); madeFrom != key) {
    error = "it was made from other geometry or settings (key " + hex(madeFrom) + ", not " + hex(key) + ")";
    return std::nullopt;
  }
  NavPolygons p;
  for (float& v : p.bmin) v = r.get<float>();
  for (float& v : p.bmax) v = r.get<float>();
  p.cs = r.get<float>(), p.ch = r.get<float>();
  Counts c{};
  for (uint32_t* v : {&c.nvp, &c.verts, &c.polys, &c.detailVerts, &c.detailTris}) *v = r.get<uint32_t>();
  p.nvp = int(std::min<uint32_t>(c.nvp, 1000));
  if (!r.ok || c.nvp > 1000 || !readArrays(r, c, p)) {
    error = "it is cut short";
    return std::nullopt;
  }
  const uint64_t sum = navBakeChecksum(bytes.substr(0, r.at));
  if (const uint64_t stored = r.get<uint64_t>(); !r.ok || stored != sum) {
    error = r.ok ? "its checksum does not match: it is damaged" : "it is cut short";
    return std::nullopt;
  }
  if (r.at != bytes.size()) {
    error = "it has " + std::to_string(bytes.size() - r.at) + " bytes past its end";
    return std::nullopt;
  }
  if (std::string fault = p.fault(); !fault.empty()) {
    error = "its polygons do not hold together: " + fault;
    return std::nullopt;
  }
  return p;
}

uint64_t navBakeChecksum(std::string_view bytes) {
  Fnv sum;
  sum.bytes(bytes);
  return sum.h;
}

}  // namespace tw
