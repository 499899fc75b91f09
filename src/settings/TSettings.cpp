#include "settings/TSettings.h"

#include <sys/stat.h>

#include <cerrno>

#include "settings/ComponentFile.h"
#include "util/MessageBox.h"

namespace linkdesk {
namespace {

constexpr const char* kFileName = "settings.ini";

void ShowError(const std::string& prefix, const std::string& message) {
  MyMessageBox(prefix + message + ".", "Error", MB_ICONERROR);
}

}  // namespace

void TMyColumn::DescribeProperties(PropertyVisitor& visitor) {
  visitor.Integer("Width", Width);
  visitor.Integer("Pos", Pos);
  visitor.Boolean("Visible", Visible);
}

void TSettings::DescribeProperties(PropertyVisitor& visitor) {
  visitor.String("Server", Server);
  visitor.Boolean("TLS", TLS);
  visitor.Integer("Port", Port);
  visitor.String("User", User);
  visitor.String("Pass", Pass, Stored::No);
  visitor.String("PassProtected", FPassProtected);
  visitor.Collection("PlaylistCols", PlaylistCols);
}

void TSettings::Read(const std::string& dataFolder, const PasswordProtector& protector) {
  const std::string path = dataFolder + kFileName;
  struct stat status {};
  if (::stat(path.c_str(), &status) != 0 && errno == ENOENT) return;
  std::string error;
  {
    std::lock_guard lock(Monitor);
    FPassProtected.clear();
    try {
      LoadComponentFromFile(*this, path);
    } catch (const std::exception& e) {
      error = e.what();
    }
    if (!FPassProtected.empty()) {
      if (auto plain = protector.Unprotect(FPassProtected)) Pass = std::move(*plain);
      FPassProtected.clear();
    }
  }
  if (!error.empty()) ShowError("Error loading settings: ", error);
}

void TSettings::Save(const std::string& dataFolder, const PasswordProtector& protector) {
  std::string error;
  {
    std::lock_guard lock(Monitor);
    try {
      FPassProtected = Pass.empty() ? std::string() : protector.Protect(Pass);
      SaveComponentToFile(*this, dataFolder + kFileName);
    } catch (const std::exception& e) {
      error = e.what();
    }
    FPassProtected.clear();
  }
  if (!error.empty()) ShowError("Error saving settings: ", error);
}

}  // namespace linkdesk
