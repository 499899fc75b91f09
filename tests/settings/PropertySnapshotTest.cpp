/*
 * Checks how TPropertySnapshot merges our in-memory settings object with a settings file that
 * another program may have rewritten. The calls follow a fixed order: Take records the object
 * together with the parsed text it was read from, Changed lists the property paths edited since
 * then, and Rebase applies newer disk text except for the paths it is given. FillAll moves every
 * property off the value the writer omits. Parsed builds the disk side by writing an object and
 * parsing that text back.
 */
#include "settings/PropertySnapshot.h"

#include <gtest/gtest.h>

#include <functional>

#include "AllKindsComponent.h"
#include "settings/SettingsTextParser.h"
#include "settings/SettingsTextReader.h"
#include "settings/SettingsTextWriter.h"

namespace linkdesk {
namespace {

using test::TAllKinds;
using test::TMode;

// Every property away from the value that a writer leaves out.
void FillAll(TAllKinds& object) {
  object.Count = 3;
  object.Limit = 20;
  object.Mask = 5;
  object.Enabled = true;
  object.Visible = false;
  object.Mode = TMode::mdAuto;
  object.Options = 3;
  object.Color = 0x00FF00;
  object.Charset = 0;
  object.Title = "title";
  object.Level = 1.5;
  object.Ratio = 0.5f;
  object.Stamp = 2;
  object.Notes = {"a", "b"};
  object.Font.Name = "Sans";
  object.Font.Color = 0;
  object.Font.Lines = {"x"};
  object.Items.Add().Width = 4;
}

// Writes the object and parses the result, giving the TextObject that a file saved from this
// object would hold.
TextObject Parsed(TAllKinds& object) { return ParseSettingsText(WriteComponentText(object)); }

// One scenario for the other program: a label for failure messages and the edit applied to its
// copy before it saves.
struct OtherWriterCase {
  const char* label;
  std::function<void(TAllKinds&)> change;
};

// Another program saves the file between our read and our save; whatever it changed, even to a
// value its writer leaves out, is what our merged save keeps.
TEST(PropertySnapshot, RebaseTakesOverWhatAnotherWriterChanged) {
  // All but the last two cases move a property to a value the writer drops, so that property
  // vanishes from the disk text. Rebase must treat the absence as a change, because the snapshot
  // saw the property in the file at Take. The last two cases change values that stay in the text.
  const OtherWriterCase cases[] = {
      {"string emptied", [](TAllKinds& o) { o.Title.clear(); }},
      {"double zeroed", [](TAllKinds& o) { o.Level = 0; }},
      {"single zeroed", [](TAllKinds& o) { o.Ratio = 0; }},
      {"date-time zeroed", [](TAllKinds& o) { o.Stamp = 0; }},
      {"string list emptied", [](TAllKinds& o) { o.Notes.clear(); }},
      {"integer back at its stream default", [](TAllKinds& o) { o.Limit = 10; }},
      {"boolean back at its stream default", [](TAllKinds& o) { o.Visible = true; }},
      {"enumeration back at its stream default", [](TAllKinds& o) { o.Mode = TMode::mdOff; }},
      {"set back at its stream default", [](TAllKinds& o) { o.Options = 0; }},
      {"charset back at its stream default", [](TAllKinds& o) { o.Charset = 1; }},
      {"nested string emptied", [](TAllKinds& o) { o.Font.Name.clear(); }},
      {"nested list emptied", [](TAllKinds& o) { o.Font.Lines.clear(); }},
      {"collection emptied", [](TAllKinds& o) { o.Items.Clear(); }},
      {"integer changed", [](TAllKinds& o) { o.Count = 7; }},
      {"collection changed", [](TAllKinds& o) { o.Items.Add().Caption = "more"; }},
  };
  for (const OtherWriterCase& c : cases) {
    TAllKinds ours;
    FillAll(ours);
    ours.Secret = "kept";
    TPropertySnapshot snapshot;
    // Take receives the parsed text of ours, so the snapshot knows which properties the file held
    // when we read it.
    snapshot.Take(ours, Parsed(ours));

    TAllKinds theirs;
    FillAll(theirs);
    c.change(theirs);
    const TextObject disk = Parsed(theirs);

    // Nothing was edited locally after Take, so Changed is empty and the empty set passed to
    // Rebase protects nothing.
    EXPECT_TRUE(snapshot.Changed(ours).empty()) << c.label;
    snapshot.Rebase(ours, disk, {});
    // Comparing the full written text checks every written property at once, including the ones
    // the writer dropped.
    EXPECT_EQ(WriteComponentText(ours), WriteComponentText(theirs)) << c.label;
    // Secret is never written, so no disk text can name it, and Rebase must leave it as it is.
    EXPECT_EQ(ours.Secret, "kept") << c.label;
  }
}

TEST(PropertySnapshot, ChangedPropertiesSurviveTheRebase) {
  TAllKinds ours;
  FillAll(ours);
  TPropertySnapshot snapshot;
  snapshot.Take(ours, Parsed(ours));
  ours.Title.clear();
  ours.Notes.push_back("c");
  ours.Count = 9;

  TAllKinds theirs;
  FillAll(theirs);
  theirs.Title = "their title";
  theirs.Enabled = false;
  // Paths are lower-case and dotted, so the string list shows up as "notes.strings", matching the
  // file's Notes.Strings line.
  const std::set<std::string> changed = snapshot.Changed(ours);
  EXPECT_EQ(changed, (std::set<std::string>{"title", "notes.strings", "count"}));
  // Title changed on both sides, and ours stays empty because "title" is in the set. Enabled
  // changed only on disk, so the disk's False is taken over.
  snapshot.Rebase(ours, Parsed(theirs), changed);

  EXPECT_EQ(ours.Title, "");
  EXPECT_EQ(ours.Notes, (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(ours.Count, 9);
  EXPECT_FALSE(ours.Enabled);
}

TEST(PropertySnapshot, APropertyTheFileNeverHeldKeepsItsValue) {
  // Read from a file that didn't mention Title: the constructor's value is no other program's.
  TAllKinds ours;
  ours.Title = "from the constructor";
  TPropertySnapshot snapshot;
  // Title is absent from the text at Take, so its absence from the later disk text is not a change
  // made by the other program.
  snapshot.Take(ours, ParseSettingsText("object TAllKinds\r\n  Count = 1\r\nend\r\n"));
  snapshot.Rebase(ours, ParseSettingsText("object TAllKinds\r\n  Count = 2\r\nend\r\n"), {});
  EXPECT_EQ(ours.Title, "from the constructor");
  // Count appears in both texts, so the disk's newer value 2 is taken.
  EXPECT_EQ(ours.Count, 2);
}

}  // namespace
}  // namespace linkdesk
