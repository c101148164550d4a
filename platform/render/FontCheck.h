// FontCheck: proves a TrueType file safe for stb_truetype before it reads a byte of it. stb_truetype trusts every
// offset and count in the file, so a truncated or hostile font would make it read past its bytes, recurse without
// end or convert out of range. This walks what stb_truetype will walk: the table directory, the tables it uses,
// the character maps it may pick, every glyph outline and composite, and the glyphs the given characters map to.
#pragma once
#include <cstdint>
#include <span>
#include <string>

namespace tw::render {

// "" when stb_truetype may read `font` and map every one of `codepoints`; else the first fault, as a phrase
// ("the table glyf runs past the end of the file").
std::string fontFault(std::span<const unsigned char> font, std::span<const uint32_t> codepoints);

}  // namespace tw::render
