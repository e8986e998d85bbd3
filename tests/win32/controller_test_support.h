#pragma once
// Helpers for the tests of the controller: a stand-in for the shell's
// notification area, message boxes answered with a chosen button, the file
// dialog filled in and confirmed, and the settings put back after a test.

#include <windows.h>
#include <shellapi.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "shared/handles.h"

namespace aurivo::test {

// What the controller handed to Shell_NotifyIconA, one call a row. The
// record is copied as the shell would read it: its first 88 bytes.
struct ShellCall {
  DWORD message;
  NOTIFYICONDATAA record;
};

class ShellRecorder {
 public:
  ShellRecorder();
  ~ShellRecorder();
  ShellRecorder(const ShellRecorder&) = delete;
  ShellRecorder& operator=(const ShellRecorder&) = delete;

  // A stand-in for Shell_NotifyIconA that records into the live recorder.
  static BOOL WINAPI Notify(DWORD message, PNOTIFYICONDATAA record);
  BOOL Call(DWORD message, NOTIFYICONDATAA& record) { return Notify(message, &record); }

  std::vector<ShellCall> Calls;
  BOOL Answer = TRUE;  // what the shell says to every call
};

// While alive, every message box the thread opens is recorded and answered
// with the given button (IDYES, IDNO, IDOK ...).
class AnsweringBoxes {
 public:
  explicit AnsweringBoxes(int answer);
  ~AnsweringBoxes();
  AnsweringBoxes(const AnsweringBoxes&) = delete;
  AnsweringBoxes& operator=(const AnsweringBoxes&) = delete;

  struct Box {
    std::string caption;
    std::string text;
    UINT icon;  // MB_ICON... read from the box's own icon, 0 when none
    std::vector<std::string> buttons;
  };
  const std::vector<Box>& Boxes() const { return boxes_; }

 private:
  static LRESULT CALLBACK CbtProc(int code, WPARAM wParam, LPARAM lParam);
  static void CALLBACK Answer(HWND, UINT, UINT_PTR, DWORD);
  UniqueHook hook_;
  int answer_;
  std::vector<Box> boxes_;
  std::vector<HWND> pending_;
};

// Waits for the file dialog that the thread opens next, records what it
// shows, then types the given name and confirms, or cancels when there is
// no name.
class FileDialogDriver {
 public:
  explicit FileDialogDriver(std::optional<std::string> fileName);
  ~FileDialogDriver();
  FileDialogDriver(const FileDialogDriver&) = delete;
  FileDialogDriver& operator=(const FileDialogDriver&) = delete;

  bool Seen = false;
  std::string Caption;
  std::vector<std::string> Filters;  // the entries of the file type box
  bool ReadOnlyBoxShown = true;
  bool Resizable = false;
  // A message box of the dialog's own, which ended the dialog with Cancel.
  std::string Complaint;

 private:
  static void CALLBACK Poll(HWND, UINT, UINT_PTR, DWORD);
  void Drive(HWND dialog);
  std::optional<std::string> fileName_;
  UINT_PTR timer_ = 0;
  HWND dialog_ = nullptr;
};

// The three text values of the settings, put back as they were.
class SettingsSnapshot {
 public:
  SettingsSnapshot();
  ~SettingsSnapshot();
  SettingsSnapshot(const SettingsSnapshot&) = delete;
  SettingsSnapshot& operator=(const SettingsSnapshot&) = delete;

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> values_;
};

void DeleteSetting(const char* name);

// A file of its own in the temporary folder, removed at the end.
class TemporaryFile {
 public:
  explicit TemporaryFile(const std::string& name);
  ~TemporaryFile();
  const std::string& Path() const { return path_; }
  std::string Folder() const;

 private:
  std::string path_;
};

// Takes the WM_QUIT that ending the program posted; true when there was one.
bool TakeQuitMessage();

}  // namespace aurivo::test
