/*
 * Checks the option store: a text option keeps its own copy of the caller's string, is cleared by
 * null and is refused for a numeric option, while numeric options start unset and keep what is
 * set.
 */
#include <gtest/gtest.h>

#include <string>

#include "audio/AudioLibrary.h"

namespace linkdesk {
namespace {

TEST(AudioConfigTest, UserAgentIsKeptAfterTheCallersTextIsGone) {
  {
    std::string agent = "Linkdesk-test/1.0";
    ASSERT_TRUE(BASS_SetConfigPtr(kAudioOptionUserAgent, agent.c_str()));
    // The buffer is overwritten and then destroyed at the closing brace, so the read below passes
    // only if the setter copied the text.
    agent.assign("overwritten before the library reads it");
  }
  EXPECT_STREQ(static_cast<const char*>(BASS_GetConfigPtr(kAudioOptionUserAgent)), "Linkdesk-test/1.0");

  EXPECT_TRUE(BASS_SetConfigPtr(kAudioOptionUserAgent, nullptr));
  EXPECT_EQ(BASS_GetConfigPtr(kAudioOptionUserAgent), nullptr);
  EXPECT_FALSE(BASS_SetConfigPtr(kAudioOptionDefaultDevice, "not a text option"));
  EXPECT_EQ(BASS_GetConfigPtr(kAudioOptionDefaultDevice), nullptr);
}

TEST(AudioConfigTest, NumericOptionsAreKept) {
  EXPECT_EQ(BASS_GetConfig(kAudioOptionDefaultDevice), std::nullopt);
  EXPECT_TRUE(BASS_SetConfig(kAudioOptionDefaultDevice, 1));
  EXPECT_EQ(BASS_GetConfig(kAudioOptionDefaultDevice), 1u);
  EXPECT_NE(BASS_FX_GetVersion(), 0u);
}

}  // namespace
}  // namespace linkdesk
