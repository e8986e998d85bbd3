#pragma once
// The registry of themed-control classes: one themer per system window class
// whose windows a theme can skin, each fed the lines of its own theme section.

#include <string>
#include <string_view>
#include <vector>

#include "library/theme/control_sections.h"

namespace aurivo {

class TavControl {
 public:
  // Enters the themer at the end of ControlClasses.
  TavControl();
  TavControl(const TavControl&) = delete;
  TavControl& operator=(const TavControl&) = delete;
  // Gives the class back (RestoreClass) and leaves ControlClasses. A
  // descendant that overrides RestoreClass must call it in its own
  // destructor: by the time this one runs, the override is gone.
  virtual ~TavControl();

  // Upper-case name of the system window class the themer skins, which is
  // also the name of its theme section; empty for the base class.
  virtual std::string WindowClassName() const;
  // Re-registers the class with the themed procedure, and restores it,
  // through the platform's ControlClassPlatform.
  virtual void InstallClass();
  virtual void RestoreClass();
  // One line of the themer's section, unchanged; the base ignores it.
  virtual void ParseSetting(std::string_view line);
  // Forgets every theme image the themer refers to; the base has none.
  virtual void ResetImages();

  void* ThemedProcedure() const { return ThemedProc; }
  void SetThemedProcedure(void* proc) { ThemedProc = proc; }
  void* SavedProcedure() const { return SavedProc; }
  void SetSavedProcedure(void* proc) { SavedProc = proc; }

 protected:
  // Window procedures, opaque here (WNDPROC on Win32): the one the themer
  // installs, set by a descendant's constructor, and the system class's own,
  // kept by InstallClass.
  void* ThemedProc = nullptr;
  void* SavedProc = nullptr;
};

// What installing and giving back a themer's window class does on the
// platform; the base class's InstallClass and RestoreClass go through it.
// None in the portable core, which has no window classes.
class ControlClassPlatform {
 public:
  virtual ~ControlClassPlatform() = default;
  virtual void InstallClass(TavControl& control) = 0;
  virtual void RestoreClass(TavControl& control) = 0;
};
void SetControlClassPlatform(ControlClassPlatform* platform);

// The process's themers in the order they were created. Themers are created
// when the library starts in a process and destroyed when it stops, while
// nothing else runs in it, so the list takes no lock.
std::vector<TavControl*>& ControlClasses();

int ControlCount();
// std::out_of_range "List index out of bounds (%d)" outside 0..ControlCount()-1.
TavControl* ControlAt(int index);
// ResetImages on every themer in list order.
void ResetControlImages();

}  // namespace aurivo
