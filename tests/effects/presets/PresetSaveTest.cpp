/*
 * Checks SaveEqPreset and SaveCompressorPreset. Each asks for a name through a TPresetNameQuery,
 * writes the item's parameters as a preset file, stores the name in the item's PresetName and
 * rebuilds the manager's menus; on failure it shows an error box and keeps the old name.
 * PresetWindow bundles an item, a manager and its menus for one kind, and answers the query with a
 * fixed reply. The tests compare written files byte for byte and check name cleaning and keeping
 * other sections. They also cover failure on a path through a regular file and on a write cut
 * short by a file-size limit.
 */
#include "effects/presets/PresetSave.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "effects/presets/PresetFiles.h"
#include "effects/presets/PresetTestMenu.h"
#include "support/MessageBoxRecorder.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

using test::PresetTestMenu;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

enum class Kind { Eq, Compressor };

// A chain item, the window's preset manager and menus for one kind, over a data folder.
class PresetWindow {
 public:
  // load_ and delete_ are declared before presets_, so they exist when the manager is built from
  // them.
  PresetWindow(Kind kind, const std::string& dataFolder)
      : kind_(kind),
        presets_(kind == Kind::Eq ? GetEqPresetFolder(dataFolder)
                                  : GetCompressorPresetFolder(dataFolder),
                 load_, delete_, nullptr, kind == Kind::Eq ? "eqp" : "cmp") {
    item.T = dspIntegrated;
    item.IntDSPKind = kind == Kind::Eq ? dspEqualizer : dspCompressor;
  }

  // The "Save..." command with the user typing name, or cancelling when there is none.
  void Save(std::optional<std::string> name) {
    // Each question is recorded as caption, prompt and suggested value joined by '|', so a test
    // can check that the current PresetName is offered.
    const TPresetNameQuery ask = [this, name](const std::string& caption, const std::string& prompt,
                                              const std::string& value) {
      asked.push_back(caption + "|" + prompt + "|" + value);
      return name;
    };
    if (kind_ == Kind::Eq) {
      SaveEqPreset(item, presets_, ask);
    } else {
      SaveCompressorPreset(item, presets_, ask);
    }
  }

  std::string File(const std::string& name) const {
    return presets_.PresetFolder() + name + (kind_ == Kind::Eq ? ".eqp" : ".cmp");
  }
  std::vector<std::string> LoadCaptions() const { return load_.Captions(); }

  TDSPItemC item;
  std::vector<std::string> asked;

 private:
  Kind kind_;
  PresetTestMenu load_;
  PresetTestMenu delete_;
  TPresetManager presets_;
};

// The file text as saved, with CRLF line ends.
std::string PresetText(Kind kind, const std::string& hex) {
  return std::string(kind == Kind::Eq ? "[Equalizer]" : "[Compressor]") + "\r\nSettings=" + hex +
         "\r\n";
}

struct SaveCase {
  std::string label;
  Kind kind;
  std::vector<std::string> params;
  std::string hex;  // the Settings value written
};

class PresetSaving : public testing::TestWithParam<SaveCase> {};

// The old name is offered. Afterwards the item carries the new name, the load menu lists it and no
// box is shown.
TEST_P(PresetSaving, WritesTheFileByteForByte) {
  TempDir dir;
  test::MessageBoxRecorder boxes;
  PresetWindow window(GetParam().kind, dir.Path());
  window.item.Params = GetParam().params;
  window.item.PresetName = "Old";
  window.Save("Warm");

  EXPECT_EQ(window.asked, std::vector<std::string>{"Save|Preset name|Old"});
  EXPECT_EQ(ReadFile(window.File("Warm")), PresetText(GetParam().kind, GetParam().hex));
  EXPECT_EQ(window.item.PresetName, "Warm");
  EXPECT_EQ(window.LoadCaptions(), std::vector<std::string>{"Warm"});
  EXPECT_TRUE(boxes.Boxes().empty());
}

std::string Zeros(size_t count) { return std::string(count, '0'); }

