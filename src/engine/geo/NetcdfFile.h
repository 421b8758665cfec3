#pragma once
// An open netCDF file, closed on every way out, with the few reads the GSHHG files need: integer
// scalars, whole one-dimensional arrays and slices of them.

#include <netcdf.h>

#include <cstddef>
#include <filesystem>
#include <optional>
#include <utility>
#include <vector>

namespace engine {

class NcFile {
 public:
  explicit NcFile(const std::filesystem::path& file) {
    if (nc_open(file.c_str(), NC_NOWRITE, &id_) != NC_NOERR) id_ = -1;
  }
  NcFile(const NcFile&) = delete;
  NcFile& operator=(const NcFile&) = delete;
  NcFile(NcFile&& o) noexcept : id_(std::exchange(o.id_, -1)) {}
  NcFile& operator=(NcFile&& o) noexcept {
    std::swap(id_, o.id_);
    return *this;
  }
  ~NcFile() {
    if (id_ >= 0) nc_close(id_);
  }
  [[nodiscard]] bool ok() const { return id_ >= 0; }

  [[nodiscard]] std::optional<int> scalar(const char* name) const {
    int var = 0, value = 0;
    if (nc_inq_varid(id_, name, &var) != NC_NOERR) return std::nullopt;
    if (nc_get_var_int(id_, var, &value) != NC_NOERR) return std::nullopt;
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
      return nc_get_vara_int(id_, var, start, length, reinterpret_cast<int*>(out)) == NC_NOERR;
    } else {
      // Shorts that mean 0 to 65535 (the point offsets) are read as the bits they are.
      return nc_get_vara_short(id_, var, start, length, reinterpret_cast<short*>(out)) ==
             NC_NOERR;
    }
  }
  // The id of the one-dimensional variable `name` of `count` values, for slices of it.
  bool oneDimensional(const char* name, std::size_t count, int* var) const {
    int dims = 0, dim = 0;
    std::size_t length = 0;
    if (nc_inq_varid(id_, name, var) != NC_NOERR) return false;
    if (nc_inq_varndims(id_, *var, &dims) != NC_NOERR || dims != 1) return false;
    if (nc_inq_vardimid(id_, *var, &dim) != NC_NOERR) return false;
    return nc_inq_dimlen(id_, dim, &length) == NC_NOERR && length == count;
  }

 private:
  int id_ = -1;
};

}  // namespace engine
