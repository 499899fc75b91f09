/*
 * Builds EFileIoError values: the two-argument constructor takes its reason from the generic
 * category's text for the errno, RaiseFileIoError composes the message what "path". reason and
 * keeps the reason as the system message, and RefuseSymbolicLink raises it with ELOOP.
 */
#include "settings/FileIo.h"

#include <cerrno>
#include <system_error>
#include <utility>

namespace linkdesk {

EFileIoError::EFileIoError(const std::string& message, int errorNumber)
    : EFileIoError(message, errorNumber, std::generic_category().message(errorNumber)) {}

EFileIoError::EFileIoError(const std::string& message, int errorNumber, std::string reason)
    : EFileStreamError(message), errorNumber_(errorNumber), systemMessage_(std::move(reason)) {}

void RaiseFileIoError(std::string_view what, const std::string& path, int errorNumber,
                      std::string reason) {
  std::string message(what);
  message += " \"";
  message += path;
  message += "\". ";
  message += reason;
  throw EFileIoError(message, errorNumber, std::move(reason));
}

void RefuseSymbolicLink(std::string_view what, const std::string& path) {
  RaiseFileIoError(what, path, ELOOP, path + " is a symbolic link, which is not followed");
}

}  // namespace linkdesk
