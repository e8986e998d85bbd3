#include "controller/hook_host_process.h"

#include <cstdint>
#include <vector>

#include "shared/hook_host_command.h"

namespace aurivo {
namespace {

constexpr DWORD kHostStopWaitMs = 5000;

std::uint32_t HandleValue(HANDLE handle) {
  return static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(handle));
}

}  // namespace

bool RunsOnWindows64() {
  using IsWow64ProcessFunction = BOOL(WINAPI*)(HANDLE, PBOOL);
  // Looked up, not linked: a 64-bit build of these modules calls it too.
  auto isWow64 = reinterpret_cast<IsWow64ProcessFunction>(
      reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "IsWow64Process")));
  BOOL wow64 = FALSE;
  if (isWow64 && isWow64(::GetCurrentProcess(), &wow64)) return wow64 != FALSE;
  return false;
}

std::string HookHostPathBesideProgram() {
  char path[MAX_PATH] = {};
  DWORD length = ::GetModuleFileNameA(nullptr, path, sizeof path);
  if (length == 0 || length >= sizeof path) return {};
  std::string folder(path, length);
  std::size_t slash = folder.rfind('\\');
  folder.erase(slash == std::string::npos ? 0 : slash + 1);
  return folder + kHookHostFileName;
}

bool HookHostProcess::Start(const std::string& path) {
  if (process_) return true;
  if (path.empty() || ::GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES) return false;

  // Only these two handles are inheritable, and only for as long as the
  // host is being created.
  SECURITY_ATTRIBUTES inherit{sizeof inherit, nullptr, TRUE};
  UniqueHandle stopEvent(::CreateEventA(&inherit, TRUE, FALSE, nullptr));
  HANDLE self = nullptr;
  if (!stopEvent || !::DuplicateHandle(::GetCurrentProcess(), ::GetCurrentProcess(), ::GetCurrentProcess(), &self,
                                       SYNCHRONIZE, TRUE, 0))
    return false;
  UniqueHandle selfForHost(self);

  HookHostCommand command{HandleValue(selfForHost.get()), HandleValue(stopEvent.get())};
  std::string line = "\"" + path + "\" " + FormatHookHostArguments(command);
  std::vector<char> writable(line.begin(), line.end());
  writable.push_back('\0');
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION info{};
  if (!::CreateProcessA(path.c_str(), writable.data(), nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &info))
    return false;
  ::CloseHandle(info.hThread);
  process_.reset(info.hProcess);
  processId_ = info.dwProcessId;
  // The event stays inheritable in this process only as long as needed.
  ::SetHandleInformation(stopEvent.get(), HANDLE_FLAG_INHERIT, 0);
  stopEvent_ = std::move(stopEvent);
  return true;
}

void HookHostProcess::Stop() {
  if (!process_) return;
  if (stopEvent_) ::SetEvent(stopEvent_.get());
  if (::WaitForSingleObject(process_.get(), kHostStopWaitMs) != WAIT_OBJECT_0) ::TerminateProcess(process_.get(), 1);
  process_.reset();
  stopEvent_.reset();
  processId_ = 0;
}

bool HookHostProcess::Running() const {
  return process_ && ::WaitForSingleObject(process_.get(), 0) == WAIT_TIMEOUT;
}

}  // namespace aurivo
