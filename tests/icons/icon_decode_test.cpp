// PNG and SVG icons read into pixels of the size asked for: their colour where the picture is,
// transparent around a picture that is not square, and nothing for what is not a picture.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/icons/icon_decode.h"
#include "tests/host/host_test_support.h"

namespace {

// A PNG of one colour, width by height.
void WritePng(const std::string& path, int width, int height, std::uint32_t rgba) {
  // Everything not set below must be zero, and libpng refuses an image whose version field is not
  // its own.
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = width;
  image.height = height;
  image.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels;
  // The format wants the bytes in the order red, green, blue, alpha. Taking them from the top of
  // the number gives E0 10 20 FF for 0xE01020FF, whatever the byte order of the machine.
  for (int k = 0; k < width * height; ++k)
    for (int shift : {24, 16, 8, 0}) pixels.push_back(std::uint8_t(rgba >> shift));
  // The second 0 is the row stride and lets libpng take the rows as packed, as they are here.
  ASSERT_TRUE(png_image_write_to_file(&image, path.c_str(), 0, pixels.data(), 0, nullptr));
}

// Puts the four bytes of a pixel back into the form WritePng takes, so both sides compare as one
// number. At size 16 the pixel 8,8 begins at byte (8 * 16 + 8) * 4 = 544. Coordinates must lie
// from 0 to size - 1.
std::uint32_t At(const icons::IconPixels& pixels, int x, int y) {
  const std::uint8_t* p = &pixels.rgba[(std::size_t(y) * pixels.size + x) * 4];
  // The red byte is widened first, since 0xE0 moved up by 24 bits doesn't fit an int.
  return std::uint32_t(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

class IconDecodeTest : public ::testing::Test {
 protected:
  hosttest::TempTree tree;
};

TEST_F(IconDecodeTest, APngIsScaledToTheSize) {
  WritePng(tree.Path("big.png"), 48, 48, 0xE01020FF);
  WritePng(tree.Path("small.png"), 8, 8, 0x20C040FF);
  icons::IconPixels pixels;
  ASSERT_TRUE(icons::DecodeIcon(tree.Path("big.png"), 16, pixels));
  ASSERT_EQ(pixels.size, 16);
  ASSERT_EQ(pixels.rgba.size(), 16u * 16 * 4);
  // A picture of one colour must stay that colour in each pixel; a border blended with something
  // else, or a part left unfilled, would show here.
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(At(pixels, x, y), 0xE01020FFu) << x << "," << y;
  ASSERT_TRUE(icons::DecodeIcon(tree.Path("small.png"), 16, pixels));
  EXPECT_EQ(At(pixels, 0, 0), 0x20C040FFu);
  EXPECT_EQ(At(pixels, 15, 15), 0x20C040FFu);
}

// 32 by 16 is halved to 16 by 8, which centred fills rows 4 to 11. So rows 0 and 15 are clear and
// row 8 has the colour. Above and below, only the lowest byte, the alpha, is looked at.
TEST_F(IconDecodeTest, AWidePictureKeepsItsProportionsCentred) {
  WritePng(tree.Path("wide.png"), 32, 16, 0x0000FFFF);
  icons::IconPixels pixels;
  ASSERT_TRUE(icons::DecodeIcon(tree.Path("wide.png"), 16, pixels));
  EXPECT_EQ(At(pixels, 8, 0) & 0xFF, 0u) << "transparent above";
  EXPECT_EQ(At(pixels, 8, 8), 0x0000FFFFu);
  EXPECT_EQ(At(pixels, 8, 15) & 0xFF, 0u) << "transparent below";
}

TEST_F(IconDecodeTest, AnSvgIsDrawnAtTheSize) {
  tree.WriteFile("icon.svg",
                 "<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'>"
                 "<rect x='0' y='0' width='48' height='48' fill='#10e020'/></svg>");
  icons::IconPixels pixels;
  ASSERT_TRUE(icons::DecodeIcon(tree.Path("icon.svg"), 20, pixels));
  ASSERT_EQ(pixels.size, 20);
  EXPECT_EQ(At(pixels, 10, 10), 0x10E020FFu);
  // The lower left corner shows that the drawing was scaled from 48 to 20 and reaches the edge.
  EXPECT_EQ(At(pixels, 0, 19), 0x10E020FFu);
}

TEST_F(IconDecodeTest, WhatIsNoPictureGivesNone) {
  tree.WriteFile("text.png", "not a picture at all");
  tree.WriteFile("text.svg", "<not svg");
  tree.WriteFile("empty.png", "");
  WritePng(tree.Path("real.png"), 4, 4, 0xFFFFFFFF);
  // Sound PNG bytes under the name .xpm: this one has to be turned down for its extension.
  std::rename(tree.Path("real.png").c_str(), tree.Path("real.xpm").c_str());
  icons::IconPixels pixels;
  for (const char* file : {"text.png", "text.svg", "empty.png", "real.xpm", "missing.png"})
    EXPECT_FALSE(icons::DecodeIcon(tree.Path(file), 16, pixels)) << file;
  // A proper PNG with just one side too long by one pixel, so its size is the reason it is
  // refused.
  WritePng(tree.Path("huge.png"), icons::MostIconSide + 1, 1, 0xFFFFFFFF);
  EXPECT_FALSE(icons::DecodeIcon(tree.Path("huge.png"), 16, pixels)) << "beyond the bound";
}

}  // namespace
