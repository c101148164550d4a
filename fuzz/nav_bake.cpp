// Baked nav files: the input is a file without its closing checksum, which is added here so that the fuzzer
// reaches the checks on counts, indices and coordinates; what passes them is made into a Detour mesh and walked.
#include <cstring>
#include <string>

#include "FuzzSetup.h"
#include "platform/nav/NavBakeFile.h"
#include "platform/nav/NavMesh.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  tw::fuzz::quietEngine();
  std::string bytes(reinterpret_cast<const char*>(data), size);
  uint64_t key = 0;
  if (size >= 20) std::memcpy(&key, data + 12, sizeof key);  // the key the file claims (little-endian hosts)
  const uint64_t sum = tw::navBakeChecksum(bytes);
  for (int i = 0; i < 8; ++i) bytes.push_back(char(uint8_t(sum >> (8 * i))));
  std::string error;
  std::optional<tw::NavPolygons> polygons = tw::readNavBake(bytes, key, error);
  if (!polygons) return 0;
  std::unique_ptr<tw::NavMesh> mesh = tw::NavMesh::fromPolygons(*polygons, tw::NavBuildSettings{}, error);
  if (!mesh) return 0;
  const tw::Vec3 from{polygons->bmin[0], polygons->bmin[1], polygons->bmin[2]};
  const tw::Vec3 to{polygons->bmax[0], polygons->bmax[1], polygons->bmax[2]};
  mesh->pathLength(from, to, {50, 50, 50});
  return 0;
}
