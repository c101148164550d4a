/*
 * Gives behaviours plain functions over the engine's immediate-mode GUI. box hands each request to
 * the UiSystem's ImmediateGui, which records it, and lastFrameBoxes reads that record back. The
 * skin is built once, on first use, and shared by the default style and the box call that takes no
 * style.
 */
#include "platform/ui/Gui.h"

#include <imgui.h>

#include "platform/core/Engine.h"
#include "platform/ui/UiSystem.h"

namespace tw::gui {
namespace {
Color toColor(const ImVec4& c) { return {c.x, c.y, c.z, c.w}; }

Skin makeSkin() {
  // A style object built on its own needs no GUI context, so headless runs get the same skin.
  ImGuiStyle im;
  Skin s;
  s.box.alignment = TextAnchor::UpperCenter;
  s.box.textColor = toColor(im.Colors[ImGuiCol_Text]);
  s.box.background = toColor(im.Colors[ImGuiCol_WindowBg]);
  s.box.border = toColor(im.Colors[ImGuiCol_Border]);
  s.box.borderSize = im.WindowBorderSize;
  // ImGui's default frame rounding is zero, which becomes a radius of 3 here.
  s.box.rounding = im.FrameRounding > 0 ? im.FrameRounding : 3;
  s.box.padding = {im.FramePadding.x, im.FramePadding.y};
  s.label.textColor = s.box.textColor;
  return s;
}
}  // namespace

const Skin& skin() {
  static const Skin s = makeSkin();
  return s;
}

Style defaultBoxStyle() { return skin().box; }

void box(const Rect& pixelsTopLeftOrigin, const std::string& text, const Style& style) {
  Engine::get().system<UiSystem>().immediate().box(pixelsTopLeftOrigin, text, style);
}

void box(const Rect& pixelsTopLeftOrigin, const std::string& text) { box(pixelsTopLeftOrigin, text, skin().box); }

const std::vector<DrawnBox>& lastFrameBoxes() {
  // Returned by reference, so the empty list has to outlive the call.
  static const std::vector<DrawnBox> none;
  if (!Engine::exists()) return none;
  UiSystem* ui = Engine::get().findSystem<UiSystem>();
  return ui ? ui->immediate().boxes() : none;
}

}  // namespace tw::gui
