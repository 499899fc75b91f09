#pragma once
// Winamp DSP calls of the audio library layer. Winamp DSP plug-ins are Windows libraries and
// cannot load on Linux: every file is found by the plug-in list but none loads (handle 0, empty
// name), and the calls on a handle answer false, so stored chain items stay as they are.
//
// Threading: UI thread only.

#include <cstdint>

namespace linkdesk {

bool BASS_WADSP_Init(uintptr_t mainWindow);
// Frees every loaded plug-in.
bool BASS_WADSP_Free();
// path is the full path as UTF-16; the handle, or 0 when the file does not load.
uint32_t BASS_WADSP_Load(const char16_t* path, int32_t x, int32_t y, int32_t width,
                         int32_t height, void* proc);
// The plug-in's 8-bit name; empty for an unknown handle.
const char* BASS_WADSP_GetName(uint32_t plugin);
bool BASS_WADSP_Start(uint32_t plugin, uint32_t module, uintptr_t parentWindow);
bool BASS_WADSP_Stop(uint32_t plugin);
uint32_t BASS_WADSP_ChannelSetDSP(uint32_t plugin, uint32_t channel, int32_t priority);
bool BASS_WADSP_ChannelRemoveDSP(uint32_t plugin);
bool BASS_WADSP_Config(uint32_t plugin);
bool BASS_WADSP_SetSongTitle(uint32_t plugin, const char* title);
bool BASS_WADSP_SetFileName(uint32_t plugin, const char* file);

}  // namespace linkdesk
