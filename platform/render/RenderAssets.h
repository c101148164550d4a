// RenderAssets: materials, sky materials and off-screen textures that scene data names, loaded from
// content/assets/NAME.json ({"type": "Material", ...fields}) and shared for the run, so every renderer that
// names "Ground" draws with the same material and a change to it shows on all of them.
// A designer field of type std::shared_ptr<T> (T one of those classes) takes, in scene data:
//   "Name"          the shared asset
//   {"field": ...}  a private one written inline
//   null or ""      none
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/FieldCodec.h"

namespace tw::render {

// Reads an asset file into a new T, checking its "type"; null with the reason in `error`.
std::shared_ptr<void> loadSharedAsset(std::string_view name, const char* type, const ClassInfo& info,
                                      void* (*make)(std::shared_ptr<void>&), std::string* error);
// Forgets the shared assets, so the next use reads the files again (tests that write their own).
void clearSharedAssets();

// The shared asset of class T called `name`, or null (the reason in `error`).
template <class T>
std::shared_ptr<T> loadShared(std::string_view name, std::string* error = nullptr) {
  auto make = [](std::shared_ptr<void>& out) -> void* {
    auto p = std::make_shared<T>();
    out = p;
    return p.get();
  };
  std::shared_ptr<void> p = loadSharedAsset(name, T::kAssetType, T::staticClass(), make, error);
  if (!p) return nullptr;
  auto typed = std::static_pointer_cast<T>(p);
  typed->assetName = std::string(name);
  return typed;
}

}  // namespace tw::render

namespace tw {

template <class T>
concept RenderAsset = requires { T::kAssetType; T::staticClass(); };

template <RenderAsset T>
struct FieldCodec<std::shared_ptr<T>> {
  static std::string read(std::shared_ptr<T>& out, const json& v, const ReadContext& ctx) {
    if (v.is_null() || (v.is_string() && v.get<std::string>().empty())) {
      out.reset();
      return {};
    }
    if (v.is_string()) {
      std::string error;
      auto p = render::loadShared<T>(v.get<std::string>(), &error);
      if (!p) return error;
      out = std::move(p);
      return {};
    }
    if (!v.is_object()) return expected(std::string("a ") + T::kAssetType + " name or its fields", v);
    auto p = std::make_shared<T>();
    std::string err = readRecord(p.get(), T::staticClass(), v, ctx);
    if (!err.empty()) return err;
    out = std::move(p);
    return {};
  }
  static json write(const std::shared_ptr<T>& p) {
    if (!p) return nullptr;
    if (!p->assetName.empty()) return p->assetName;
    return writeRecord(p.get(), T::staticClass());
  }
};

}  // namespace tw
