// A scan of a folder of plug-in files through the library's entry points, as the program runs
// it: real Debian plug-ins (one in a subfolder, one under a non-ASCII name), a library that is no
// plug-in, a truncated plug-in, and test plug-ins that crash, hang and are killed while they load
// and one that crashes when it is switched on;
// and the library beside a probe helper that is missing or broken.

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>

#include "VstLibrary.h"
#include "audio/AudioChannels.h"
#include "support/EnvironmentOverride.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

namespace fs = std::filesystem;
using test::VstLibrary;

const std::string kDpfEq = "/usr/lib/vst/3BandEQ-vst.so";
const std::string kDpfReverb = "/usr/lib/vst/MVerb-vst.so";
const std::string kLspCompressor = "/usr/lib/vst/lsp-plugins/compressor-mono.so";

// What the scan made of one file: "plugin vendor|name", "none" or "fault: text".
std::map<std::string, std::string> Scan(const std::string& Folder, uint32_t Channel) {
  std::map<std::string, std::string> found;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(Folder)) {
    if (entry.path().extension() != ".so") continue;
    const std::string name = entry.path().lexically_relative(Folder).string();
    const std::u16string path = test::WidePath(entry.path().string());
    try {
      const uint32_t vst = VstLibrary().ChannelSetDSP(Channel, path.c_str(), kVstUnicodePath, 1);
      if (vst == 0) {
        found[name] = "none";
        continue;
      }
      TBassVstInfo info;
      EXPECT_TRUE(VstLibrary().GetInfo(vst, &info));
      EXPECT_TRUE(VstLibrary().ChannelRemoveDSP(Channel, vst));
      found[name] = std::string("plugin ") + info.vendorName + "|" + info.effectName;
    } catch (const std::runtime_error& e) {
      found[name] = std::string("fault: ") + e.what();
    }
  }
  return found;
}

class VstScanTest : public ::testing::Test {
 protected:
  void SetUp() override {
    fs::create_directory(plugins_.File("lsp"));
    fs::create_symlink(kDpfEq, plugins_.File("eq.so"));
    fs::create_symlink(kDpfReverb, plugins_.File("Hall reverb \xC3\xA9t\xC3\xA9.so"));
    fs::create_symlink(kLspCompressor, plugins_.File("lsp/compressor.so"));
    fs::create_symlink("/lib/x86_64-linux-gnu/libm.so.6", plugins_.File("maths.so"));
    WriteTruncated(8192);
    fs::copy_file(LINKDESK_VST_CRASHING_PLUGIN, plugins_.File("crash.so"));
    fs::copy_file(LINKDESK_VST_HANGING_PLUGIN, plugins_.File("hang.so"));
    fs::copy_file(LINKDESK_VST_KILLED_PLUGIN, plugins_.File("killed.so"));
    fs::copy_file(LINKDESK_VST_FAULTY_PLUGINS "MainsOn.so", plugins_.File("mains-on.so"));
    dummy_ = BASS_StreamCreate(44100, 2, kStreamDecode, kStreamProcDummy, nullptr);
    ASSERT_NE(dummy_, 0u);
  }

  void TearDown() override { BASS_StreamFree(dummy_); }

  void WriteTruncated(size_t Size) {
    test::WriteFile(plugins_.File("truncated.so"), test::ReadFile(kDpfEq).substr(0, Size));
  }

  test::TempDir cache_;
  test::EnvironmentOverride cacheHome_{"XDG_CACHE_HOME", cache_.Path()};
  test::TempDir plugins_;
  uint32_t dummy_ = 0;  // the stream the program's scan loads plug-ins on
};

TEST_F(VstScanTest, EveryFileGetsItsOutcomeAndOnlyNewOrChangedFilesAreProbed) {
  const std::map<std::string, std::string> first = Scan(plugins_.Path(), dummy_);

  const std::map<std::string, std::string> expected = {
      {"eq.so", "plugin DISTRHO|3 Band EQ"},
      {"Hall reverb \xC3\xA9t\xC3\xA9.so", "plugin Martin Eastwood, falkTX|MVerb"},
      {"lsp/compressor.so", "plugin LSP VST|Compressor Mono"},
      {"maths.so", "none"},
      {"truncated.so", "none"},
      {"crash.so", "fault: the plug-in crashed: Segmentation fault (signal 11)"},
      {"hang.so", "fault: the plug-in did not finish loading within 30 s"},
      {"killed.so", "fault: the plug-in crashed: Killed (signal 9)"},
      // Switched on by the probe, as a load does.
      {"mains-on.so", "fault: the plug-in crashed: Segmentation fault (signal 11)"},
  };
  EXPECT_EQ(first, expected);
  EXPECT_EQ(test::ProbeCount(cache_.Path()), 9u);

  // A helper killed from outside and a probe that ran out of time say nothing lasting about
  // their plug-ins: only those files are probed again.
  EXPECT_EQ(Scan(plugins_.Path(), dummy_), first);
  EXPECT_EQ(test::ProbeCount(cache_.Path()), 11u);

  fs::remove(plugins_.File("hang.so"));
  std::map<std::string, std::string> withoutHang = first;
  withoutHang.erase("hang.so");
  WriteTruncated(4096);
  EXPECT_EQ(Scan(plugins_.Path(), dummy_), withoutHang);
  EXPECT_EQ(test::ProbeCount(cache_.Path()), 13u);
}

