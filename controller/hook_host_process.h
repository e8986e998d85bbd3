#pragma once
// The 64-bit hook host as the controller sees it: started beside the
// controller on a 64-bit Windows, told to stop at the controller's exit.

#include <windows.h>

#include <string>

#include "shared/handles.h"

namespace aurivo {

// True when this 32-bit program runs on a 64-bit Windows.
bool RunsOnWindows64();

class HookHostProcess {
 public:
  HookHostProcess() = default;
  ~HookHostProcess() { Stop(); }
  HookHostProcess(const HookHostProcess&) = delete;
  HookHostProcess& operator=(const HookHostProcess&) = delete;

  // Starts the host program at path, handing it this process and the stop
  // event. False when it could not be started; nothing is left behind then.
  bool Start(const std::string& path);
  // Sets the stop event and waits a few seconds for the host to remove its
  // hook and end; a host that does not end by then is ended, which removes
  // its hook as well.
  void Stop();
  bool Running() const;
  DWORD ProcessId() const { return processId_; }

 private:
  UniqueHandle process_;
  UniqueHandle stopEvent_;
  DWORD processId_ = 0;
};

// Where the controller looks for the host: beside its own program file.
std::string HookHostPathBesideProgram();

}  // namespace aurivo
