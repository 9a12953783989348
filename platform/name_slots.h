#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

// Finds entries by a group number and a name with one short probe, without a node or a text of
// its own per entry: the entries stay with the caller, which tells the name of an entry through
// `name_of(entry) -> std::pair<group, name>`. Names are compared as given (fold them first).
class NameSlots {
 public:
  // The entry stored under (group, name) before, or `entry`, which is stored under it now.
  template <typename NameOf>
  std::uint32_t FindOrAdd(std::uint32_t group, std::string_view name, std::uint32_t entry,
                          const NameOf& name_of) {
    if (2 * (count_ + 1) > slots_.size())
      Grow();
    const std::uint32_t hash = Hash(group, name);
    for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      Slot& slot = slots_[i];
      if (slot.entry_plus_one == 0) {
        slot = {entry + 1, hash};
        ++count_;
        return entry;
      }
      if (slot.hash == hash && name_of(slot.entry_plus_one - 1) == std::pair(group, name))
        return slot.entry_plus_one - 1;
    }
  }

  template <typename NameOf>
  std::optional<std::uint32_t> Find(std::uint32_t group, std::string_view name,
                                    const NameOf& name_of) const {
    if (slots_.empty())
      return std::nullopt;
    const std::uint32_t hash = Hash(group, name);
    for (std::size_t i = hash & Mask();; i = (i + 1) & Mask()) {
      const Slot& slot = slots_[i];
      if (slot.entry_plus_one == 0)
        return std::nullopt;
      if (slot.hash == hash && name_of(slot.entry_plus_one - 1) == std::pair(group, name))
        return slot.entry_plus_one - 1;
    }
  }

 private:
  struct Slot {
    std::uint32_t entry_plus_one = 0;  // 0: empty
    std::uint32_t hash = 0;
  };

  // FNV-1a over the name, seeded by the group.
  static std::uint32_t Hash(std::uint32_t group, std::string_view name) {
    std::uint32_t hash = 2166136261u ^ (group * 0x9E3779B9u);
    for (const char c : name)
      hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
    return hash;
  }

  std::size_t Mask() const { return slots_.size() - 1; }

  void Grow() {
    std::vector<Slot> old = std::move(slots_);
    slots_.assign(old.empty() ? 16 : 2 * old.size(), Slot{});
    for (const Slot& slot : old) {
      if (slot.entry_plus_one == 0)
        continue;
      std::size_t i = slot.hash & Mask();
      while (slots_[i].entry_plus_one != 0)
        i = (i + 1) & Mask();
      slots_[i] = slot;
    }
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
};

}  // namespace platform
