#pragma once
// One end of a stream socket that carries field lines (FieldLine.h), one message a line: the
// probe helper's and the host process's connection to the VST library.
//
// Sending and receiving may run on two threads at once (one each); the socket is not owned.

#include <chrono>
#include <string>
#include <vector>

namespace linkdesk::vsthost {

class TLineSocket {
 public:
  enum class TReceived { rcLine, rcEnded, rcTimeOut };

  explicit TLineSocket(int descriptor) : descriptor_(descriptor) {}

  int Descriptor() const { return descriptor_; }
  // False when the other end has gone.
  bool Send(const std::vector<std::string>& fields) const;
  // The next line's fields, waiting at most timeout (no limit when it is negative).
  TReceived Receive(std::vector<std::string>& fields, std::chrono::milliseconds timeout);

 private:
  int descriptor_;
  std::string received_;  // what arrived past the last whole line
};

}  // namespace linkdesk::vsthost
