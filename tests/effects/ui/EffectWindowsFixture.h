#pragma once
// The effects subsystem as the built-in effect windows meet it: a system configuration and a
// player configuration in a temporary data folder, InitPlugins done, the microphone chain with
// its manager. Every built-in window still open is closed at the end.

#include <QApplication>
#include <QWidget>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/PlayerIni.h"
#include "config/SystemIni.h"
#include "effects/chain/DSPManager.h"
#include "support/TempDir.h"

namespace linkdesk::test {

class EffectWindowsFixture {
 public:
  EffectWindowsFixture();
  ~EffectWindowsFixture();

  // Appends a built-in item of that kind to the chain, switched off.
  TDSPItemC& AddItem(TIntDSPKind kind, std::vector<std::string> params);
  // Switches the item on (it gets its running effect).
  void Start(TDSPItemC& item);

  std::string DataFolder() const { return temp_.File("data/"); }
  // The chain item's Params as player.ini holds them after a save and a fresh read.
  std::vector<std::string> SavedParams(size_t index);

  // Deletes the windows that closed themselves (they delete later).
  static void DeleteClosedWindows();

  // Opens the window for item through open and returns it; fails the test when it did not
  // become the one visible window of its class.
  template <class Window>
  static Window& Open(void (*open)(TDSPItemC&), TDSPItemC& item) {
    open(item);
    Window* window = Find<Window>();
    if (window == nullptr) throw std::logic_error("the window did not open");
    return *window;
  }

  // The one open window of that class, or nullptr.
  template <class Window>
  static Window* Find() {
    Window* found = nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      if (auto* window = qobject_cast<Window*>(widget); window && window->isVisible()) {
        if (found != nullptr) return nullptr;
        found = window;
      }
    }
    return found;
  }

 private:
  // First: the configurations are built on its folder.
  TempDir temp_;

 public:
  TSystemIni systemIni;
  TPlayerIni playerIni;
  TDSPManager manager{"Mic"};
};

}  // namespace linkdesk::test
