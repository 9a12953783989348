/*
 * Keeps the state of a main window in plain maps and lists, so a test can set it, run the engine
 * and read it back. Controls are keyed by their id in checks, texts and positions, which the
 * setters write directly. TakeValuesFromControls copies some of them into values, and
 * ExchangedValues returns that copy, so a control changed afterwards does not show there until the
 * next exchange. Folder history, macro texts and rows are held apart from the controls, and
 * status, show and send-to-bottom calls are only recorded.
 */
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "parametric/engine/formiva_control_ids.h"
#include "parametric/engine/formiva_window_port.h"

// A main window reduced to its settings, starting with the values the real one opens with.
// Its hour and minute lists hold "00" to "23" and "00" to "59".
class FakeFormivaWindow final : public CFormivaWindowPort {
 public:
  FakeFormivaWindow() {
    namespace ids = formiva_ids;
    checks[ids::kFixedInterval] = true;
    texts[ids::kInterval] = "30";
    positions[ids::kHour] = 0;
    positions[ids::kMinute] = 0;
  }

  // An id that was never set reads as unchecked and, unlike with operator[], gets no entry in the
  // map.
  bool IsChecked(int id) const override {
    const auto found = checks.find(id);
    return found != checks.end() && found->second;
  }
  void SetChecked(int id, bool checked) override { checks[id] = checked; }
  void SetText(int id, const std::string& text) override { texts[id] = text; }
  void SelectListPosition(int id, int position) override {
    // Every id other than the hour's is taken as a list of 60. A position outside the list selects
    // nothing: hour 30 is stored as -1, and ListText then gives an empty text.
    const int count = id == formiva_ids::kHour ? 24 : 60;
    positions[id] = position >= 0 && position < count ? position : -1;
  }
  const FormivaExchangedValues& ExchangedValues() const override { return values; }
  void TakeValuesFromControls() override {
    namespace ids = formiva_ids;
    // The target folder is the front of the history, or empty without one, and not an entry of
    // texts.
    values.target_folder = CurrentTargetFolder();
    values.interval = Text(ids::kInterval);
    values.hour = ListText(ids::kHour);
    values.minute = ListText(ids::kMinute);
    values.model_folder = Text(ids::kModelFolderName);
    values.save_folder = Text(ids::kSaveFolderName);
    values.list_default_check = IsChecked(ids::kTargetListDefaultCheck);
  }
  std::vector<std::string> FolderHistory() const override { return history; }
  std::string CurrentTargetFolder() const override {
    return history.empty() ? std::string() : history.front();
  }
  void SelectTargetFolder(const std::string& folder) override {
    // The newest folder goes to the front. Duplicates are kept and the length is not limited.
    history.insert(history.begin(), folder);
  }
  const FormivaMacroTexts& MacroTexts() const override { return macro_texts; }
  void SetMacroTexts(const FormivaMacroTexts& new_texts) override { macro_texts = new_texts; }
  std::vector<FormivaListRow> ListRows() const override { return rows; }
  void RecordStatus(const std::string& path, const std::string& text) override {
    statuses.emplace_back(path, text);
  }
  void ShowMainWindow(framework::ShowState state) override { shown.push_back(state); }
  void SendMainWindowToBottom() override { ++sent_to_bottom; }

  std::string Text(int id) const {
    const auto found = texts.find(id);
    return found == texts.end() ? std::string() : found->second;
  }
  // The selected item's text of the hour or minute list; empty when none is selected.
  std::string ListText(int id) const {
    const auto found = positions.find(id);
    if (found == positions.end() || found->second < 0) {
      return {};
    }
    // Pads to two digits by cutting from the end: 7 becomes "07" and stays so, 23 becomes "023"
    // and then "23".
    const std::string text = "0" + std::to_string(found->second);
    return text.substr(text.size() - 2);
  }

  std::map<int, bool> checks;
  std::map<int, std::string> texts;
  std::map<int, int> positions;
  FormivaExchangedValues values;
  std::vector<std::string> history;
  FormivaMacroTexts macro_texts;
  std::vector<FormivaListRow> rows;
  std::vector<std::pair<std::string, std::string>> statuses;
  std::vector<framework::ShowState> shown;
  int sent_to_bottom = 0;
};
