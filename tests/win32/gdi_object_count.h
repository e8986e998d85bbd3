#pragma once
// How many GDI objects the process holds, by kind. Windows answers through
// GetGuiResources; Wine's is a stub that answers 0, so there the process's
// own GDI handle table is walked and every entry is confirmed with
// GetObjectType, which only knows objects that are alive.

#include <map>
#include <string>

namespace aurivo::test {

struct GdiObjectCount {
  int Total = 0;
  // By GetObjectType (OBJ_DC, OBJ_BITMAP, OBJ_REGION, ...); empty where only
  // the total is known.
  std::map<unsigned long, int> ByType;
  friend bool operator==(const GdiObjectCount&, const GdiObjectCount&) = default;
};

GdiObjectCount CountGdiObjects();

// "bitmap 12, region 3, ..." for a failure message.
std::string Describe(const GdiObjectCount& count);

}  // namespace aurivo::test
