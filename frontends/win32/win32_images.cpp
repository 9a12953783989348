#include "frontends/win32/win32_images.h"

#include <vector>

#include "resources/images.h"

namespace win32gui {
namespace {

// A top-down 32-bit bitmap of the image's colours with their alpha, and the monochrome mask
// an icon or an image list needs (set where the image is transparent).
struct ImageBitmaps {
  HBITMAP colour = nullptr;
  HBITMAP mask = nullptr;
};

ImageBitmaps MakeBitmaps(const XpmImage& image) {
  BITMAPV5HEADER header{};
  header.bV5Size = sizeof(header);
  header.bV5Width = image.width;
  header.bV5Height = -image.height;
  header.bV5Planes = 1;
  header.bV5BitCount = 32;
  header.bV5Compression = BI_BITFIELDS;
  header.bV5RedMask = 0x00ff0000;
  header.bV5GreenMask = 0x0000ff00;
  header.bV5BlueMask = 0x000000ff;
  header.bV5AlphaMask = 0xff000000;
  void* bits = nullptr;
  HDC screen = GetDC(nullptr);
  ImageBitmaps made;
  made.colour = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS,
                                 &bits, nullptr, 0);
  ReleaseDC(nullptr, screen);
  if (made.colour == nullptr || bits == nullptr) {
    return {};
  }
  auto* pixels = static_cast<std::uint32_t*>(bits);
  // Rows of a monochrome bitmap are padded to 16 bits.
  const std::size_t mask_row = ((static_cast<std::size_t>(image.width) + 15) / 16) * 2;
  std::vector<unsigned char> mask(mask_row * static_cast<std::size_t>(image.height), 0);
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t pixel = image.At(x, y);
      pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
             static_cast<std::size_t>(x)] = pixel;
      if ((pixel >> 24) == 0) {
        mask[static_cast<std::size_t>(y) * mask_row + static_cast<std::size_t>(x) / 8] |=
            static_cast<unsigned char>(0x80u >> (x % 8));
      }
    }
  }
  made.mask = CreateBitmap(image.width, image.height, 1, 1, mask.data());
  return made;
}

void DeleteBitmaps(const ImageBitmaps& made) {
  if (made.colour != nullptr) {
    DeleteObject(made.colour);
  }
  if (made.mask != nullptr) {
    DeleteObject(made.mask);
  }
}

}  // namespace

std::optional<XpmImage> ResourceImage(std::string_view name) {
  const std::optional<std::string_view> xpm = resources::ImageXpm(name);
  return xpm ? DecodeXpm(*xpm) : std::nullopt;
}

void DrawImage(HDC dc, const RECT& rect, const XpmImage& image) {
  const int left = rect.left + (rect.right - rect.left - image.width) / 2;
  const int top = rect.top + (rect.bottom - rect.top - image.height) / 2;
  // Few pixels: each opaque one is set on its own, the transparent ones are left.
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      const std::uint32_t pixel = image.At(x, y);
      if ((pixel >> 24) != 0) {
        SetPixelV(dc, left + x, top + y,
                  RGB((pixel >> 16) & 0xff, (pixel >> 8) & 0xff, pixel & 0xff));
      }
    }
  }
}

HICON MakeIcon(std::string_view name) {
  const std::optional<XpmImage> image = ResourceImage(name);
  if (!image) {
    return nullptr;
  }
  const ImageBitmaps made = MakeBitmaps(*image);
  if (made.colour == nullptr || made.mask == nullptr) {
    DeleteBitmaps(made);
    return nullptr;
  }
  ICONINFO info{};
  info.fIcon = TRUE;
  info.hbmColor = made.colour;
  info.hbmMask = made.mask;
  HICON icon = CreateIconIndirect(&info);
  DeleteBitmaps(made);
  return icon;
}

HIMAGELIST MakeSortImages() {
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32 | ILC_MASK, 3, 0);
  if (list == nullptr) {
    return nullptr;
  }
  for (std::string_view name : resources::kSortImages) {
    const std::optional<XpmImage> image = ResourceImage(name);
    const ImageBitmaps made = image ? MakeBitmaps(*image) : ImageBitmaps{};
    const bool added = made.colour != nullptr && ImageList_Add(list, made.colour, made.mask) >= 0;
    DeleteBitmaps(made);
    if (!added) {
      ImageList_Destroy(list);
      return nullptr;
    }
  }
  return list;
}

}  // namespace win32gui
