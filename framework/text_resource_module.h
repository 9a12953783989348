#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/resource_module.h"

namespace framework {

// A line of a resource text that could not be read, and why.
struct ResourceWarning {
  std::string source;  // file name or the name given with the text
  int line = 0;        // 1-based line number
  std::string message;

  // "source:line: message", for logs and test output.
  std::string ToString() const;
};

// A resource module read from the text format of resources/FORMAT.md: the
// programs' own string tables and dialogs, and the language libraries on
// POSIX. Damaged lines are skipped and reported; reading never stops on them.
class TextResourceModule : public ResourceModule {
 public:
  // Files larger than this are refused: no resource file comes near it.
  static constexpr std::size_t kMaxFileBytes = 16u * 1024u * 1024u;

  explicit TextResourceModule(std::string name);

  // A module made of one text.
  static std::unique_ptr<TextResourceModule> FromText(std::string_view text, std::string name);

  // A module made of one file, named by its path; null when the file cannot be
  // opened, is not a regular file or is larger than kMaxFileBytes.
  static std::unique_ptr<TextResourceModule> FromFile(const std::string& path);

  // Adds the entries of one more text; later entries replace earlier ones.
  void AddText(std::string_view text, std::string_view source);

  std::optional<std::string> LoadString(int id) const override;
  const DialogTemplate* FindDialog(int id) const override;
  std::string Name() const override { return name_; }

  const std::vector<ResourceWarning>& Warnings() const { return warnings_; }
  std::vector<int> StringIds() const;
  std::vector<int> DialogIds() const;
  bool Empty() const { return strings_.empty() && dialogs_.empty(); }

 private:
  std::string name_;
  std::map<int, std::string> strings_;
  std::map<int, DialogTemplate> dialogs_;
  std::vector<ResourceWarning> warnings_;
};

}  // namespace framework
