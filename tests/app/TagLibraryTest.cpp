// Loading the tag library at start-up: found, missing, or without its entry points.
#include <gtest/gtest.h>

#include "app/TagLibrary.h"
#include "support/MessageBoxRecorder.h"
#include "util/MessageBox.h"

namespace linkdesk::test {
namespace {

TEST(TagLibraryTest, TheStandInLoadsWithoutAMessage) {
  MessageBoxRecorder boxes;
  // LINKDESK_TAGLIB_BUILT is the library path supplied at build time; it loads without any box.
  TTagLibrary library(LINKDESK_TAGLIB_BUILT);
  EXPECT_TRUE(library.Loaded());
  EXPECT_TRUE(boxes.Boxes().empty());
}

TEST(TagLibraryTest, AFailureIsShownAndStartUpGoesOn) {
  struct Case {
    const char* file;
    const char* systemMessage;  // part of the loader's own message
  };
  // The first file cannot be opened at all; libc.so.6 opens but lacks the ReadTag entry point.
  for (const Case& c : {Case{"libairvox_taglib_missing.so", "cannot open shared object file"},
                        Case{"libc.so.6", "undefined symbol: ReadTag"}}) {
    SCOPED_TRACE(c.file);
    MessageBoxRecorder boxes;
    TTagLibrary library(c.file);
    EXPECT_FALSE(library.Loaded());
    ASSERT_EQ(boxes.Boxes().size(), 1u);
    // The box begins with the file name and " loading error: ", followed by the system loader's
    // own message.
    const std::string prefix = std::string(c.file) + " loading error: ";
    EXPECT_EQ(boxes.Boxes()[0].text.rfind(prefix, 0), 0u) << boxes.Boxes()[0].text;
    EXPECT_NE(boxes.Boxes()[0].text.find(c.systemMessage), std::string::npos);
    EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
    EXPECT_EQ(boxes.Boxes()[0].flags, MB_ICONERROR);
  }
}

}  // namespace
}  // namespace linkdesk::test
