/*
 * Checks three text helpers. SafeFileName drops only the nine characters Windows forbids in file
 * names and keeps every other byte, so UTF-8 survives. TitleFromFileName removes the last
 * extension and, unless asked to keep it, the folder; both slash kinds count as separators.
 * Addresses with a scheme followed by "://" are returned unchanged, whatever the case of the
 * scheme. CaptionWithoutAccelerators removes every ampersand, doubled ones included.
 */
#include <gtest/gtest.h>

#include "util/text/TextHelpers.h"

namespace linkdesk {
namespace {

TEST(TextHelpersTest, SafeFileNameRemovesOnlyTheCharactersWindowsForbids) {
  EXPECT_EQ(SafeFileName("a?b:c"), "abc");
  EXPECT_EQ(SafeFileName("\"*/:<>?\\|"), "");
  EXPECT_EQ(SafeFileName("Bass & Treble (v2) #1.eqp"), "Bass & Treble (v2) #1.eqp");
  EXPECT_EQ(SafeFileName("Stimme\xC3\xA4 <laut>"), "Stimme\xC3\xA4 laut");  // UTF-8 survives
}

struct TitleCase {
  const char* path;
  bool keepFolder;
  const char* title;
};

TEST(TextHelpersTest, TitleFromFileName) {
  const TitleCase cases[] = {
      {"C:\\Music\\song.mp3", false, "song"},
      {"C:\\Music\\song.mp3", true, "C:\\Music\\song"},
      {"/home/dj/Presets/Warm voice.eqp", false, "Warm voice"},
      {"/home/dj/Presets/Warm voice.eqp", true, "/home/dj/Presets/Warm voice"},
      {"mixed\\folders/name.tar.gz", false, "name.tar"},
      {"C:\\My.Folder\\noext", false, "noext"},  // a dot in a folder is no extension
      {"C:\\My.Folder\\noext", true, "C:\\My.Folder\\noext"},
      {"plain", false, "plain"},
      {"", false, ""},
      {"https://radio.example/live.mp3", false, "https://radio.example/live.mp3"},
      {"HTTP://radio.example/live.mp3", false, "HTTP://radio.example/live.mp3"},
      {"ftp://host/a.mp3", false, "ftp://host/a.mp3"},
      {"Mms://host/a.wma", true, "Mms://host/a.wma"},
      {"http:/not-a-stream.mp3", false, "not-a-stream"},
  };
  for (const TitleCase& c : cases) {
    EXPECT_EQ(TitleFromFileName(c.path, c.keepFolder), c.title)
        << c.path << " keepFolder=" << c.keepFolder;
  }
}

TEST(TextHelpersTest, CaptionWithoutAcceleratorsRemovesEveryAmpersand) {
  EXPECT_EQ(CaptionWithoutAccelerators("&&File"), "File");
  // The doubled "&&" in the middle is removed like any other ampersand, which leaves the two
  // blanks around it.
  EXPECT_EQ(CaptionWithoutAccelerators("&Save && close&"), "Save  close");
  EXPECT_EQ(CaptionWithoutAccelerators("Preset"), "Preset");
}

}  // namespace
}  // namespace linkdesk
