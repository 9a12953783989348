/*
 * Turns named XPM resources into toolkit bitmaps and builds icon bundles from them, scaling one
 * picture to four sizes. A failure gives an invalid bitmap or an empty bundle.
 */
#include "frontends/wx/images.h"

#include <wx/icon.h>
#include <wx/image.h>
#include <wx/imagxpm.h>
#include <wx/mstream.h>

#include "resources/images.h"

namespace wxgui {
namespace {}  // namespace

wxBitmap ImageBitmap(std::string_view name) {
  const std::optional<std::string_view> xpm = resources::ImageXpm(name);
  if (!xpm) {
    return wxBitmap();
  }
  // Registering on first use makes decoding independent of toolkit start-up; wxImage then owns the
  // handler.
  if (wxImage::FindHandler(wxBITMAP_TYPE_XPM) == nullptr) {
    wxImage::AddHandler(new wxXPMHandler);
  }
  wxMemoryInputStream stream(xpm->data(), xpm->size());
  wxImage image;
  if (!image.LoadFile(stream, wxBITMAP_TYPE_XPM)) {
    return wxBitmap();
  }
  return wxBitmap(image);
}

wxIconBundle ProgramIcons(std::string_view name) {
  wxIconBundle icons;
  const wxBitmap bitmap = ImageBitmap(name);
  // An invalid bitmap cannot be converted to an image.
  if (!bitmap.IsOk()) {
    return icons;
  }
  const wxImage image = bitmap.ConvertToImage();
  for (int size : {16, 32, 48, 64}) {
    wxIcon icon;
    icon.CopyFromBitmap(wxBitmap(image.Scale(size, size, wxIMAGE_QUALITY_NEAREST)));
    icons.AddIcon(icon);
  }
  return icons;
}

}  // namespace wxgui