// The library with its probe helper missing or broken: each file asked for fails with the same
// TVstHelperFailure, which names where the helper was looked for, and nothing is cached, so the
// file is probed once the helper is in place.
TEST_F(VstScanTest, AHelperThatCannotRunIsReportedAsSuchAndBlamesNoPlugin) {
  const std::string eq = plugins_.File("eq.so");
  const std::u16string path = test::WidePath(eq);
  struct THelperCase {
    const char* Name;
    std::string Content;  // of the vst-probe beside the library; none when empty
    const char* Reason;
  };
  const THelperCase cases[] = {
      {"missing", "", "No such file or directory"},
      {"broken", "#!/bin/sh\nexit 3\n", "it ended with exit code 3"},
      {"mute", "#!/bin/sh\necho hello >&3\n", "it gave an answer that cannot be read"},
  };
  for (const THelperCase& helperCase : cases) {
    SCOPED_TRACE(helperCase.Name);
    const test::TempDir program;
    const std::string library = program.File("libbass_vst.so");
    fs::copy_file(LINKDESK_BASS_VST_BUILT, library);
    const std::string helper = program.File("vst-probe");
    if (!helperCase.Content.empty()) {
      test::WriteFile(helper, helperCase.Content);
      fs::permissions(helper, fs::perms::owner_all);
    }
    const test::TVstLibrary vst = test::LoadVstLibrary(library);
    for (int attempt = 0; attempt < 2; ++attempt) {
      try {
        vst.ChannelSetDSP(dummy_, path.c_str(), kVstUnicodePath, 1);
        ADD_FAILURE() << "no failure";
      } catch (const TVstHelperFailure& failure) {
        EXPECT_NE(std::string(failure.what()).find(helper), std::string::npos) << failure.what();
        EXPECT_NE(std::string(failure.what()).find(helperCase.Reason), std::string::npos)
            << failure.what();
      }
    }
    EXPECT_EQ(test::ProbeCount(cache_.Path()), 0u);

    fs::remove(helper);
    fs::create_symlink(fs::path(LINKDESK_BASS_VST_BUILT).parent_path() / "vst-probe", helper);
    const uint32_t handle = vst.ChannelSetDSP(dummy_, path.c_str(), kVstUnicodePath, 1);
    EXPECT_NE(handle, 0u);
    EXPECT_TRUE(vst.ChannelRemoveDSP(dummy_, handle));
    fs::remove(test::ProbeCacheFile(cache_.Path()));
  }
}

// A plug-in named by a chain may lie outside the VST folders: only that file is probed, never
// the other libraries beside or below it.
TEST_F(VstScanTest, OnlyTheFileAskedForIsProbed) {
  const test::TempDir elsewhere;
  fs::create_symlink(kDpfEq, elsewhere.File("eq.so"));
  fs::copy_file(LINKDESK_VST_CRASHING_PLUGIN, elsewhere.File("crash.so"));
  fs::create_directory(elsewhere.File("sub"));
  fs::copy_file(LINKDESK_VST_KILLED_PLUGIN, elsewhere.File("sub/killed.so"));

  const std::u16string path = test::WidePath(elsewhere.File("eq.so"));
  const uint32_t vst = VstLibrary().ChannelSetDSP(dummy_, path.c_str(), kVstUnicodePath, 1);

  EXPECT_NE(vst, 0u);
  EXPECT_TRUE(VstLibrary().ChannelRemoveDSP(dummy_, vst));
  EXPECT_EQ(test::ProbeCount(cache_.Path()), 1u);
  const std::string cached = test::ReadFile(test::ProbeCacheFile(cache_.Path()));
  EXPECT_EQ(cached.find("crash.so"), std::string::npos) << cached;
  EXPECT_EQ(cached.find("killed.so"), std::string::npos) << cached;
}

}  // namespace
}  // namespace linkdesk
