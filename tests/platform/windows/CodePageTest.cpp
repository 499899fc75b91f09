#include "util/text/SystemCodePageText.h"

#include <gtest/gtest.h>
#include <windows.h>

namespace linkdesk {
namespace {

TEST(WindowsCodePageTest, TextsOfLibrariesAreInTheAnsiCodePage) {
  if (GetACP() != 1252) {
    GTEST_SKIP() << "the cases are Windows-1252 texts; this system's ANSI code page is "
                 << GetACP();
  }
  struct Case {
    const char* ansi;
    const char* utf8;
  };
  for (const Case c :
       {Case{"caf\xe9 \x80", "caf\xc3\xa9 \xe2\x82\xac"}, Case{"plain", "plain"}, Case{"", ""}}) {
    EXPECT_EQ(FromSystemCodePage(c.ansi, 80), c.utf8) << c.ansi;
    EXPECT_EQ(ToSystemCodePage(c.utf8), c.ansi) << c.utf8;
  }
  // At most maxLength bytes are read; a null text is empty.
  EXPECT_EQ(FromSystemCodePage("Equalizer\xe9", 9), "Equalizer");
  EXPECT_EQ(FromSystemCodePage(nullptr, 80), "");
  // A character that the code page lacks becomes its replacement character.
  EXPECT_EQ(ToSystemCodePage("\xd0\xb6"), "?");
}

}  // namespace
}  // namespace linkdesk
