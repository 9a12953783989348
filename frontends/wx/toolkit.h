#pragma once

namespace wxgui {

// Whether the environment names a display to open (X11 or Wayland). The toolkit is started only
// then, since it ends the process when it cannot open one.
bool DisplayNamed();

// Starts the toolkit once for the process (an application object that does not end the loop
// when windows close, the image formats); false when no display could be opened. Tests and the
// front end share it.
bool StartToolkit();
// Ends what StartToolkit started.
void StopToolkit();

}  // namespace wxgui
