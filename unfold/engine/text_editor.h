#pragma once

#include "platform/desktop_text_editor.h"

// The engine names the shared editor helpers without their namespace.
using platform::DesktopTextEditor;
using platform::EnvironmentLookup;
using platform::OpenInTextEditor;
using platform::TextEditorCommand;
