#include "library/hook/window_record.h"

#include <algorithm>
#include <mutex>

namespace aurivo {

WindowRecordList::~WindowRecordList() { TakeAll(); }

WindowRecord* WindowRecordList::Find(WindowHandle window) const {
  std::shared_lock guard(lock_);
  auto it = index_.find(window);
  return it == index_.end() ? nullptr : it->second;
}

WindowRecord* WindowRecordList::PushFront(std::unique_ptr<WindowRecord> record) {
  std::unique_lock guard(lock_);
  auto [it, inserted] = index_.try_emplace(record->Handle, record.get());
  if (!inserted) return nullptr;
  record->Next = head_;
  head_ = record.release();
  return head_;
}

std::unique_ptr<WindowRecord> WindowRecordList::Remove(WindowHandle window) {
  std::unique_lock guard(lock_);
  auto it = index_.find(window);
  if (it == index_.end()) return nullptr;
  WindowRecord* target = it->second;
  index_.erase(it);
  WindowRecord** link = &head_;
  while (*link != target) link = &(*link)->Next;
  *link = target->Next;
  target->Next = nullptr;
  return std::unique_ptr<WindowRecord>(target);
}

std::vector<std::unique_ptr<WindowRecord>> WindowRecordList::TakeAll() {
  std::unique_lock guard(lock_);
  std::vector<std::unique_ptr<WindowRecord>> records;
  records.reserve(index_.size());
  for (WindowRecord* r = head_; r != nullptr;) {
    WindowRecord* next = r->Next;
    r->Next = nullptr;
    records.emplace_back(r);
    r = next;
  }
  head_ = nullptr;
  index_.clear();
  std::reverse(records.begin(), records.end());
  return records;
}

std::vector<WindowHandle> WindowRecordList::Handles() const {
  std::shared_lock guard(lock_);
  std::vector<WindowHandle> handles;
  handles.reserve(index_.size());
  for (const WindowRecord* r = head_; r != nullptr; r = r->Next) handles.push_back(r->Handle);
  return handles;
}

std::size_t WindowRecordList::Size() const {
  std::shared_lock guard(lock_);
  return index_.size();
}

WindowRecordList& WindowList() {
  static WindowRecordList list;
  return list;
}

WindowRecord* FindWindowRecord(WindowHandle window) { return WindowList().Find(window); }

}  // namespace aurivo
