#include "library/hook/window_record.h"

#include <algorithm>
#include <mutex>

namespace aurivo {

WindowRecordList::~WindowRecordList() { TakeAll(); }

WindowRecordRef WindowRecordList::Find(WindowHandle window) const {
  std::lock_guard guard(lock_);
  auto it = index_.find(window);
  return it == index_.end() ? nullptr : it->second;
}

std::optional<WindowRecordList::PassThrough> WindowRecordList::FindPassThrough(WindowHandle window) const {
  std::lock_guard guard(lock_);
  auto it = index_.find(window);
  if (it == index_.end()) return std::nullopt;
  const WindowRecord& record = *it->second;
  return PassThrough{record.PrevWndProc, record.PrevCallable, record.Unicode, record.Flags};
}

WindowRecordRef WindowRecordList::PushFront(WindowRecordRef record) {
  if (!record) return nullptr;
  std::lock_guard guard(lock_);
  auto [it, inserted] = index_.try_emplace(record->Handle, record);
  if (!inserted) return nullptr;
  record->Next = head_;
  head_ = record.get();
  return record;
}

WindowRecordRef WindowRecordList::Remove(WindowHandle window) {
  std::lock_guard guard(lock_);
  auto it = index_.find(window);
  if (it == index_.end()) return nullptr;
  WindowRecordRef target = std::move(it->second);
  index_.erase(it);
  WindowRecord** link = &head_;
  while (*link != target.get()) link = &(*link)->Next;
  *link = target->Next;
  target->Next = nullptr;
  return target;
}

std::vector<WindowRecordRef> WindowRecordList::TakeAll() {
  std::lock_guard guard(lock_);
  std::vector<WindowRecordRef> records;
  records.reserve(index_.size());
  for (WindowRecord* r = head_; r != nullptr; r = r->Next) records.push_back(index_.at(r->Handle));
  for (auto& r : records) r->Next = nullptr;
  head_ = nullptr;
  index_.clear();
  std::reverse(records.begin(), records.end());
  return records;
}

std::vector<WindowHandle> WindowRecordList::Handles() const {
  std::lock_guard guard(lock_);
  std::vector<WindowHandle> handles;
  handles.reserve(index_.size());
  for (const WindowRecord* r = head_; r != nullptr; r = r->Next) handles.push_back(r->Handle);
  return handles;
}

std::size_t WindowRecordList::Size() const {
  std::lock_guard guard(lock_);
  return index_.size();
}

namespace {

WindowFrameRef FrameOfWindow(void* window) { return WindowList().Find(window); }

}  // namespace

WindowRecordList& WindowList() {
  // The frame code finds the frames of the windows through the process's
  // list, from the moment there is one.
  static struct ProcessList {
    ProcessList() { SetWindowFrameLookup(FrameOfWindow); }
    WindowRecordList records;
  } process;
  return process.records;
}

WindowRecordRef FindWindowRecord(WindowHandle window) { return WindowList().Find(window); }

}  // namespace aurivo
