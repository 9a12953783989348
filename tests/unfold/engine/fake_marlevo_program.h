#pragma once

#include <functional>
#include <string>
#include <vector>

#include "unfold/engine/marlevo_program_port.h"

// The program around Tessaro's engine or window: records the messages, the ends and the CAD
// restarts it is asked for, answers the restart steps as scripted, and lets a fixture act on
// each (show the message in its window, end and start its CAD).
class FakeMarlevoProgram final : public CMarlevoProgramPort {
 public:
  void ShowMessage(int string_id) override {
    messages.push_back(string_id);
    if (on_message) {
      on_message(string_id);
    }
  }
  void EndProgram() override { ++end_program_calls; }
  bool ShutDownCad() override {
    calls.push_back(shut_down_note ? "ShutDownCad " + shut_down_note() : "ShutDownCad");
    if (on_shut_down) {
      on_shut_down();
    }
    return shut_down_result;
  }
  bool RelaunchCad(bool hidden) override {
    calls.push_back(hidden ? "RelaunchCad hidden" : "RelaunchCad shown");
    if (!relaunch_result) {
      return false;
    }
    if (on_relaunch) {
      on_relaunch();
    }
    return true;
  }

  std::vector<int> messages;
  int end_program_calls = 0;
  // "ShutDownCad[ <note>]", "RelaunchCad hidden" or "RelaunchCad shown", in order.
  std::vector<std::string> calls;
  bool shut_down_result = true;
  bool relaunch_result = true;
  std::function<void(int string_id)> on_message;
  // What the record of each ShutDownCad adds, e.g. how many files were handed over by then.
  std::function<std::string()> shut_down_note;
  std::function<void()> on_shut_down;
  // Runs when a relaunch succeeds.
  std::function<void()> on_relaunch;
};
