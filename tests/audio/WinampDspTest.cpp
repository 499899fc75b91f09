/*
 * Checks that after BASS_WADSP_Init succeeds, a plugin load returns handle 0, every other
 * BASS_WADSP call then answers an empty name, false or 0, and BASS_WADSP_Free still succeeds.
 */
#include <gtest/gtest.h>

#include "audio/WinampDsp.h"

namespace linkdesk {
namespace {

TEST(WinampDspTest, NoPluginLoadsAndCallsOnHandlesAnswerFalse) {
  ASSERT_TRUE(BASS_WADSP_Init(0));
  const uint32_t plugin = BASS_WADSP_Load(u"/usr/lib/vst/dsp_any.dll", 0, 0, 10, 10, nullptr);
  EXPECT_EQ(plugin, 0u);
  // Handle 1 was never handed out, so the calls must refuse an unknown handle as well as the
  // failed 0.
  for (const uint32_t handle : {plugin, 1u}) {
    EXPECT_STREQ(BASS_WADSP_GetName(handle), "");
    EXPECT_FALSE(BASS_WADSP_Start(handle, 0, 0));
    EXPECT_EQ(BASS_WADSP_ChannelSetDSP(handle, 0, 49), 0u);
    EXPECT_FALSE(BASS_WADSP_ChannelRemoveDSP(handle));
    EXPECT_FALSE(BASS_WADSP_Config(handle));
    EXPECT_FALSE(BASS_WADSP_SetSongTitle(handle, "title"));
    EXPECT_FALSE(BASS_WADSP_SetFileName(handle, "file"));
    EXPECT_FALSE(BASS_WADSP_Stop(handle));
  }
  EXPECT_TRUE(BASS_WADSP_Free());
}

}  // namespace
}  // namespace linkdesk
