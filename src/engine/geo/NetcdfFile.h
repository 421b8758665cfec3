#pragma once
// An open netCDF file, closed on every way out, with the few reads the GSHHG files need: integer
// scalars, whole one-dimensional arrays and slices of them. The library is loaded on the first
// open (NetcdfLibrary.h); a file that cannot be opened, or no library, is not ok().

#include <netcdf.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

#include "engine/geo/NetcdfLibrary.h"

namespace engine {

class NcFile {
 public:
  explicit NcFile(const std::filesystem::path& file) : nc_(netcdfLibrary()) {
    if (!nc_ || nc_->open(file.c_str(), NC_NOWRITE, &id_) != NC_NOERR) id_ = -1;
  }
  NcFile(const NcFile&) = delete;
  NcFile& operator=(const NcFile&) = delete;
  NcFile(NcFile&& o) noexcept : nc_(o.nc_), id_(std::exchange(o.id_, -1)) {}
  NcFile& operator=(NcFile&& o) noexcept {
    std::swap(nc_, o.nc_);
    std::swap(id_, o.id_);
    return *this;
  }
  ~NcFile() {
    if (id_ >= 0) nc_->close(id_);
  }
  [[nodiscard]] bool ok() const { return id_ >= 0; }

  [[nodiscard]] std::optional<int> scalar(const char* name) const {
    int var = 0, value = 0;
    if (nc_->inqVarid(id_, name, &var) != NC_NOERR) return std::nullopt;
    if (nc_->getVarInt(id_, var, &value) != NC_NOERR) return std::nullopt;
    return value;
  }
  // The whole one-dimensional variable `name`, which must hold `count` values.
  template <typename T>
  bool array(const char* name, std::size_t count, std::vector<T>& out) const {
    int var = 0;
    if (!oneDimensional(name, count, &var)) return false;
    out.resize(count);
    return count == 0 || slice(var, 0, count, out.data());
  }
  // Values [first, first + count) of variable `var` into `out`.
  template <typename T>
  bool slice(int var, std::size_t first, std::size_t count, T* out) const {
    const std::size_t start[1] = {first}, length[1] = {count};
    if constexpr (sizeof(T) == 4) {
      return nc_->getVaraInt(id_, var, start, length, reinterpret_cast<int*>(out)) == NC_NOERR;
    } else {
      // Shorts that mean 0 to 65535 (the point offsets) are read as the bits they are.
      return nc_->getVaraShort(id_, var, start, length, reinterpret_cast<short*>(out)) ==
             NC_NOERR;
    }
  }
  // The id of the one-dimensional variable `name` of `count` values, for slices of it.
  bool oneDimensional(const char* name, std::size_t count, int* var) const {
    int dims = 0, dim = 0;
    std::size_t length = 0;
    if (nc_->inqVarid(id_, name, var) != NC_NOERR) return false;
    if (nc_->inqVarndims(id_, *var, &dims) != NC_NOERR || dims != 1) return false;
    if (nc_->inqVardimid(id_, *var, &dim) != NC_NOERR) return false;
    return nc_->inqDimlen(id_, dim, &length) == NC_NOERR && length == count;
  }

 private:
  const NetcdfLibrary* nc_;
  int id_ = -1;
};

}  // namespace engine
