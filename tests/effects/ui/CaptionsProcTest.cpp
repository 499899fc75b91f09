/*
 * Checks CaptionsProc, which reads lang.ini in the current language folder and rewrites the
 * captions of a Qt window's components. Entries of the window's own section match a component
 * name, with '@' for the window title, and entries of [TranslationStrings] match a current
 * caption. The test class makes a temporary program folder whose configuration picks "De", points
 * ProgramFolder at it and restores it afterwards. MakeWindow builds components of many captioned
 * kinds and CaptionsOf snapshots every caption by name. Each case then lists only the captions it
 * expects to change. The shipped-language tests make the same calls against the repository's own
 * language files.
 */
#include "effects/ui/CaptionsProc.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "config/SharedConfig.h"
#include "config/SystemIni.h"
#include "effects/chain/DSPItem.h"
#include "effects/chain/ItemRunCheck.h"
#include "effects/plugins/LangText.h"
#include "effects/plugins/PluginSetup.h"
#include "effects/ui/DSPManagerFr.h"
#include "support/TempDir.h"

namespace linkdesk {
namespace {

using Captions = std::map<std::string, std::string>;

constexpr char kSection[] = "MicDSP.Captions";

// A program folder whose system configuration chooses the language folder "De".
class CaptionsProcTest : public ::testing::Test {
 protected:
  // ProgramFolder is a global, saved here and restored in the destructor so other tests see it
  // unchanged.
  CaptionsProcTest() : ini_(folder_.Path(), ""), savedProgramFolder_(ProgramFolder) {
    ProgramFolder = folder_.Path();
    ini_.SetLangDir("De");
    std::filesystem::create_directories(folder_.File("Lang/De"));
    InitPlugins(ini_, folder_.File("data/"), folder_.File("Plugins/"), 0, {});
  }
  ~CaptionsProcTest() override { ProgramFolder = savedProgramFolder_; }

  void WriteLangFile(const std::string& text) const {
    test::WriteFile(folder_.File("Lang/De/lang.ini"), text);
  }

