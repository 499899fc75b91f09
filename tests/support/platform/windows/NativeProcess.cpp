/*
 * Runs native Linux programs from tests under Wine by starting /bin/sh through Wine with a fixed
 * script, handing it three file paths and the program's arguments as positional parameters. The
 * script backgrounds the program, then writes its process id and later its exit status into those
 * files. Everything else is learned by polling the files every 10 ms: the constructor waits for
 * the pid line, Wait for the status line, and Output and FirstLine read the output file. Stop
 * sends SIGTERM through a second shell call unless a status is already known.
 */
#include "NativeProcess.h"

#include <windows.h>

#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <thread>

#include "ProcessStart.h"
#include "util/Utf8Path.h"
#include "util/platform/windows/WideText.h"

namespace linkdesk::test {
namespace {

// $1 output file, $2 process id file, $3 exit status file, then the program and its arguments.
constexpr const char* kRunScript =
    "out=$1 pid=$2 status=$3\n"
    "shift 3\n"
    "\"$@\" >\"$out\" 2>&1 &\n"
    "echo $! >\"$pid\"\n"
    "wait $!\n"
    "echo $? >\"$status\"\n";

// $1 the process id.
constexpr const char* kStopScript = "kill -TERM \"$1\"\n";

// The poll interval shared by every wait on the shell's files.
constexpr auto kPoll = std::chrono::milliseconds(10);

// Starts /bin/sh with script and its positional parameters. Wine's handle of it is useless.
void RunShell(const char* script, const std::vector<std::string>& parameters,
              const std::vector<std::string>& env = {}) {
  // The word "sh" becomes $0 of the script, so parameters[0] is its $1.
  std::vector<std::string> argv = {"Z:\\bin\\sh", "-c", script, "sh"};
  argv.insert(argv.end(), parameters.begin(), parameters.end());
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  // The handle is closed at once, since it does not follow the program; no handles are inherited.
  CloseHandle(StartProcess(argv, env, startup, false));
}

// What the file holds so far; empty while the shell hasn't created it.
std::string FileText(const std::string& path) {
  std::ifstream file(Utf8Path(path), std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

// The line the shell writes into a file in one go: empty until it is complete.
std::string CompleteLine(const std::string& path) {
  const std::string text = FileText(path);
  // The trailing newline marks a finished write: "123" yields empty, "123\n" yields "123".
  return text.ends_with('\n') ? text.substr(0, text.size() - 1) : std::string();
}

template <typename Done>
bool PollUntil(std::chrono::milliseconds limit, Done done) {
  const auto deadline = std::chrono::steady_clock::now() + limit;
  while (!done()) {
    // done is checked at least once even with a zero limit; false only when the deadline passed
    // with done still false.
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(kPoll);
  }
  return true;
}

}  // namespace

std::string UnixPath(const std::string& windowsPath) {
  using Convert = char*(CDECL*)(const wchar_t*);
  // Looked up once and kept in a static; on real Windows kernel32 has no such export, so it stays
  // null.
  static const auto convert = reinterpret_cast<Convert>(reinterpret_cast<void*>(
      GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name")));
  if (convert == nullptr) throw std::runtime_error("native Linux programs need Wine");
  char* unix = convert(WideFromUtf8(windowsPath).c_str());
  if (unix == nullptr) throw std::runtime_error("no Unix path for " + windowsPath);
  std::string path = unix;
  // The converted string comes from the process heap and is freed there once copied.
  HeapFree(GetProcessHeap(), 0, unix);
  return path;
}

NativeProcess::NativeProcess(const std::vector<std::string>& argv,
                             const std::vector<std::string>& env) {
  // The three files live in the object's own TempDir and go to the shell as Unix paths.
  std::vector<std::string> parameters = {UnixPath(files_.File("output")),
                                         UnixPath(files_.File("pid")),
                                         UnixPath(files_.File("status"))};
  parameters.insert(parameters.end(), argv.begin(), argv.end());
  RunShell(kRunScript, parameters, env);
  // pid_ is assigned inside the predicate, so on success it already holds the process id.
  if (!PollUntil(std::chrono::seconds(20),
                 [&] { return !(pid_ = CompleteLine(files_.File("pid"))).empty(); })) {
    throw std::runtime_error("the shell did not start " + argv.at(0));
  }
}

NativeProcess::~NativeProcess() {
  try {
    Stop();
  } catch (const std::exception&) {
    // A test must not fail in its clean-up; the program was told to end.
  }
}

std::optional<int> NativeProcess::Ended() const {
  const std::string status = CompleteLine(files_.File("status"));
  if (status.empty()) return std::nullopt;
  // For example "143" when SIGTERM ended the program.
  return std::stoi(status);
}

std::string NativeProcess::FirstLine(std::chrono::milliseconds limit) {
  std::string output;
  // Stops early on the first newline or on the program's end, so a silent program that ended does
  // not use up the limit.
  PollUntil(limit, [&] {
    output = Output();
    return output.find('\n') != std::string::npos || Ended();
  });
  // Read again so output written after the last poll, or before a timeout, is included.
  output = Output();
  const size_t end = output.find('\n');
  return end == std::string::npos ? std::string() : output.substr(0, end);
}

std::string NativeProcess::Output() const { return FileText(files_.File("output")); }

int NativeProcess::Stop() {
  // Skipped once a status is known, so no signal goes to a process id that has already ended.
  if (!status_ && !Ended()) RunShell(kStopScript, {pid_});
  return Wait();
}

int NativeProcess::Wait() {
  // status_ keeps the first status seen, so later Wait or Stop calls return it without polling.
  if (!status_ && !PollUntil(std::chrono::minutes(1), [&] { return (status_ = Ended()).has_value(); }))
    throw std::runtime_error("a native program did not end: " + Output());
  return *status_;
}

}  // namespace linkdesk::test
