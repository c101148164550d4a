// How designer fields are read from scene data and written back for inspection.
// A codec returns an error sentence, or an empty string on success. An error that concerns a part of the
// value starts with that part's JSON pointer suffix ("/3: ..."), so the loader can name the exact place.
#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Reflection.h"

namespace tw {

// A decimal number written out ("12", "-0.5", "1e3"), as a designer or a script writes one; nothing for hex
// ("0x10"), infinities, NaN, blanks or anything after the number.
std::optional<double> readDecimal(std::string_view text);

std::string describeJsonType(const json& v);
inline std::string expected(const std::string& what, const json& v) {
  return "expected " + what + ", found " + describeJsonType(v);
}

template <>
struct FieldCodec<bool> {
  static std::string read(bool& out, const json& v, const ReadContext&) {
    if (!v.is_boolean()) return expected("true or false", v);
    out = v.get<bool>();
    return {};
  }
  static json write(const bool& v) { return v; }
};

template <>
struct FieldCodec<int> {
  static std::string read(int& out, const json& v, const ReadContext&);
  static json write(const int& v) { return v; }
};

// A number that fits a float; "" or why not.
std::string readFloat(float& out, const json& v);

template <>
struct FieldCodec<float> {
  static std::string read(float& out, const json& v, const ReadContext&) { return readFloat(out, v); }
  static json write(const float& v) { return v; }
};

template <>
struct FieldCodec<std::string> {
  static std::string read(std::string& out, const json& v, const ReadContext&) {
    if (!v.is_string()) return expected("a string", v);
    out = v.get<std::string>();
    return {};
  }
  static json write(const std::string& v) { return v; }
};

std::string readFloats(float* out, size_t count, const json& v);

template <>
struct FieldCodec<Vec2> {
  static std::string read(Vec2& out, const json& v, const ReadContext&) { return readFloats(&out.x, 2, v); }
  static json write(const Vec2& v) { return json::array({v.x, v.y}); }
};
template <>
struct FieldCodec<Vec3> {
  static std::string read(Vec3& out, const json& v, const ReadContext&) { return readFloats(&out.x, 3, v); }
  static json write(const Vec3& v) { return json::array({v.x, v.y, v.z}); }
};
// Colours are [r, g, b] or [r, g, b, a], each 0 to 1.
template <>
struct FieldCodec<Color> {
  static std::string read(Color& out, const json& v, const ReadContext&);
  static json write(const Color& c) { return json::array({c.r, c.g, c.b, c.a}); }
};

// Enumerations are stored as their integer value.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static std::string read(E& out, const json& v, const ReadContext& ctx) {
    int i = 0;
    std::string err = FieldCodec<int>::read(i, v, ctx);
    if (err.empty()) out = static_cast<E>(i);
    return err;
  }
  static json write(const E& v) { return static_cast<int>(v); }
};

// GCC 12 at -O3 warns, wrongly, that the "/" + std::to_string(i) join below copies overlapping memory
// (-Wrestrict, its bug 105329); the code is sound, so the false alarm is silenced for this function only.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
template <class T>
struct FieldCodec<std::vector<T>> {
  static std::string read(std::vector<T>& out, const json& v, const ReadContext& ctx) {
    if (!v.is_array()) return expected("a list", v);
    std::vector<T> items(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      std::string err = FieldCodec<T>::read(items[i], v[i], ctx);
      if (!err.empty()) return "/" + std::to_string(i) + (err[0] == '/' ? err : ": " + err);
    }
    out = std::move(items);
    return {};
  }
#pragma GCC diagnostic pop
  static json write(const std::vector<T>& items) {
    json a = json::array();
    for (const T& item : items) a.push_back(FieldCodec<T>::write(item));
    return a;
  }
};

// std::vector<bool> hands out proxies, not bool&: its entries are read one by one.
template <>
struct FieldCodec<std::vector<bool>> {
  static std::string read(std::vector<bool>& out, const json& v, const ReadContext& ctx) {
    if (!v.is_array()) return expected("a list", v);
    std::vector<bool> items(v.size());
    for (size_t i = 0; i < v.size(); ++i) {
      bool item = false;
      std::string err = FieldCodec<bool>::read(item, v[i], ctx);
      if (!err.empty()) return "/" + std::to_string(i) + ": " + err;
      items[i] = item;
    }
    out = std::move(items);
    return {};
  }
  static json write(const std::vector<bool>& items) {
    json a = json::array();
    for (bool item : items) a.push_back(item);
    return a;
  }
};

// Reads a JSON object into a record's registered fields; unknown keys are errors.
std::string readRecord(void* self, const ClassInfo& info, const json& v, const ReadContext& ctx);
json writeRecord(const void* self, const ClassInfo& info);

template <class T>
concept Record = requires { T::staticClass(); } && !std::is_polymorphic_v<T>;

template <Record T>
struct FieldCodec<T> {
  static std::string read(T& out, const json& v, const ReadContext& ctx) {
    return readRecord(&out, T::staticClass(), v, ctx);
  }
  static json write(const T& v) { return writeRecord(&v, T::staticClass()); }
};

}  // namespace tw
