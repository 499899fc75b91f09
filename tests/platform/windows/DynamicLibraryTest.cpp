/*
 * Exercises the dynamic-library helpers against kernel32 and checks that, with no VST library
 * present, the VST binding reports nothing loaded.
 */
#include "util/DynamicLibrary.h"

#include <gtest/gtest.h>

#include "effects/plugins/BassVstBinding.h"

namespace linkdesk {
namespace {

TEST(WindowsDynamicLibraryTest, LoadsBySystemSearchAndResolvesByName) {
  EXPECT_EQ(LibraryFileName("bass_vst"), "bass_vst.dll");
  void* kernel = OpenLibrary("kernel32.dll");
  ASSERT_NE(kernel, nullptr);
  EXPECT_NE(LibraryEntry(kernel, "GetACP"), nullptr);
  // An entry the library does not export gives null.
  EXPECT_EQ(LibraryEntry(kernel, "BASS_VST_GetInfo"), nullptr);
  CloseLibrary(kernel);
  EXPECT_EQ(OpenLibrary("no_such_library.dll"), nullptr);
}

TEST(WindowsDynamicLibraryTest, WithoutTheVstLibraryNothingIsBound) {
  EXPECT_FALSE(LoadBassVST());
  EXPECT_FALSE(BassVSTLoaded());
}

}  // namespace
}  // namespace linkdesk
