#pragma once
// The few controls the controller's forms are made of: labels, a button, a
// read-only memo, a picture painted by its form, and a timer.

#include <windows.h>

#include <functional>
#include <string>

#include "shared/handles.h"

namespace aurivo {

// A font of the given face with a character height in pixels.
UniqueFont MakeFont(const char* face, int pixelHeight, int weight = FW_NORMAL,
                    BYTE pitchAndFamily = DEFAULT_PITCH | FF_DONTCARE);
// The character height in pixels of a font of that many points on the screen.
int PointsToPixels(int points);

// The common part of the controls that are windows of their own: a child
// window of a system class with an id, the form's font and a text.
class TControl {
 public:
  TControl(const TControl&) = delete;
  TControl& operator=(const TControl&) = delete;
  virtual ~TControl() = default;

  HWND Handle() const { return window_.get(); }
  int Id() const { return id_; }
  RECT Bounds() const;
  std::string Caption() const;
  void SetCaption(const std::string& text);
  void SetFont(HFONT font);
  HFONT Font() const { return font_; }

 protected:
  TControl(HWND parent, int id, const char* systemClass, DWORD style, DWORD exStyle, RECT bounds,
           const std::string& caption);

 private:
  UniqueWindow window_;
  int id_;
  HFONT font_ = nullptr;
};

class TLabel : public TControl {
 public:
  // A label that word-wraps its text in its bounds, or keeps it on one line.
  TLabel(HWND parent, int id, RECT bounds, const std::string& caption, bool wordWrap = false);
};

class TButton : public TControl {
 public:
  TButton(HWND parent, int id, RECT bounds, const std::string& caption, bool isDefault);
};

class TMemo : public TControl {
 public:
  TMemo(HWND parent, int id, RECT bounds, bool readOnly);
  // The text of every line, each line ending at a line break of the memo.
  void SetLines(const std::string& text);
};

// A picture that its form paints unscaled at the picture's own position.
class TImage {
 public:
  RECT Bounds{};
  UniqueBitmap Picture;
  SIZE PictureSize() const;
  void Paint(HDC dc, const RECT& area) const;
};

// Calls OnTimer every Interval milliseconds while enabled. The timer
// procedure is an exception boundary like the window procedures.
class TTimer {
 public:
  explicit TTimer(HWND window, UINT interval, bool enabled);
  ~TTimer();
  TTimer(const TTimer&) = delete;
  TTimer& operator=(const TTimer&) = delete;

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  UINT Interval() const { return interval_; }
  std::function<void()> OnTimer;

 private:
  static void CALLBACK TimerProc(HWND window, UINT message, UINT_PTR id, DWORD time);
  void Update();
  HWND window_;
  UINT interval_;
  bool enabled_ = false;
  bool running_ = false;
};

// Splits text at its line breaks (CR LF, LF or CR) and joins the lines with
// CR LF, the line break of a multi-line edit control.
std::string ToEditLines(const std::string& text);

}  // namespace aurivo