// An equalizer file always holds twelve gains (96 digits) and a compressor file five doubles (80
// digits), zero-filled. In the equalizer rows "2.5", "x", "" and "99999999999" give 0, while " 7
// ", "+4" and the int32 minimum are kept. In the compressor rows only "+1.5" survives, as the
// fourth value.
INSTANTIATE_TEST_SUITE_P(
    Table, PresetSaving,
    testing::Values(
        SaveCase{"EqExample", Kind::Eq, {"3", "-2"}, "03000000FEFFFFFF" + Zeros(80)},
        SaveCase{
            "CompressorResetValues",
            Kind::Compressor,
            {"4", "-16", "5", "10", "200"},
            "000000000000104000000000000030C0000000000000144000000000000024400000000000006940"},
        SaveCase{"EqTenLinesLastTwoZero",
                 Kind::Eq,
                 {"1", "1", "1", "1", "1", "1", "1", "1", "1", "1"},
                 [] {
                   std::string hex;
                   for (int i = 0; i < 10; ++i) hex += "01000000";
                   return hex + Zeros(16);
                 }()},
        SaveCase{"EqLinesThatAreNoWholeNumber",
                 Kind::Eq,
                 {"2.5", "x", "", " 7 ", "+4", "99999999999", "-2147483648"},
                 Zeros(24) + "07000000" + "04000000" + Zeros(8) + "00000080" + Zeros(40)},
        SaveCase{"CompressorLinesThatAreNoNumber",
                 Kind::Compressor,
                 {"2,5", "nan", "1e999", "+1.5"},
                 Zeros(48) + "000000000000F83F" + Zeros(16)},
        SaveCase{"NoParams", Kind::Compressor, {}, Zeros(80)}),
    [](const testing::TestParamInfo<SaveCase>& info) { return info.param.label; });

// Ten saved gains load back as twelve, with the last two zero.
TEST(PresetSave, ThePresetRoundTripsIntoATwelveBandLayout) {
  TempDir dir;
  PresetWindow window(Kind::Eq, dir.Path());
  window.item.Params = {"10", "-10", "0", "1", "2", "3", "4", "5", "6", "-20"};
  window.Save("Ten");
  EXPECT_EQ(LoadEqPreset(dir.Path(), "Ten"),
            (TEqPresetGains{10, -10, 0, 1, 2, 3, 4, 5, 6, -20, 0, 0}));
}

TEST(PresetSave, TheNameLosesTheCharactersAFileNameMayNotHold) {
  for (const auto& [typed, saved] : std::vector<std::pair<std::string, std::string>>{
           {"a/b:c?", "abc"}, {"\"x*<y>|\\z\"", "xyz"}, {"R&B", "R&B"}}) {
    TempDir dir;
    PresetWindow window(Kind::Eq, dir.Path());
    window.Save(typed);
    EXPECT_TRUE(std::filesystem::is_regular_file(window.File(saved))) << typed;
    EXPECT_EQ(window.item.PresetName, saved);
  }
}

// Only the Settings value changes; other sections, other keys and the CRLF line ends stay as they
// were.
TEST(PresetSave, SavingOverAPresetKeepsItsOtherSectionsAndKeys) {
  TempDir dir;
  PresetWindow window(Kind::Eq, dir.Path());
  std::filesystem::create_directories(GetEqPresetFolder(dir.Path()));
  WriteFile(window.File("Warm"), "[Info]\r\nBy=me\r\n[Equalizer]\r\nSettings=01\r\nExtra=1\r\n");
  window.item.Params = {"3"};
  window.Save("Warm");
  EXPECT_EQ(ReadFile(window.File("Warm")),
            "[Info]\r\nBy=me\r\n[Equalizer]\r\nSettings=03" + Zeros(94) + "\r\nExtra=1\r\n");
}

