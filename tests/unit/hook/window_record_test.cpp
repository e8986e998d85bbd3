#include "library/hook/window_record.h"

#include <gtest/gtest.h>

namespace aurivo {
namespace {

WindowHandle H(std::uintptr_t n) { return reinterpret_cast<WindowHandle>(n); }

WindowRecordRef Record(std::uintptr_t handle, WindowFlag flags = WindowFlag::None) {
  auto r = std::make_shared<WindowRecord>();
  r->Handle = H(handle);
  r->PrevWndProc = H(handle + 0x1000);
  r->Flags = flags;
  return r;
}

class WindowListTest : public ::testing::Test {
 protected:
  WindowRecordList list;
  void Add(std::initializer_list<std::uintptr_t> handles) {
    for (auto h : handles) ASSERT_NE(list.PushFront(Record(h)), nullptr);
  }
};

TEST_F(WindowListTest, FindsTheMatchingRecordAmongSeveralAndNoneOtherwise) {
  Add({10, 20, 30});
  WindowRecordRef r = list.Find(H(20));
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->Handle, H(20));
  EXPECT_EQ(r->PrevWndProc, H(20 + 0x1000));
  EXPECT_EQ(list.Find(H(40)), nullptr);
  EXPECT_EQ(list.Find(nullptr), nullptr);
}

// The hook engine nudges windows newest first and gives them back oldest
// first, walking the handles and finding each window's own record.
TEST_F(WindowListTest, WindowsAreListedNewestFirstAndEachFindsItsOwnRecord) {
  Add({1, 2, 3});
  EXPECT_EQ(list.Handles(), (std::vector<WindowHandle>{H(3), H(2), H(1)}));
  list.Remove(H(2));
  Add({4, 2});  // a window taken again counts as the newest
  EXPECT_EQ(list.Handles(), (std::vector<WindowHandle>{H(2), H(4), H(3), H(1)}));
  for (WindowHandle window : list.Handles()) {
    WindowRecordRef record = list.Find(window);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->Handle, window);
    EXPECT_EQ(record->PrevWndProc, H(reinterpret_cast<std::uintptr_t>(window) + 0x1000));
  }
  EXPECT_EQ(list.Size(), 4u);
}

// A message passed straight on sees the record as it is at that moment,
// and nothing once the window has been given back.
TEST_F(WindowListTest, APassThroughLookupCopiesTheRecordAsItIsNow) {
  WindowRecordRef record = Record(5, WindowFlag::Decorated);
  record->Unicode = true;
  record->PrevCallable = true;
  list.PushFront(record);
  Add({6});

  std::optional<WindowRecordList::PassThrough> pass = list.FindPassThrough(H(5));
  ASSERT_TRUE(pass.has_value());
  EXPECT_EQ(pass->PrevWndProc, H(5 + 0x1000));
  EXPECT_TRUE(pass->Unicode);
  EXPECT_TRUE(pass->PrevCallable);
  EXPECT_EQ(pass->Flags, WindowFlag::Decorated);
  EXPECT_FALSE(list.FindPassThrough(H(6))->Unicode);

  record->Flags = WindowFlag::Active;
  EXPECT_EQ(list.FindPassThrough(H(5))->Flags, WindowFlag::Active);

  list.Remove(H(5));
  EXPECT_FALSE(list.FindPassThrough(H(5)).has_value());
  EXPECT_FALSE(list.FindPassThrough(H(7)).has_value());
  EXPECT_TRUE(list.FindPassThrough(H(6)).has_value());
}

TEST_F(WindowListTest, ASecondRecordForTheSameWindowIsRefused) {
  Add({7});
  EXPECT_EQ(list.PushFront(Record(7, WindowFlag::Decorated)), nullptr);
  EXPECT_EQ(list.Size(), 1u);
  EXPECT_EQ(list.Find(H(7))->Flags, WindowFlag::None);
}

TEST_F(WindowListTest, RemoveUnlinksHeadMiddleAndTail) {
  for (std::uintptr_t gone : {1, 3, 5}) {
    WindowRecordList l;
    for (std::uintptr_t h = 1; h <= 5; ++h) l.PushFront(Record(h));
    auto removed = l.Remove(H(gone));
    ASSERT_NE(removed, nullptr) << gone;
    EXPECT_EQ(removed->Handle, H(gone));
    EXPECT_EQ(l.Find(H(gone)), nullptr);
    std::vector<WindowHandle> expected;
    for (std::uintptr_t h = 5; h >= 1; --h)
      if (h != gone) expected.push_back(H(h));
    EXPECT_EQ(l.Handles(), expected) << gone;
  }
  EXPECT_EQ(list.Remove(H(99)), nullptr);
}

TEST_F(WindowListTest, ARecordThatLeavesTheListLivesOnWhileSomeoneStillHoldsIt) {
  Add({1, 2});
  WindowRecordRef held = list.Find(H(2));
  list.TakeAll();
  EXPECT_EQ(list.Find(H(2)), nullptr);
  held->Flags = WindowFlag::Active;  // still a valid record for the message being handled
  EXPECT_EQ(held->Handle, H(2));
  EXPECT_EQ(held->Next, nullptr);
}

TEST_F(WindowListTest, TakeAllHandsRecordsOverOldestFirstAndEmptiesTheList) {
  Add({1, 2, 3});
  auto records = list.TakeAll();
  ASSERT_EQ(records.size(), 3u);
  EXPECT_EQ(records[0]->Handle, H(1));
  EXPECT_EQ(records[2]->Handle, H(3));
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(list.Find(H(2)), nullptr);
  EXPECT_TRUE(list.Handles().empty());
}

TEST_F(WindowListTest, StaysConsistentThroughManyWindowsComingAndGoing) {
  for (std::uintptr_t h = 1; h <= 600; ++h) list.PushFront(Record(h));
  for (std::uintptr_t h = 2; h <= 600; h += 2) list.Remove(H(h));
  EXPECT_EQ(list.Size(), 300u);
  auto handles = list.Handles();
  ASSERT_EQ(handles.size(), 300u);
  EXPECT_EQ(handles.front(), H(599));
  EXPECT_EQ(handles.back(), H(1));
  for (std::uintptr_t h = 1; h <= 600; ++h) EXPECT_EQ(list.Find(H(h)) != nullptr, h % 2 == 1) << h;
}

}  // namespace
}  // namespace aurivo
