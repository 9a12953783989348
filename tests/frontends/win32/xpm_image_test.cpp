#include "frontends/win32/xpm_image.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "frontends/win32/win32_images.h"
#include "resources/images.h"

namespace {

using win32gui::DecodeXpm;

TEST(XpmImageTest, DecodesColoursAndTransparency) {
  const auto image = DecodeXpm(
      "/* XPM */\nstatic const char* x[] = {\n\"3 2 3 1\",\n\". c None\",\n\"r c #FF0000\",\n"
      "\"g c #00ff80\",\n\"r.g\",\n\"grr\"};\n");
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->width, 3);
  EXPECT_EQ(image->height, 2);
  EXPECT_EQ(image->At(0, 0), 0xffff0000u);
  EXPECT_EQ(image->At(1, 0), 0u);
  EXPECT_EQ(image->At(2, 0), 0xff00ff80u);
  EXPECT_EQ(image->At(0, 1), 0xff00ff80u);
}

TEST(XpmImageTest, TwoCharactersPerPixel) {
  const auto image = DecodeXpm(R"("2 1 2 2", "aa c #010203", "b. c None", "b.aa")");
  ASSERT_TRUE(image.has_value());
  EXPECT_EQ(image->At(0, 0), 0u);
  EXPECT_EQ(image->At(1, 0), 0xff010203u);
}

// Damaged texts give no image, never a crash or a huge allocation.
TEST(XpmImageTest, DamagedTextsGiveNothing) {
  const std::vector<std::string> damaged = {
      "",
      "no quotes at all",
      R"("1 1 1")",                         // no chars per pixel
      R"("x 1 1 1", ". c None", ".")",      // not a number
      R"("0 1 1 1", ". c None", "")",       // no width
      R"("5000 5000 1 1", ". c None")",     // far too large
      R"("2 1 1 1", ". c None", ".")",      // short row
      R"("1 2 1 1", ". c None", ".")",      // missing row
      R"("1 1 1 1", ". c #12345", ".")",    // bad colour
      R"("1 1 1 1", ". c red", ".")",       // named colours are not used here
      R"("1 1 1 1", ". c None", "x")",      // pixel of no colour
      R"("1 1 1 3", "... c None", "...")",  // three characters per pixel
      R"("1 1 2 1", ". c None", ".")",      // colour missing
      "\"1 1 1 1\", \". c None\", \".",     // unterminated string
  };
  for (const std::string& text : damaged) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(DecodeXpm(text).has_value());
  }
}

TEST(XpmImageTest, EveryShippedImageDecodes) {
  for (std::string_view name :
       {resources::kTessaroIcon, resources::kFormivaIcon, resources::kSortImages[0],
        resources::kSortImages[1], resources::kSortImages[2]}) {
    SCOPED_TRACE(std::string(name));
    const auto xpm = resources::ImageXpm(name);
    ASSERT_TRUE(xpm.has_value());
    const auto image = DecodeXpm(*xpm);
    ASSERT_TRUE(image.has_value());
    EXPECT_TRUE(image->width == 16 || image->width == 32);
    EXPECT_EQ(image->width, image->height);
  }
}

TEST(Win32ImagesTest, ProgramIconsAndSortImagesAreMade) {
  for (std::string_view name : {resources::kTessaroIcon, resources::kFormivaIcon}) {
    HICON icon = win32gui::MakeIcon(name);
    EXPECT_NE(icon, nullptr);
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(icon, &info));
    BITMAP colour{};
    GetObjectW(info.hbmColor, sizeof(colour), &colour);
    EXPECT_EQ(colour.bmWidth, 32);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(icon);
  }
  EXPECT_EQ(win32gui::MakeIcon("no_such_image"), nullptr);
  HIMAGELIST sorts = win32gui::MakeSortImages();
  ASSERT_NE(sorts, nullptr);
  EXPECT_EQ(ImageList_GetImageCount(sorts), 3);
  ImageList_Destroy(sorts);
  EXPECT_EQ(resources::ImageNameOfId(139), resources::kTessaroIcon);
  EXPECT_EQ(resources::ImageNameOfId(128), resources::kFormivaIcon);
  EXPECT_TRUE(resources::ImageNameOfId(1).empty());
}

}  // namespace
