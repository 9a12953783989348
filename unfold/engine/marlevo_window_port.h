#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "unfold/engine/option_lists.h"
#include "unfold/engine/target_mode.h"

class CMacroGroup;

// What the engine needs of its main window. The window's controls are the job settings: the
// engine reads them when it saves a settings file or runs a batch and sets them when it loads
// one. Controls are named by the ids of marlevo_control_ids.h.
class CMarlevoWindowPort {
 public:
  virtual ~CMarlevoWindowPort() = default;

  // Check boxes.
  virtual bool IsChecked(int control_id) const = 0;
  virtual void SetChecked(int control_id, bool checked) = 0;

  // Edit fields, and the edit field of the target folder box.
  virtual std::string Text(int control_id) const = 0;
  virtual void SetText(int control_id, const std::string& text) = 0;

  virtual void SetEnabled(int control_id, bool enabled) = 0;

  // The three radio buttons of the target option.
  virtual TargetMode SelectedTargetMode() const = 0;
  virtual void SelectTargetMode(TargetMode mode) = 0;

  // The minutes between timed runs, kept apart from the text of their field.
  virtual void SetRepeatMinutes(std::int32_t minutes) = 0;

  // The face colour (a Windows colour value, red in the low byte); setting it repaints the
  // swatch.
  virtual std::uint32_t FaceColour() const = 0;
  virtual void SetFaceColour(std::uint32_t colour) = 0;

  // The rows of an ordered option list in the order shown, each by its entry's code.
  virtual std::vector<OptionRowState> OptionRows(OptionList list) const = 0;
  virtual void SetOptionRows(OptionList list, const std::vector<OptionRowState>& rows) = 0;

  // The folder history, most recent first; its first entry is the current target folder.
  virtual std::vector<std::string> FolderHistory() const = 0;
  // The current target folder: the first entry of the folder history; empty without one.
  std::string TargetFolder() const;
  // Puts the folder on top of the history and makes it the current target folder.
  virtual void AddToFolderHistory(const std::string& folder) = 0;

  // The macros of a timing; null when the window has no group of that timing.
  virtual CMacroGroup* MacroGroup(std::int32_t timing) = 0;

  // --- Runs (the run pipeline's needs; defaults keep windows without them working) ---

  // The number a size field holds: the value it last accepted, not its text as it stands.
  // By default the leading decimal number of the text.
  virtual double AcceptedNumber(int control_id) const;
  // Puts the main window at the bottom of the window order (processing in the background).
  // A window without a place in a window order ignores it.
  virtual void SendToBottomOfWindowOrder() {}
  // Switches request mode on or off with these files (telling the add-in) and runs one batch
  // at once, as a drop of files does; false when there is no such run or it failed.
  virtual bool RunRequestedFiles(const std::vector<std::string>& /*paths*/) { return false; }

 protected:
  CMarlevoWindowPort() = default;
  CMarlevoWindowPort(const CMarlevoWindowPort&) = default;
  CMarlevoWindowPort& operator=(const CMarlevoWindowPort&) = default;
};
