/*
 * Turns WinHTTP error codes into messages and failure kinds. AsWinHttpCode first maps socket codes
 * to WinHTTP's. WinHttpErrorText takes the text from winhttp.dll, then from KnownText's list, and
 * only then from the system. ExchangeErrorText puts the server in front for connection and
 * certificate failures, and WinHttpFailure separates failures of the way to the server from the
 * rest.
 */
#include "api/platform/windows/WinHttpErrors.h"

#include <windows.h>
#include <winhttp.h>

#include "util/platform/windows/WideText.h"

namespace linkdesk {

namespace {

// The texts of the codes an exchange meets most, for a winhttp.dll that carries none (Wine's).
const char* KnownText(unsigned long code) {
  switch (code) {
    case ERROR_WINHTTP_TIMEOUT:
      return "The operation timed out";
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
      return "The server name or address could not be resolved";
    case ERROR_WINHTTP_OPERATION_CANCELLED:
      return "The operation was canceled";
    case ERROR_WINHTTP_CANNOT_CONNECT:
      return "A connection with the server could not be established";
    case ERROR_WINHTTP_CONNECTION_ERROR:
      return "The connection with the server was reset or terminated";
    case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
      return "The server's certificate has expired or is not yet valid";
    case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
      return "The server's certificate is for another name";
    case ERROR_WINHTTP_SECURE_INVALID_CA:
      return "The server's certificate was issued by an authority that is not trusted";
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
      return "The server returned an invalid or unrecognized response";
    case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:
      return "An error occurred in the secure channel";
    case ERROR_WINHTTP_SECURE_FAILURE:
      return "A security error occurred";
    default:
      // Any other code has no text here, and the caller falls back to the system's text.
      return nullptr;
  }
}

// The socket's own codes that some systems' WinHTTP passes on, as WinHTTP's codes.
unsigned long AsWinHttpCode(unsigned long code) {
  switch (code) {
    case WSAETIMEDOUT:
      return ERROR_WINHTTP_TIMEOUT;
    case WSAECONNREFUSED:
      return ERROR_WINHTTP_CANNOT_CONNECT;
    case WSAECONNRESET:
    case WSAECONNABORTED:
      return ERROR_WINHTTP_CONNECTION_ERROR;
    default:
      return code;
  }
}

}  // namespace

std::string WinHttpErrorText(unsigned long code) {
  // WinHTTP's codes are not the system's: their texts live in winhttp.dll.
  const bool own = code > WINHTTP_ERROR_BASE && code < WINHTTP_ERROR_BASE + 200;
  wchar_t* buffer = nullptr;
  const DWORD length =
      own ? FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE |
                               FORMAT_MESSAGE_IGNORE_INSERTS,
                           GetModuleHandleW(L"winhttp.dll"), code, 0,
                           reinterpret_cast<wchar_t*>(&buffer), 0, nullptr)
          : 0;
  // FormatMessageW allocated the buffer, which is freed right after its text is copied; the
  // trailing white space its messages end with is trimmed next.
  std::wstring message(buffer, length);
  LocalFree(buffer);
  while (!message.empty() && iswspace(message.back())) message.pop_back();
  const char* known = KnownText(code);
  // With neither text, the system's own message is returned as it comes, without the code added
  // below; otherwise, for example, ERROR_WINHTTP_TIMEOUT with no text in the dll gives "The
  // operation timed out (12002)".
  if (message.empty() && !known) return WindowsErrorText(code);
  std::string text = message.empty() ? std::string(known) : Utf8FromWide(message);
  text += " (";
  text += std::to_string(code);
  text += ')';
  return text;
}

std::string ExchangeErrorText(unsigned long code, const std::string& server) {
  // Mapping first gives a socket code the same lead as its WinHTTP code: WSAECONNREFUSED becomes
  // ERROR_WINHTTP_CANNOT_CONNECT, giving "Cannot reach " + server + ": " + its text.
  code = AsWinHttpCode(code);
  const char* lead = nullptr;
  switch (code) {
    case ERROR_WINHTTP_CANNOT_CONNECT:
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
      lead = "Cannot reach ";
      break;
    case ERROR_WINHTTP_SECURE_FAILURE:
    case ERROR_WINHTTP_SECURE_CHANNEL_ERROR:
    case ERROR_WINHTTP_SECURE_INVALID_CA:
    case ERROR_WINHTTP_SECURE_CERT_CN_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_DATE_INVALID:
    case ERROR_WINHTTP_SECURE_CERT_WRONG_USAGE:
    case ERROR_WINHTTP_SECURE_CERT_REVOKED:
    case ERROR_WINHTTP_SECURE_CERT_REV_FAILED:
    case ERROR_WINHTTP_SECURE_INVALID_CERT:
      lead = "No secure connection with ";
      break;
    default:
      // Codes that say nothing about reaching or trusting the server get the bare text, with no
      // server named.
      return WinHttpErrorText(code);
  }
  std::string text = lead;
  text += server;
  text += ": ";
  text += WinHttpErrorText(code);
  return text;
}

std::string SecureFailureText(unsigned long flags) {
  static const struct {
    unsigned long Flag;
    const char* Text;
  } kClauses[] = {
      {WINHTTP_CALLBACK_STATUS_FLAG_INVALID_CA,
       "the certificate was issued by an authority that is not trusted"},
      {WINHTTP_CALLBACK_STATUS_FLAG_CERT_CN_INVALID, "the certificate is for another name"},
      {WINHTTP_CALLBACK_STATUS_FLAG_CERT_DATE_INVALID,
       "the certificate has expired or is not yet valid"},
      {WINHTTP_CALLBACK_STATUS_FLAG_CERT_WRONG_USAGE, "the certificate is not for servers"},
      {WINHTTP_CALLBACK_STATUS_FLAG_CERT_REVOKED, "the certificate was revoked"},
      {WINHTTP_CALLBACK_STATUS_FLAG_CERT_REV_FAILED, "the certificate's revocation can't be checked"},
      {WINHTTP_CALLBACK_STATUS_FLAG_INVALID_CERT, "the certificate is invalid"},
      {WINHTTP_CALLBACK_STATUS_FLAG_SECURITY_CHANNEL_ERROR, "the secure channel failed"},
  };
  std::string text;
  // Clauses follow the table's order, joined by "; ": INVALID_CA with CERT_CN_INVALID gives "the
  // certificate was issued by an authority that is not trusted; the certificate is for another
  // name"; no known flag gives an empty string.
  for (const auto& clause : kClauses) {
    if (!(flags & clause.Flag)) continue;
    if (!text.empty()) text += "; ";
    text += clause.Text;
  }
  return text;
}

TFailure WinHttpFailure(unsigned long code) {
  // Socket codes are mapped first, so WSAECONNRESET counts as Unreachable just like
  // ERROR_WINHTTP_CONNECTION_ERROR.
  switch (AsWinHttpCode(code)) {
    case ERROR_WINHTTP_CANNOT_CONNECT:
    case ERROR_WINHTTP_NAME_NOT_RESOLVED:
    case ERROR_WINHTTP_TIMEOUT:
    case ERROR_WINHTTP_CONNECTION_ERROR:
    // A server that closes the connection without a reply.
    case ERROR_WINHTTP_INVALID_SERVER_RESPONSE:
      return TFailure::Unreachable;
    default:
      return TFailure::Other;
  }
}

}  // namespace linkdesk
