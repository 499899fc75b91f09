#pragma once
// A TPresetMenu that keeps its entries in a list, standing in for the windows' menus.

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "effects/presets/PresetMenu.h"

namespace linkdesk::test {

class PresetTestMenu : public TPresetMenu {
 public:
  void Clear() override { entries_.clear(); }

  void AddItem(const std::string& caption, bool enabled, std::function<void()> onClick) override {
    entries_.push_back({caption, enabled, std::move(onClick), nullptr});
  }

  TPresetMenu& AddSubmenu(const std::string& caption) override {
    entries_.push_back({caption, true, nullptr, std::make_unique<PresetTestMenu>()});
    return *entries_.back().submenu;
  }

  // One text per entry: its caption, with " (disabled)" for a disabled one.
  std::vector<std::string> Captions() const {
    std::vector<std::string> captions;
    for (const Entry& entry : entries_) {
      captions.push_back(entry.caption + (entry.enabled ? "" : " (disabled)"));
    }
    return captions;
  }

  // Chooses the enabled entry with this caption as a click does. The handler runs from a copy,
  // so it survives the menu being rebuilt inside it, as the contract asks of every menu.
  void Choose(const std::string& caption) {
    for (const Entry& entry : entries_) {
      if (entry.caption == caption && entry.enabled && entry.onClick) {
        const std::function<void()> handler = entry.onClick;
        handler();
        return;
      }
    }
    throw std::logic_error("no enabled entry " + caption);
  }

  PresetTestMenu& Submenu(const std::string& caption) {
    for (Entry& entry : entries_) {
      if (entry.caption == caption && entry.submenu) return *entry.submenu;
    }
    throw std::logic_error("no submenu " + caption);
  }

 private:
  struct Entry {
    std::string caption;
    bool enabled = true;
    std::function<void()> onClick;
    std::unique_ptr<PresetTestMenu> submenu;
  };
  std::vector<Entry> entries_;
};

}  // namespace linkdesk::test
