#pragma once

#include <memory>
#include <utility>

#include "framework/message_loop.h"
#include "framework/resource_context.h"
#include "framework/resource_module.h"
#include "platform/desktop_text_editor.h"
#include "tests/support/fake_other_windows.h"
#include "tests/support/fake_processes.h"
#include "tests/support/product_fixture.h"
#include "tests/support/recording_message_boxes.h"
#include "tests/support/test_cad.h"
#include "tests/support/virtual_clock.h"

namespace test_support {

// The second rung: what an engine reaches besides its files. The CAD (TestCad: cadsim's model in
// the test's process), the windows of other programs, processes, recorded message boxes, the
// program's resources, an editor "editor" with the argument "--new", and a message loop on a
// clock of type ClockT (virtual time unless a test needs real threads to wait for real).
template <class ClockT>
class EngineRigOn : public ProductFixture {
 protected:
  // module: the program's own resources (resources::TessaroModule or FormivaModule).
  EngineRigOn(std::shared_ptr<const framework::ResourceModule> module,
              const ProductFolders& folders = {})
      : ProductFixture(folders), resources_(std::move(module)) {}

  ClockT clock_;
  framework::MessageLoop loop_{clock_};
  framework::ResourceContext resources_;
  TestCad cad_;
  FakeOtherWindows other_windows_;
  FakeProcesses processes_;
  RecordingMessageBoxes message_boxes_;
  platform::TextEditorCommand editor_{"editor", {"--new"}};
};

using EngineRig = EngineRigOn<VirtualClock>;

}  // namespace test_support
