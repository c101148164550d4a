// Where the UI atlas puts pictures: shared pages for the small ones, a texture of its own size for one that takes
// most of a page and finds no room, rather than a fresh page it would leave mostly empty.
#include <gtest/gtest.h>

#include "platform/render/Pictures.h"
#include "platform/ui/PictureAtlas.h"
#include "tests/platform/render/GlTestContext.h"

namespace tw {
namespace {

class PictureAtlasTest : public render_test::GlTest {
 protected:
  static const render::Picture& made(int w, int h) {
    return *render::picture(render::addPicture("atlas test", w, h, std::vector<uint8_t>(size_t(w) * size_t(h) * 4, 200)));
  }
};

TEST_F(PictureAtlasTest, ALargePictureWithNoRoomLeftGetsItsOwnTextureAndSmallOnesStillShareThePage) {
  PictureAtlas atlas;
  PictureAtlas::Slot first = atlas.slot(made(400, 400));
  PictureAtlas::Slot beside = atlas.slot(made(500, 500));
  ASSERT_NE(first.texture, 0u);
  EXPECT_EQ(beside.texture, first.texture) << "both on the first shelf of one page";
  // With its margins it is over half a page each way, and the page has no room left below the shelf.
  PictureAtlas::Slot large = atlas.slot(made(500, 500));
  ASSERT_NE(large.texture, 0u);
  EXPECT_NE(large.texture, first.texture);
  EXPECT_EQ(large.u0, 0.0f);
  EXPECT_EQ(large.u1, 1.0f) << "the whole of a texture of its own";
  EXPECT_EQ(atlas.pageCount(), 1u) << "no page opened for it";
  PictureAtlas::Slot small = atlas.slot(made(64, 64));
  EXPECT_EQ(small.texture, first.texture) << "small pictures still fill the open page";
}

}  // namespace
}  // namespace tw
