#include "ProcessStart.h"

#include <cwctype>
#include <stdexcept>

#include "util/CommandLine.h"
#include "util/platform/windows/WideText.h"

namespace linkdesk::test {
namespace {

// The name part of an entry "NAME=value", upper-cased: Windows compares names without case.
std::wstring NameOf(const std::wstring& entry) {
  // A leading "=" belongs to the name (the drive entries "=C:=C:\...").
  std::wstring name = entry.substr(0, entry.find(L'=', 1));
  for (wchar_t& c : name) c = static_cast<wchar_t>(std::towupper(c));
  return name;
}

// The environment block: the added entries, then the inherited ones they don't replace.
std::wstring EnvironmentBlock(const std::vector<std::string>& env) {
  std::vector<std::wstring> added;
  for (const auto& entry : env) added.push_back(WideFromUtf8(entry));
  std::wstring block;
  for (const auto& entry : added) block.append(entry).push_back(L'\0');
  wchar_t* inherited = GetEnvironmentStringsW();
  for (const wchar_t* entry = inherited; *entry; entry += wcslen(entry) + 1) {
    const std::wstring name = NameOf(entry);
    bool replaced = false;
    for (const auto& mine : added) replaced = replaced || NameOf(mine) == name;
    if (!replaced) block.append(entry).push_back(L'\0');
  }
  FreeEnvironmentStringsW(inherited);
  block.push_back(L'\0');
  return block;
}

}  // namespace

HANDLE StartProcess(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                    STARTUPINFOW& startup, bool inheritHandles) {
  const std::wstring program = WideFromUtf8(argv.at(0));
  // CreateProcessW may write into the command line, so it gets a copy of its own.
  std::wstring line = WideFromUtf8(JoinCommandLine(argv));
  std::wstring environment = EnvironmentBlock(env);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), line.data(), nullptr, nullptr, inheritHandles,
                      CREATE_UNICODE_ENVIRONMENT, environment.data(), nullptr, &startup,
                      &process)) {
    throw std::runtime_error("cannot start " + argv[0] + ": " + WindowsErrorText(GetLastError()));
  }
  CloseHandle(process.hThread);
  return process.hProcess;
}

}  // namespace linkdesk::test
