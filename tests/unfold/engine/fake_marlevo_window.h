/*
 * Stands in for the main window, so engine tests run without a user interface. The engine reads
 * and writes the window's controls through the port, and the values land in public maps and fields
 * that a test can preset before a call and inspect after it. Controls are keyed by their ids, and
 * an id that was never set reads as unchecked or as empty text. Requests with an outward effect,
 * such as sending the window to the bottom or running files, are just counted or recorded.
 */
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "shared/macros/cmacro_group.h"
#include "unfold/engine/marlevo_control_ids.h"
#include "unfold/engine/marlevo_window_port.h"

// A main window reduced to its settings, starting with the defaults the real one sets, plus
// what a run asks of it: the accepted numbers, the window order, the requested files.
class FakeMarlevoWindow final : public CMarlevoWindowPort {
 public:
  FakeMarlevoWindow() {
    namespace ids = marlevo_ids;
    texts[ids::kFixedName] = "SPC";
    texts[ids::kUserDefineExt] = "ipt;par;prt.*";
    texts[ids::kPropertyName] = "Material Name";
    texts[ids::kFilletSize] = "0.123";
    texts[ids::kTriangleDepth] = "0.123";
    texts[ids::kDirection] = "0.234";
    texts[ids::kTime] = "15";
  }

  bool IsChecked(int id) const override {
    const auto found = checks.find(id);
    return found != checks.end() && found->second;
  }
  void SetChecked(int id, bool checked) override { checks[id] = checked; }
  std::string Text(int id) const override {
    const auto found = texts.find(id);
    return found == texts.end() ? std::string() : found->second;
  }
  void SetText(int id, const std::string& text) override { texts[id] = text; }
  void SetEnabled(int id, bool on) override { enabled[id] = on; }
  TargetMode SelectedTargetMode() const override { return mode; }
  void SelectTargetMode(TargetMode new_mode) override { mode = new_mode; }
  // Kept apart from the text of the time field, so a test can tell whether the engine set both.
  void SetRepeatMinutes(std::int32_t minutes) override { repeat_minutes = minutes; }
  std::uint32_t FaceColour() const override { return colour; }
  void SetFaceColour(std::uint32_t new_colour) override { colour = new_colour; }
  std::vector<OptionRowState> OptionRows(OptionList list) const override {
    return list == OptionList::kMaterialName ? material : front_face;
  }
  void SetOptionRows(OptionList list, const std::vector<OptionRowState>& rows) override {
    (list == OptionList::kMaterialName ? material : front_face) = rows;
  }
  std::vector<std::string> FolderHistory() const override { return history; }
  // A folder already in the list moves to the front instead of appearing twice, and the list is
  // cut to ten entries, newest first. With ten entries, adding an eleventh folder drops the
  // oldest.
  void AddToFolderHistory(const std::string& folder) override {
    history.erase(std::remove(history.begin(), history.end(), folder), history.end());
    history.insert(history.begin(), folder);
    if (history.size() > 10) {
      history.resize(10);
    }
    // The target folder's field follows the history, as the real window's does.
    texts[marlevo_ids::kTargetFolder] = folder;
  }
  // The pointer leads into the groups vector, so it holds only until a test adds or removes
  // groups. The first group with the timing wins, and null means there is none.
  CMacroGroup* MacroGroup(std::int32_t timing) override {
    for (CMacroGroup& group : groups) {
      if (group.Timing() == timing) {
        return &group;
      }
    }
    return nullptr;
  }

  // A number set in the accepted map overrides the field's text, which lets a test make the two
  // differ.
  double AcceptedNumber(int id) const override {
    const auto found = accepted.find(id);
    return found == accepted.end() ? CMarlevoWindowPort::AcceptedNumber(id) : found->second;
  }
  void SendToBottomOfWindowOrder() override { ++sent_to_bottom; }
  bool RunRequestedFiles(const std::vector<std::string>& paths) override {
    requested.push_back(paths);
    return true;
  }

  std::map<int, bool> checks;
  std::map<int, std::string> texts;
  std::map<int, bool> enabled;
  TargetMode mode = TargetMode::kAll;
  std::int32_t repeat_minutes = 15;
  std::uint32_t colour = 255;
  std::vector<OptionRowState> material = InitialOptionRows(OptionList::kMaterialName);
  std::vector<OptionRowState> front_face = InitialOptionRows(OptionList::kFrontFace);
  std::vector<std::string> history;
  std::vector<CMacroGroup> groups;
  // The numbers the fields last accepted; a field without one gives its text's number.
  std::map<int, double> accepted;
  int sent_to_bottom = 0;
  std::vector<std::vector<std::string>> requested;
};
