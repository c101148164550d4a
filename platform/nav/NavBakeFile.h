// Baked nav data: a level's walkable polygons made ahead of time (scripts/bake-nav.sh), so a level starts
// without running Recast. A file is named by the key of the geometry and settings it was made from
// (content/nav/<key>.nav), so a level whose geometry or settings changed finds no file and builds at run time.
//
// The file, little-endian: "TWNAVBAK", format version (u32), key (u64), bmin and bmax (3 f32 each), cs, ch
// (f32), nvp, vertex, polygon, detail vertex and detail triangle counts (u32 each), then the arrays of
// NavPolygons in their declared order, then an FNV-1a 64 checksum (u64) of everything before it. A reader
// checks every length against what is left, the checksum and NavPolygons::fault, so a damaged or hostile file
// is refused with a sentence, never trusted.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/nav/NavPolygons.h"

namespace tw {

struct NavTriangles;
struct NavBuildSettings;

// Bumped whenever the layout of the file, or what Recast is asked to build, changes.
constexpr uint32_t kNavBakeVersion = 1;

// The key of the geometry and settings a build would use: equal inputs give equal keys. Coordinates are
// rounded to 1/4096 wu first, so builds that differ only in the last bits of their arithmetic agree.
uint64_t navBakeKey(const NavTriangles& input, const NavBuildSettings& settings);
// "0123456789abcdef.nav": the file name of a key.
std::string navBakeFileName(uint64_t key);

// The file's bytes for `polygons` made from the input of `key`, and back. readNavBake returns nothing, with a
// sentence in `error`, for a file that is not one, of another version, made from another key, cut short,
// too long, damaged or holding polygons that do not hold together.
std::string writeNavBake(uint64_t key, const NavPolygons& polygons);
std::optional<NavPolygons> readNavBake(std::string_view bytes, uint64_t key, std::string& error);
// The checksum that closes a file: FNV-1a 64 of every byte before it.
uint64_t navBakeChecksum(std::string_view bytes);

}  // namespace tw
