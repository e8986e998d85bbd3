#include "shared/shared_area_layout.h"

#include <gtest/gtest.h>

#include <array>

namespace aurivo {
namespace {

struct Area {
  alignas(4096) std::array<std::uint8_t, kSharedAreaSize> bytes{};
  SharedAreaView Writable() { return SharedAreaView(bytes.data(), true); }
  SharedAreaView ReadOnly() { return SharedAreaView(bytes.data(), false); }
  std::size_t NonZeroBytesOutside(std::size_t from, std::size_t to) const {
    std::size_t n = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i)
      if ((i < from || i >= to) && bytes[i] != 0) ++n;
    return n;
  }
};

TEST(SharedAreaLayout, FieldsLandAtTheirOffsets) {
  Area area;
  SharedAreaView view = area.Writable();
  view.SetEnabled(1);
  view.SetInstanceName("C:\\windows\\notepad.exe");
  view.SetHoverWindow(0x00010086u);

  EXPECT_EQ(area.bytes[0], 1);
  EXPECT_EQ(area.bytes[1], 22);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(&area.bytes[2]), 22), "C:\\windows\\notepad.exe");
  EXPECT_EQ(area.bytes[24], 0) << "no terminator is written or counted";
  EXPECT_EQ((std::array<std::uint8_t, 4>{area.bytes[1540], area.bytes[1541], area.bytes[1542], area.bytes[1543]}),
            (std::array<std::uint8_t, 4>{0x86, 0x00, 0x01, 0x00}));
  EXPECT_EQ(area.NonZeroBytesOutside(0, 24) - 0, 2u) << "only the hover window's two non-zero bytes beyond";

  EXPECT_EQ(view.Enabled(), 1);
  EXPECT_EQ(view.InstanceName(), "C:\\windows\\notepad.exe");
  EXPECT_EQ(view.HoverWindow(), 0x00010086u);
}

// A controller announces a theme change as the controller does: the next
// number after the one in the area, written back into it.
std::uint32_t AnnounceThemeChange(SharedAreaView controller, std::uint32_t clockSeed) {
  const std::uint32_t serial = NextThemeSerial(controller.ThemeSerial(), clockSeed);
  controller.SetThemeSerial(serial);
  return serial;
}

TEST(SharedAreaLayout, TheThemeSerialOutlivesTheController) {
  Area area;
  area.Writable().SetEnabled(1);
  area.Writable().SetInstanceName("notepad.exe");
  area.Writable().SetHoverWindow(0x00010086u);

  // The first controller starts from its clock in the fresh area.
  EXPECT_EQ(AnnounceThemeChange(area.Writable(), 0x01020300u), 0x01020301u);
  const std::uint32_t last = AnnounceThemeChange(area.Writable(), 0x01020300u);
  EXPECT_EQ(last, 0x01020302u);
  EXPECT_EQ((std::array<std::uint8_t, 4>{area.bytes[1544], area.bytes[1545], area.bytes[1546], area.bytes[1547]}),
            (std::array<std::uint8_t, 4>{0x02, 0x03, 0x02, 0x01}));

  // The controller has gone; a program still maps the area (its own view of
  // the same bytes, at another address) and reads the number there.
  Area mappedElsewhere;
  mappedElsewhere.bytes = area.bytes;
  EXPECT_EQ(mappedElsewhere.ReadOnly().ThemeSerial(), last);

  // A new controller goes on from it, even when its clock gives a number the
  // programs have already seen.
  EXPECT_EQ(AnnounceThemeChange(mappedElsewhere.Writable(), 0x01020301u), last + 1);
  EXPECT_EQ(mappedElsewhere.ReadOnly().ThemeSerial(), last + 1);

  // The number lives beside the other fields, not over them.
  SharedAreaView view = mappedElsewhere.ReadOnly();
  EXPECT_EQ(view.Enabled(), 1);
  EXPECT_EQ(view.InstanceName(), "notepad.exe");
  EXPECT_EQ(view.HoverWindow(), 0x00010086u);

  // A missing area reads as a fresh one.
  EXPECT_EQ(SharedAreaView().ThemeSerial(), 0u);
}

TEST(SharedAreaLayout, TheNextThemeSerialNeverRepeatsTheLastOne) {
  struct Case {
    std::uint32_t last;
    std::uint32_t seed;
    std::uint32_t next;
  };
  for (Case c : {Case{0, 5000, 5001},        // a fresh area starts from the clock
                 Case{7, 5000, 8},           // a later controller goes on from the last change
                 Case{0xFFFFFFFEu, 0, 1},    // never "none seen yet"
                 Case{0, 0xFFFFFFFEu, 1}}) {
    EXPECT_EQ(NextThemeSerial(c.last, c.seed), c.next) << c.last << " " << c.seed;
  }
}

TEST(SharedAreaLayout, InstanceNameKeepsToItsRoom) {
  struct Case {
    std::size_t length;
    std::size_t stored;
  };
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{254, 254}, Case{255, 254}, Case{1000, 254}}) {
    Area area;
    SharedAreaView view = area.Writable();
    std::string name(c.length, 'x');
    view.SetInstanceName(name);
    EXPECT_EQ(area.bytes[1], c.stored) << c.length;
    EXPECT_EQ(view.InstanceName(), std::string(c.stored, 'x')) << c.length;
    EXPECT_EQ(area.NonZeroBytesOutside(0, 2 + c.stored), 0u) << "nothing written past the name, " << c.length;
  }
}

TEST(SharedAreaLayout, ALengthByteAboveTheRoomIsNotTrusted) {
  Area area;
  area.bytes[1] = 255;
  for (std::size_t i = 2; i < 300; ++i) area.bytes[i] = 'a';
  EXPECT_EQ(area.ReadOnly().InstanceName().size(), kInstanceNameMax);
}

TEST(SharedAreaLayout, ReadOnlyAndMissingViewsWriteNothing) {
  Area area;
  SharedAreaView readOnly = area.ReadOnly();
  EXPECT_TRUE(readOnly);
  EXPECT_FALSE(readOnly.Writable());
  readOnly.SetEnabled(1);
  readOnly.SetInstanceName("name");
  readOnly.SetHoverWindow(42);
  readOnly.SetThemeSerial(42);
  readOnly.ClearInstanceName();
  EXPECT_EQ(area.NonZeroBytesOutside(0, 0), 0u);

  SharedAreaView none;
  EXPECT_FALSE(none);
  EXPECT_FALSE(none.Writable());
  none.SetEnabled(1);
  none.SetInstanceName("name");
  none.SetHoverWindow(42);
  EXPECT_EQ(none.Enabled(), 0);
  EXPECT_EQ(none.InstanceName(), "");
  EXPECT_EQ(none.HoverWindow(), 0u);
}

}  // namespace
}  // namespace aurivo
