#pragma once
// Tests that need a second process start this same program again with
// --peer NAME [ARGS...]; the named peer runs instead of the tests and its
// return value is the process's exit code.

#include <windows.h>

#include <string>
#include <vector>

namespace aurivo::test {

using PeerMain = int (*)(const std::vector<std::string>& args);

// Registers a peer at static-initialisation time.
struct PeerRegistration {
  PeerRegistration(const char* name, PeerMain main);
};

// A started peer process, ended (waited for, then terminated if it lingers)
// when it goes out of scope.
class PeerProcess {
 public:
  PeerProcess(const std::string& name, const std::vector<std::string>& args = {});
  ~PeerProcess();
  PeerProcess(const PeerProcess&) = delete;
  PeerProcess& operator=(const PeerProcess&) = delete;

  // The exit code, or -1 when the peer has not ended within the time.
  int Wait(DWORD milliseconds = 10000);
  void Terminate();
  HANDLE Handle() const { return info_.hProcess; }

 private:
  PROCESS_INFORMATION info_{};
};

// Runs the peer named in argv when there is one; returns true and sets the
// exit code then.
bool RunPeerIfAsked(int argc, char** argv, int& exitCode);

// A name for a kernel object that no other test run uses.
std::string UniqueObjectName(const std::string& what);

}  // namespace aurivo::test
