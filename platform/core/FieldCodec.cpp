#include "platform/core/FieldCodec.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cmath>
#include <limits>

namespace tw {

std::optional<double> readDecimal(std::string_view text) {
  if (text.empty() || text.find_first_not_of("0123456789+-.eE") != std::string_view::npos) return std::nullopt;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  const double d = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size() || errno == ERANGE || !std::isfinite(d)) return std::nullopt;
  return d;
}

std::string describeJsonType(const json& v) {
  switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "a bool";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned: return "an integer";
    case json::value_t::number_float: return "a number";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    default: return "something else";
  }
}

std::string FieldCodec<int>::read(int& out, const json& v, const ReadContext&) {
  if (v.is_number_integer() || v.is_number_unsigned()) {
    auto i = v.get<long long>();
    // Tested as unsigned first: 18446744073709551615 read as long long would be -1 and slip
    // through the signed range test below.
    if (v.is_number_unsigned() && v.get<unsigned long long>() > unsigned(std::numeric_limits<int>::max()))
      return "the number is out of the int range";
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max())
      return "the number is out of the int range";
    out = int(i);
    return {};
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // Accepts 3.0 as 3 and refuses 3.5. The 2e9 bound lies below the int maximum of 2147483647, so
    // the cast cannot overflow.
    if (std::floor(d) == d && std::fabs(d) < 2e9) {
      out = int(d);
      return {};
    }
    return "expected a whole number, found " + v.dump();
  }
  return expected("a whole number", v);
}

std::string readFloat(float& out, const json& v) {
  if (!v.is_number()) return expected("a number", v);
  // Past the float range the conversion is undefined, not infinite.
  const double d = v.get<double>();
  if (!(std::fabs(d) <= double(std::numeric_limits<float>::max())))
    return "the number " + v.dump() + " is outside the range of a float";
  out = float(d);
  return {};
}

// GCC 12 at -O3 warns, wrongly, that the "/" + std::to_string(i) joins in these two readers copy
// overlapping memory (-Wrestrict, its bug 105329); the code is sound, so the false alarm is silenced here only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
std::string readFloats(float* out, size_t count, const json& v) {
  if (!v.is_array() || v.size() != count)
    return "expected a list of " + std::to_string(count) + " numbers, found " + describeJsonType(v);
  std::vector<float> read(count);
  for (size_t i = 0; i < count; ++i) {
    std::string err = readFloat(read[i], v[i]);
    if (!err.empty()) return "/" + std::to_string(i) + ": " + err;
  }
  std::copy(read.begin(), read.end(), out);
  return {};
}

std::string FieldCodec<Color>::read(Color& out, const json& v, const ReadContext&) {
  if (!v.is_array() || (v.size() != 3 && v.size() != 4))
    return "expected a colour [r, g, b] or [r, g, b, a], found " + describeJsonType(v);
  float c[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < v.size(); ++i) {
    std::string err = readFloat(c[i], v[i]);
    if (!err.empty()) return "/" + std::to_string(i) + ": " + err;
  }
  out = {c[0], c[1], c[2], c[3]};
  return {};
}
#pragma GCC diagnostic pop

std::string readRecord(void* self, const ClassInfo& info, const json& v, const ReadContext& ctx) {
  if (!v.is_object()) return expected("an object with the fields of " + info.name, v);
  for (auto it = v.begin(); it != v.end(); ++it) {
    const FieldInfo* f = info.field(it.key());
    if (!f || !f->designer) return "/" + it.key() + ": " + info.name + " has no field \"" + it.key() + "\"";
    std::string err = f->set(self, it.value(), ctx);
    // Joins nested paths: "/1: expected..." from field "tint" becomes "/tint/1: expected...",
    // while an error without a path gets ": " after the key. Fields set before the failing one
    // keep their new values.
    if (!err.empty()) return "/" + it.key() + (err[0] == '/' ? err : ": " + err);
  }
  return {};
}

json writeRecord(const void* self, const ClassInfo& info) {
  json o = json::object();
  // Climbs from the class through its bases, so inherited fields land in the same flat object.
  for (const ClassInfo* c = &info; c; c = c->base)
    for (const FieldInfo& f : c->fields) o[f.name] = f.get(self);
  return o;
}

}  // namespace tw
