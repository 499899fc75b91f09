#pragma once
// Applies one effects chain (a TDSPItemsC of the player configuration) to one audio channel, its
// WorkChannel: starts and stops single items, restarts the whole chain in list order, captures
// and restores VST plug-in parameters, and tells its observer after every start and stop.
//
// The program's manager ("Mic", held by the microphone effects window) keeps WorkChannel 0, so
// nothing it attaches sounds: built-in effects get no effect handle, Winamp DSP plug-ins are
// started but not attached, and a VST instance is used for its editor and parameters only. The
// recorder has a manager of its own on its capture stream (recorder/MicChain.cpp), through which
// the chain is heard.
//
// Thread: UI thread only, no lock. The manager does not own DSPList; destroying the manager stops
// nothing. A fault while a VST plug-in loads is shown in a message box, never thrown; an index
// outside DSPList, or a built-in item of a kind outside TIntDSPKind, throws std::out_of_range.
// Without a DSPList the chain counts as empty. Needs InitPlugins.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "effects/chain/DSPItem.h"

namespace linkdesk {

class TDSPManager {
 public:
  // Registers the manager in AllDSPManagers.
  explicit TDSPManager(std::string AName);
  // Unregisters it; stops no item.
  ~TDSPManager();
  TDSPManager(const TDSPManager&) = delete;
  TDSPManager& operator=(const TDSPManager&) = delete;

  const std::string& Name() const { return FName; }

  TDSPItemsC* DSPList = nullptr;  // not owned
  uint32_t WorkChannel = 0;
  // Called at the end of every StartDSP and StopDSP.
  std::function<void(TDSPManager& sender)> OnChange;

  // Starts item idx: a Winamp DSP item is started and attached (State becomes psActive); a VST
  // item, only while the VST library is bound and its file exists, gets a new instance (psActive
  // when it got one) and its stored parameters unless the plug-in is on the skip list; a built-in
  // item (psActive) gets its effect object, switched on and given its Params. ptGEN items do
  // nothing.
  void StartDSP(size_t idx);
  // Stops item idx; State stays as the caller set it. A Winamp DSP item with a handle is detached
  // and stopped (the handle stays: it belongs to the plug-in list); a running VST item's
  // parameters are captured, its instance removed and its window released; a built-in item's
  // effect object is switched off and released.
  void StopDSP(size_t idx);
  // Relinks Winamp DSP items to the loaded plug-ins and binds the VST library (each when its kind
  // is allowed), stops every item, then starts every switched-on item, in list order.
  void StartAllDSPs();
  // Starts item idx anew (StopDSP, then StartDSP): a VST plug-in that stopped on its own gets a
  // new instance with the parameters its old one last had.
  void RestartDSP(size_t idx);
  // Stops every VST item.
  void StopVST();
  // Starts every switched-on VST item that has no instance (see StartDSP), binding the VST
  // library first when it is not bound; does nothing while VST plug-ins are switched off.
  void RestartVST();
  // Captures the parameters of every running VST item into its Params; called before the chain
  // is saved.
  void SaveAllVSTParams();
  // Calls OnChange if set.
  void Changed();

  const std::string& SongTitle() const { return FSongTitle; }
  // Stores the title and hands it to every Winamp DSP item, as song title and file name, in the
  // system's code page. The program itself never sets a title; kept for the station's other
  // callers of the chain.
  void SetSongTitle(const std::string& title);

 private:
  size_t ItemCount() const;
  TDSPItemC& Item(size_t idx);
  void StartVST(TDSPItemC& item);
  void StopVSTItem(TDSPItemC& item);
  void RelinkWinampDSPs();

  std::string FName;
  std::string FSongTitle;
};

// Every live manager, in the order they were created.
const std::vector<TDSPManager*>& AllDSPManagers();

// True when the file name of pluginPath equals one of the ';'-separated names of the system
// configuration's VSTSkipSettings, ignoring case: such a plug-in starts with its own defaults.
bool IsVSTSkipped(const std::string& pluginPath);

}  // namespace linkdesk
