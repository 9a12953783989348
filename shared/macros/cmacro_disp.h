#pragma once

#include <string>
#include <utility>

// One user macro of one timing: its name (the file name without extension), its full path and
// whether it runs at that timing.
class CMacroDisp {
 public:
  CMacroDisp() = default;
  CMacroDisp(std::string name, std::string path, bool on = false)
      : name_(std::move(name)), path_(std::move(path)), on_(on) {}
  virtual ~CMacroDisp() = default;
  CMacroDisp(const CMacroDisp&) = default;
  CMacroDisp& operator=(const CMacroDisp&) = default;
  CMacroDisp(CMacroDisp&&) = default;
  CMacroDisp& operator=(CMacroDisp&&) = default;

  const std::string& Name() const { return name_; }
  const std::string& Path() const { return path_; }
  bool IsOn() const { return on_; }
  void SetOn(bool on) { on_ = on; }

  friend bool operator==(const CMacroDisp& a, const CMacroDisp& b) {
    return a.name_ == b.name_ && a.path_ == b.path_ && a.on_ == b.on_;
  }

 private:
  std::string name_;
  std::string path_;
  bool on_ = false;
};
