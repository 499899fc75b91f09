// Stands in for the recorder, takebooth.exe: writes the arguments it got, each followed by "|",
// to "<itself>.args" and prints the path that "<itself>.take" holds, if there is one, as the
// recorder prints the take it kept.
#include <windows.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

int wmain(int argc, wchar_t** argv) {
  wchar_t self[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  if (length == 0 || length == MAX_PATH) return 2;
  const std::filesystem::path path(self);
  std::ofstream arguments(std::filesystem::path(path.wstring() + L".args"), std::ios::binary);
  for (int i = 1; i < argc; ++i) {
    char text[1024];
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, argv[i], -1, text, sizeof text, nullptr, nullptr);
    if (bytes == 0) return 2;
    arguments << text << '|';
  }
  std::ifstream take(std::filesystem::path(path.wstring() + L".take"), std::ios::binary);
  if (take) {
    std::ostringstream printed;
    printed << take.rdbuf();
    std::printf("%s\n", printed.str().c_str());
  }
  return 0;
}
