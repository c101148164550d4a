// PictureTextures: GL textures of the pictures under content/pictures that materials and skies name, read with
// stb_image (straight alpha, bottom row at v = 0), mipmapped and repeating; kept for the current context.
#pragma once
#include <string>
#include <string_view>

namespace tw::render {

// The texture for `name`, made in the current context on first use; 0 (after one log line naming the file)
// when the picture is missing or unreadable, or without a context.
unsigned pictureTexture(std::string_view name);
// Forgets every texture (their context is gone or going).
void forgetPictureTextures();

}  // namespace tw::render
