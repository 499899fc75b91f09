// Winamp DSP plug-ins are Windows libraries: nothing loads here, so there is never a plug-in
// handle, and every call on one answers false.

#include "audio/WinampDsp.h"

namespace linkdesk {

bool BASS_WADSP_Init(uintptr_t) { return true; }
bool BASS_WADSP_Free() { return true; }
uint32_t BASS_WADSP_Load(const char16_t*, int32_t, int32_t, int32_t, int32_t, void*) { return 0; }
const char* BASS_WADSP_GetName(uint32_t) { return ""; }
bool BASS_WADSP_Start(uint32_t, uint32_t, uintptr_t) { return false; }
bool BASS_WADSP_Stop(uint32_t) { return false; }
uint32_t BASS_WADSP_ChannelSetDSP(uint32_t, uint32_t, int32_t) { return 0; }
bool BASS_WADSP_ChannelRemoveDSP(uint32_t) { return false; }
bool BASS_WADSP_Config(uint32_t) { return false; }
bool BASS_WADSP_SetSongTitle(uint32_t, const char*) { return false; }
bool BASS_WADSP_SetFileName(uint32_t, const char*) { return false; }

}  // namespace linkdesk