  test::TempDir folder_;
  TSystemIni ini_;
  std::string savedProgramFolder_;
};

// Components added under this widget belong to the frame; the first two cases show they are
// translated only when frames is nonzero.
QWidget* AddFrame(QWidget* window) {
  auto* frame = new QWidget(window);
  frame->setObjectName("MicDSPManagerFrame");
  frame->setProperty("linkdeskFrame", true);
  return frame;
}

template <typename T>
T* Add(QObject* parent, const char* name, const char* caption) {
  T* component = new T(caption, qobject_cast<QWidget*>(parent));
  component->setObjectName(name);
  return component;
}

// A small window with one component of every kind that has a caption, some without one, and a
// frame whose components are not the window's.
std::unique_ptr<QDialog> MakeWindow() {
  auto window = std::make_unique<QDialog>();
  window->setWindowTitle("DSP");
  Add<QPushButton>(window.get(), "btCancel", "Cancel");
  Add<QLabel>(window.get(), "lbCancel", "cancel");
  Add<QCheckBox>(window.get(), "chCancel", "CANCEL");
  Add<QPushButton>(window.get(), "Button1", "OK");
  auto* group = Add<QGroupBox>(window.get(), "gbSave", "Save");
  Add<QLabel>(group, "lbQuote", "quote");
  Add<QLabel>(group, "lbLone", "lone");
  Add<QLabel>(group, "lbNoValue", "no value");
  // The line edit's text must stay unchanged even when the section names it.
  auto* edit = new QLineEdit("text", window.get());
  edit->setObjectName("edText");
  auto* menu = new QMenu("Cancel", window.get());
  menu->setObjectName("mnMenu");
  // Both the menu title and its action read "Cancel", so a general translation must reach both.
  menu->addAction("Cancel")->setObjectName("acCancel");
  auto* action = new QAction("action", window.get());
  action->setObjectName("acEmpty");
  Add<QPushButton>(AddFrame(window.get()), "frButton", "Cancel");
  return window;
}

// Every caption of the window by component name, and its title as "@".
Captions CaptionsOf(const QWidget& window) {
  // findChildren searches recursively, so frame components are included. Unnamed actions are
  // skipped so that only named ones are compared.
  Captions captions{{"@", window.windowTitle().toStdString()}};
  for (const auto* button : window.findChildren<QAbstractButton*>())
    captions[button->objectName().toStdString()] = button->text().toStdString();
  for (const auto* label : window.findChildren<QLabel*>())
    captions[label->objectName().toStdString()] = label->text().toStdString();
  for (const auto* group : window.findChildren<QGroupBox*>())
    captions[group->objectName().toStdString()] = group->title().toStdString();
  for (const auto* menu : window.findChildren<QMenu*>())
    captions[menu->objectName().toStdString()] = menu->title().toStdString();
  for (const auto* action : window.findChildren<QAction*>()) {
    if (!action->objectName().isEmpty())
      captions[action->objectName().toStdString()] = action->text().toStdString();
  }
  for (const auto* edit : window.findChildren<QLineEdit*>())
    captions[edit->objectName().toStdString()] = edit->text().toStdString();
  return captions;
}

Captions With(Captions captions, const Captions& changes) {
  for (const auto& [name, caption] : changes) captions[name] = caption;
  return captions;
}

struct TranslationCase {
  const char* label;
  const char* langFile;
  int frames;
  Captions changes;  // from the untranslated window
};

// General entries match captions in any letter case and also reach menus and actions. The window's
// section wins over them, and a single-quoted value there is unquoted, with '' for a quote. A lone
// quote stays, and a key without '=' gives "~StringLoadError", except '@', which then changes
// nothing. Section and key names ignore case, and a repeated section is ignored. The first entry
// counts, and an empty first general value leaves that caption alone. The '@' value keeps its
// quotes, and unknown names are ignored.
TEST_F(CaptionsProcTest, TranslatesTheWindowsOwnComponents) {
  const TranslationCase cases[] = {
      {"general translations match any letter case; the frame's components stay",
       "[TranslationStrings]\nCancel = Abbrechen\nOK=Okay\n",
       0,
       {{"btCancel", "Abbrechen"},
        {"lbCancel", "Abbrechen"},
        {"chCancel", "Abbrechen"},
        {"mnMenu", "Abbrechen"},
        {"acCancel", "Abbrechen"},
        {"Button1", "Okay"}}},
      {"with frames the frame's components are translated too",
       "[TranslationStrings]\nCancel=Abbrechen\n[MicDSP.Captions]\nfrButton=Zurück\n",
       1,
       {{"btCancel", "Abbrechen"},
        {"lbCancel", "Abbrechen"},
        {"chCancel", "Abbrechen"},
        {"mnMenu", "Abbrechen"},
        {"acCancel", "Abbrechen"},
        {"frButton", "Zurück"}}},
      {"the window's section wins; quoted values keep blanks and quotes; no value is an error",
       "[TranslationStrings]\nOK=Okay\nSave=Sichern\n"
       "[MicDSP.Captions]\n@=Effekte\nButton1=Fertig\ngbSave='Save '\nlbQuote='It''s'\n"
       "lbLone='\nacEmpty=\nlbNoValue\nedText=Text\nfrButton=Zurück\nnoSuchName=x\n"
       "mnMenu='Menü'\n",
       0,
       {{"@", "Effekte"},
        {"Button1", "Fertig"},
        {"gbSave", "Save "},
        {"lbQuote", "It's"},
        {"lbLone", "'"},
        {"acEmpty", ""},
        {"lbNoValue", "~StringLoadError"},
        {"mnMenu", "Menü"}}},
      {"names and sections ignore case; '@' without a value and a repeated section change nothing",
       "[micdsp.CAPTIONS]\n@\nBUTTON1=Fertig\n[Other]\nlbQuote=Other\n"
       "[MICDSP.Captions]\nlbLone=repeated\n",
       0,
       {{"Button1", "Fertig"}}},
      {"the first of two entries counts; an empty first value removes the translation",
       "[TranslationStrings]\nCancel=\ncancel=Abbrechen\nOK=Okay\nok=Gut\n"
       "[MicDSP.Captions]\n@='Mikrofon'\nlbQuote=Erste\nLBQUOTE=Zweite\n",
       0,
       {{"@", "'Mikrofon'"}, {"Button1", "Okay"}, {"lbQuote", "Erste"}}},
      {"values of the general section are not unquoted",
       "[TranslationStrings]\nOK='Gut'\n",
       0,
       {{"Button1", "'Gut'"}}},
      {"a file without the sections", "; only a comment\nCancel=Abbrechen\n", 0, {}},
  };
  // Each case rewrites the file and builds a fresh window, so earlier cases leave no trace.
  for (const TranslationCase& c : cases) {
    WriteLangFile(c.langFile);
    const auto window = MakeWindow();
    const Captions before = CaptionsOf(*window);
    CaptionsProc(window.get(), kSection, c.frames);
    EXPECT_EQ(CaptionsOf(*window), With(before, c.changes)) << c.label;
  }
}

TEST_F(CaptionsProcTest, WithoutALanguageFileNothingChanges) {
  const auto window = MakeWindow();
  const Captions before = CaptionsOf(*window);
  CaptionsProc(window.get(), kSection, 0);
  EXPECT_EQ(CaptionsOf(*window), before);
}

// The second call sees the rewritten file, so nothing from the first read is kept.
TEST_F(CaptionsProcTest, TheFileIsReadOnEveryCall) {
  const auto window = MakeWindow();
  WriteLangFile("[MicDSP.Captions]\nButton1=Fertig\n");
  CaptionsProc(window.get(), kSection, 0);
  WriteLangFile("[MicDSP.Captions]\nButton1=Schließen\n");
  CaptionsProc(window.get(), kSection, 0);
  EXPECT_EQ(CaptionsOf(*window).at("Button1"), "Schließen");
}

// Given a child widget, '@' changes neither the widget's title nor its window's, while component
// entries still apply.
TEST_F(CaptionsProcTest, OnlyATopLevelWindowTakesTheWindowCaption) {
  WriteLangFile("[MicDSP.Captions]\n@=Effekte\nButton1=Fertig\n");
  QDialog window;
  window.setWindowTitle("DSP");
  QWidget page(&window);
  page.setWindowTitle("page");
  Add<QPushButton>(&page, "Button1", "OK");
  CaptionsProc(&page, kSection, 0);
  EXPECT_EQ(page.windowTitle(), "page");
  EXPECT_EQ(window.windowTitle(), "DSP");
  EXPECT_EQ(page.findChild<QPushButton*>("Button1")->text(), "Fertig");
}

// The shipped language files, for windows with the component names and captions of the three
// translated windows.
struct ShippedComponent {
  const char* name;
  const char* english;
  const char* german;
};

struct ShippedWindow {
  const char* section;
  const char* englishTitle;
  const char* germanTitle;
  std::vector<ShippedComponent> components;
};

class ShippedLanguageTest : public ::testing::Test {
 protected:
  // The repository folder serves as the program folder, so its shipped language files are the ones
  // read.
  ShippedLanguageTest() : ini_(LINKDESK_REPOSITORY_DIR, ""), savedProgramFolder_(ProgramFolder) {
    ProgramFolder = LINKDESK_REPOSITORY_DIR;
    InitPlugins(ini_, "", "", 0, {});
  }
  ~ShippedLanguageTest() override { ProgramFolder = savedProgramFolder_; }

