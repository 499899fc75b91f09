/*
 * Checks the arguments in order before Qt starts. The first --version or --help ends the program
 * with its text and exit code 0. Qt's own options are skipped along with any value they take. The
 * first other argument ends the program with a refusal and exit code 2, and with nothing refused
 * the program starts.
 */
#include "app/CommandLine.h"

#include <string_view>

namespace linkdesk {
namespace {

struct TQtOption {
  std::string_view Name;  // ending in "=": the value is joined to the name
  bool TakesValue;
};

// The options Qt's application objects read (and remove) themselves, single-dash as Qt
// documents them; Qt takes the double-dash spelling too.
constexpr TQtOption kQtOptions[] = {
    {"platform", true},        {"platformpluginpath", true},
    {"platformtheme", true},   {"plugin", true},
    {"qwindowgeometry", true}, {"qwindowicon", true},
    {"qwindowtitle", true},    {"session", true},
    {"display", true},         {"geometry", true},
    {"style", true},           {"style=", false},
    {"stylesheet", true},      {"stylesheet=", false},
    {"qmljsdebugger=", false}, {"reverse", false},
    {"widgetcount", false},    {"nograb", false},
    {"dograb", false},         {"sync", false},
};

const TQtOption* FindQtOption(std::string_view arg) {
  // One dash of a double-dash spelling is dropped, so "--style" and "-style" both leave "style" to
  // compare.
  if (arg.starts_with("--")) arg.remove_prefix(1);
  if (!arg.starts_with('-')) return nullptr;
  arg.remove_prefix(1);
  for (const TQtOption& option : kQtOptions) {
    // A name ending in "=" matches as a prefix and needs no separate value: "-style=fusion"
    // matches "style=", while "-style fusion" matches "style" exactly and takes the next argument.
    if (option.Name.ends_with('=') ? arg.starts_with(option.Name) : arg == option.Name) {
      return &option;
    }
  }
  return nullptr;
}

constexpr std::string_view kHelp =
    "Usage: linkdesk [options]\n"
    "Shows the live playlist of a remote station automation server and records and inserts\n"
    "voice tracks. The connection is set in the program's Settings window.\n"
    "\n"
    "Options:\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the version and exit\n"
    "\n"
    "Qt's own options, such as -platform offscreen or -style fusion, are passed on to Qt.\n";

TCommandLineOutcome Refuse(const std::string& what) {
  return {true, 2, "linkdesk: " + what + "\nTry 'linkdesk --help' for more information.\n"};
}

}  // namespace

TCommandLineOutcome ReadCommandLine(const std::vector<std::string>& args) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--version") return {true, 0, "Linkdesk " LINKDESK_VERSION "\n"};
    if (arg == "--help" || arg == "-h") return {true, 0, std::string(kHelp)};
    if (const TQtOption* option = FindQtOption(arg)) {
      if (option->TakesValue) {
        // A value-taking option in last place has nothing to take, so it is refused rather than
        // skipped.
        if (i + 1 == args.size()) return Refuse("option '" + arg + "' needs a value");
        ++i;
      }
      continue;
    }
    // A lone "-", or any other dashed word that is not one of Qt's options, is an unknown option.
    if (arg.starts_with('-')) return Refuse("unknown option '" + arg + "'");
    return Refuse("unexpected argument '" + arg + "'");
  }
  return {};
}

}  // namespace linkdesk
