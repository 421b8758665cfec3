#pragma once
// The user's region choice: ten texts, "1" chosen and "0" not, for regions 1 to 9 and 10
// "Nationwide", held in the one row of the regions table of favs.db3.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "engine/files/Files.h"

namespace brevio {

inline constexpr int kRegionCount = 10;
inline constexpr int kNationwide = 10;

struct RegionFlags {
  std::array<std::string, kRegionCount> flags{"0", "0", "0", "0", "0", "0", "0", "0", "0", "0"};

  // The row a new store is created with: Nationwide only.
  [[nodiscard]] static RegionFlags defaults();
  // True when flag `region` (1 to 10) is "1"; false for any other region number.
  [[nodiscard]] bool chosen(int region) const;
  // Sets flag `region` (1 to 10) to "1" or "0"; other numbers are ignored.
  void set(int region, bool isChosen);
  // True when no flag is "1".
  [[nodiscard]] bool noneChosen() const;
  // The choice the feed request and the register's region test go by: these flags, or
  // Nationwide when none is chosen. The feed asks for every story then, so every story counts.
  [[nodiscard]] RegionFlags inEffect() const;
  bool operator==(const RegionFlags&) const = default;
};

// The flags of the regions row (the last row read when there are several); nullopt when the
// table has no row or cannot be read. A NULL column reads as "0".
std::optional<RegionFlags> readRegionFlags(const engine::Files& files);

// The flags of the regions row in effect: Nationwide when the row chooses nothing, is missing
// or cannot be read. The one source of the feed address and of the register's counts.
[[nodiscard]] RegionFlags regionFlagsInEffect(const engine::Files& files);

// Overwrites r1 to r10 of every row of the regions table. False when the write failed.
bool writeRegionFlags(const engine::Files& files, const RegionFlags& regionFlags);

// The one save of the region choice: reads the regions row and writes what `change` makes of
// it (nullopt: the table has no row) within one transaction on one connection, so that nothing
// else writes between the read and the write. Every row gets the new flags; a table without a
// row gets one. False when nothing was written: the row could not be read, or not be written.
bool saveRegionFlags(
    const engine::Files& files,
    const std::function<RegionFlags(const std::optional<RegionFlags>& stored)>& change);

}  // namespace brevio