  TSystemIni ini_;
  std::string savedProgramFolder_;
};

// For each language and each translated window, the title and every component must come out as
// listed, so English changes nothing.
TEST_F(ShippedLanguageTest, GermanTranslatesEveryCaptionAndEnglishKeepsThem) {
  const ShippedWindow windows[] = {
      {"MicDSP.Captions", "DSP", "Mikrofon-Effekte", {{"Button1", "OK", "OK"}}},
      {"DSPAdd.Captions",
       "DSP",
       "Effekt hinzufügen",
       {{"Label45", "Winamp DSP plug-ins", "Winamp-DSP-Plug-ins"},
        {"chVstplugins", "VST plug-ins", "VST-Plug-ins"},
        {"Button3", "Plugin folders...", "Plug-in-Ordner..."},
        {"Button4", "Refresh list", "Liste aktualisieren"},
        {"Button1", "OK", "OK"},
        {"Button2", "Cancel", "Abbrechen"}}},
      {"PluginFolders.Captions",
       "Plugin Location",
       "Plug-in-Ordner",
       {{"Label1", "Winamp DSP plugins", "Winamp-DSP-Plug-ins"},
        {"Label3", "VST plugins", "VST-Plug-ins"},
        {"Label27", "open folder", "Ordner öffnen"},
        {"Label2", "open folder", "Ordner öffnen"},
        {"Button1", "...", "..."},
        {"Button2", "...", "..."},
        {"Button3", "OK", "OK"},
        {"Button4", "Cancel", "Abbrechen"}}},
  };
  // The same ini switches language between passes, and each CaptionsProc call reads the file anew.
  for (const char* language : {"En", "De"}) {
    ini_.SetLangDir(language);
    const bool german = std::string(language) == "De";
    for (const ShippedWindow& shipped : windows) {
      QDialog window;
      window.setWindowTitle(shipped.englishTitle);
      for (const ShippedComponent& component : shipped.components) {
        Add<QPushButton>(&window, component.name, component.english);
      }
      CaptionsProc(&window, shipped.section, 0);
      EXPECT_EQ(window.windowTitle().toStdString(),
                german ? shipped.germanTitle : shipped.englishTitle)
          << language << " " << shipped.section;
      for (const ShippedComponent& component : shipped.components) {
        EXPECT_EQ(window.findChild<QPushButton*>(component.name)->text().toStdString(),
                  german ? component.german : component.english)
            << language << " " << shipped.section << " " << component.name;
      }
    }
  }
}

// Under English, the Label45 hint must equal kWinampDspCannotRun, the same constant the rows use.
TEST_F(ShippedLanguageTest, GermanTranslatesToolTipsBoxesAndTheBuiltInNames) {
  const struct {
    const char* section;
    const char* key;
    const char* english;
    const char* german;
  } texts[] = {
      {kMicDSPSection, "btDSPConfig.Hint", "Configure", "Einstellen"},
      {kMicDSPSection, "btDSPDown.Hint", "Move down", "Nach unten"},
      {kMicDSPSection, "PluginsOff.Caption", "Plugins", "Plug-ins"},
      {kDSPAddSection, "TurnOffVst.Text", "All VST plugins will be stopped. Are you sure?",
       "Alle VST-Plug-ins werden angehalten. Sind Sie sicher?"},
      {kDSPAddSection, "Label45.Hint", kWinampDspCannotRun,
       "Winamp-DSP-Plug-ins sind Windows-Bibliotheken und laufen auf diesem System nicht."},
      {kPluginFoldersSection, "CreateFolder.Text", "Directory does not exist, create?",
       "Der Ordner existiert nicht. Anlegen?"},
  };
  // A built-in item with its default name is shown translated, while a renamed one is shown as
  // typed.
  TDSPItemC compressor;
  compressor.T = dspIntegrated;
  compressor.DispName = "Compressor";
  TDSPItemC renamed;
  renamed.T = dspIntegrated;
  renamed.DispName = "My compressor";
  for (const char* language : {"En", "De"}) {
    ini_.SetLangDir(language);
    const bool german = std::string(language) == "De";
    for (const auto& text : texts) {
      // A missing key falls back to the English text the code carries.
      EXPECT_EQ(LangText(text.section, text.key, "fallback"), german ? text.german : text.english)
          << language << " " << text.key;
    }
    const TEffectNames names;
    EXPECT_EQ(names.Shown(compressor), german ? "Kompressor" : "Compressor") << language;
    EXPECT_EQ(names.Shown(renamed), "My compressor") << language;
    // A frame built after the switch gets the translated tooltip on btDSPAdd, and its accessible
    // name matches the tooltip.
    TDSPManagerFr frame;
    const auto* add = frame.findChild<QToolButton*>("btDSPAdd");
    EXPECT_EQ(add->toolTip().toStdString(), german ? "Hinzufügen" : "Add") << language;
    EXPECT_EQ(add->accessibleName(), add->toolTip()) << language;
  }
}

}  // namespace
}  // namespace linkdesk