// Cancelling creates no folder and leaves the menus unbuilt. Six compressor lines create the
// folder but no file, keep the old name and leave the menus unbuilt.
TEST(PresetSave, CancelAndTooManyLinesWriteNothing) {
  TempDir dir;
  PresetWindow window(Kind::Compressor, dir.Path());
  window.item.PresetName = "Old";
  window.Save(std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(GetCompressorPresetFolder(dir.Path())));
  EXPECT_TRUE(window.LoadCaptions().empty()) << "the menus are not rebuilt";

  window.item.Params = {"1", "2", "3", "4", "5", "6"};
  window.Save("Warm");
  EXPECT_TRUE(std::filesystem::is_directory(GetCompressorPresetFolder(dir.Path())));
  EXPECT_FALSE(std::filesystem::exists(window.File("Warm")));
  EXPECT_EQ(window.item.PresetName, "Old");
  EXPECT_TRUE(window.LoadCaptions().empty());
}

struct FailureCase {
  std::string label;
  Kind kind;
  std::string prefix;
};

class PresetSaveFailure : public testing::TestWithParam<FailureCase> {};

// With the data folder below a regular file, one error box shows a prefix that depends on the
// kind, the path and the system's reason. The name stays, the menus are rebuilt empty and the
// regular file is not touched.
TEST_P(PresetSaveFailure, BelowARegularFileShowsTheErrorAndKeepsTheName) {
  TempDir dir;
  WriteFile(dir.File("plain"), "x");
  test::MessageBoxRecorder boxes;
  PresetWindow window(GetParam().kind, dir.File("plain/"));
  window.item.PresetName = "Old";
  window.Save("Warm");

  ASSERT_EQ(boxes.Boxes().size(), 1u);
  EXPECT_EQ(boxes.Boxes()[0].text, GetParam().prefix + "Cannot create file \"" +
                                       window.File("Warm") + "\". Not a directory");
  EXPECT_EQ(boxes.Boxes()[0].caption, "Error");
  EXPECT_EQ(boxes.Boxes()[0].flags, MB_ICONERROR);
  EXPECT_EQ(window.item.PresetName, "Old");
  EXPECT_EQ(window.LoadCaptions(), std::vector<std::string>{"(no presets) (disabled)"});
  EXPECT_EQ(ReadFile(dir.File("plain")), "x");
}

INSTANTIATE_TEST_SUITE_P(
    Table, PresetSaveFailure,
    testing::Values(FailureCase{"Eq", Kind::Eq, "An error occurred: "},
                    FailureCase{"Compressor", Kind::Compressor, "Unable to save preset: "}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.label; });

// The file-size limit applies only to a forked child, which reports through its exit code because
// expectations inside it would not reach the parent.
TEST(PresetSave, AWriteThatFailsPartWayLeavesThePresetOfThatName) {
  TempDir dir;
  std::filesystem::create_directories(GetEqPresetFolder(dir.Path()));
  const std::string previous = PresetText(Kind::Eq, "05" + Zeros(94));
  WriteFile(GetEqPresetFolder(dir.Path()) + "Warm.eqp", previous);

  // A child limited to 16 bytes per file: writing the new preset fails with EFBIG.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    // Sixteen bytes is less than "[Equalizer]\r\nSettings=" alone, so the new file can never be
    // completed.
    const rlimit limit{16, 16};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    test::MessageBoxRecorder boxes;
    PresetWindow window(Kind::Eq, dir.Path());
    window.item.Params = {"1"};
    window.item.PresetName = "Old";
    window.Save("Warm");
    const auto shown = boxes.Boxes();
    const bool told = shown.size() == 1 &&
                      shown[0].text.starts_with("An error occurred: Cannot write file") &&
                      shown[0].text.ends_with("File too large");
    ::_exit(!told ? 1 : window.item.PresetName != "Old" ? 2 : 0);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "1: no clear message, 2: PresetName changed";
  // The earlier preset must survive whole, and the folder must hold no file besides it.
  EXPECT_EQ(ReadFile(GetEqPresetFolder(dir.Path()) + "Warm.eqp"), previous);
  EXPECT_EQ(TPresetManager::GetPresetList(GetEqPresetFolder(dir.Path()), "eqp").size(), 1u);
  size_t entries = 0;
  for ([[maybe_unused]] const auto& entry :
       std::filesystem::directory_iterator(GetEqPresetFolder(dir.Path()))) {
    ++entries;
  }
  EXPECT_EQ(entries, 1u) << "no temporary file is left behind";
}

}  // namespace
}  // namespace linkdesk
