/*
 * Passes modal runs on to the window set, which owns the native dialogs.
 */
#include "frontends/wx/wx_modal_dialogs.h"

#include "frontends/wx/window_set.h"

namespace wxgui {

int WxModalDialogs::RunModal(framework::Dialog& dialog, const framework::Dialog* owner) {
  return windows_.RunModal(dialog, owner);
}

}  // namespace wxgui
