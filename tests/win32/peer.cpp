#include "tests/win32/peer.h"

#include <map>

namespace aurivo::test {
namespace {

std::map<std::string, PeerMain>& Peers() {
  static std::map<std::string, PeerMain> peers;
  return peers;
}

}  // namespace

PeerRegistration::PeerRegistration(const char* name, PeerMain main) { Peers()[name] = main; }

PeerProcess::PeerProcess(const std::string& name, const std::vector<std::string>& args) {
  char self[MAX_PATH] = {};
  ::GetModuleFileNameA(nullptr, self, sizeof self);
  std::string command = "\"" + std::string(self) + "\" --peer " + name;
  for (const auto& a : args) command += " \"" + a + "\"";
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  if (!::CreateProcessA(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info_))
    info_ = {};
}

PeerProcess::~PeerProcess() {
  if (!info_.hProcess) return;
  if (::WaitForSingleObject(info_.hProcess, 5000) != WAIT_OBJECT_0) ::TerminateProcess(info_.hProcess, 99);
  ::CloseHandle(info_.hThread);
  ::CloseHandle(info_.hProcess);
}

int PeerProcess::Wait(DWORD milliseconds) {
  if (!info_.hProcess || ::WaitForSingleObject(info_.hProcess, milliseconds) != WAIT_OBJECT_0) return -1;
  DWORD code = 0;
  ::GetExitCodeProcess(info_.hProcess, &code);
  return static_cast<int>(code);
}

void PeerProcess::Terminate() {
  if (info_.hProcess) ::TerminateProcess(info_.hProcess, 97);
}

bool RunPeerIfAsked(int argc, char** argv, int& exitCode) {
  if (argc < 3 || std::string(argv[1]) != "--peer") return false;
  auto it = Peers().find(argv[2]);
  if (it == Peers().end()) {
    exitCode = 98;
    return true;
  }
  exitCode = it->second(std::vector<std::string>(argv + 3, argv + argc));
  return true;
}

std::string UniqueObjectName(const std::string& what) {
  static int counter = 0;
  return "aurivo-test-" + what + "-" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++counter);
}

}  // namespace aurivo::test
