#pragma once
// The netCDF library, loaded the first time a file is opened. The library brings libcurl and
// HDF5 along, which cost a start-up more than anything the app does itself, so a run that draws
// no map never loads them (as HTTP's transfers wait for the first request).

#include <cstddef>
#include <string>

namespace engine {

struct NetcdfLibrary {
  int (*open)(const char* path, int mode, int* id);
  int (*close)(int id);
  int (*inqVarid)(int id, const char* name, int* var);
  int (*inqVarndims)(int id, int var, int* dims);
  int (*inqVardimid)(int id, int var, int* dims);
  int (*inqDimlen)(int id, int dim, std::size_t* length);
  int (*getVarInt)(int id, int var, int* out);
  int (*getVaraInt)(int id, int var, const std::size_t* start, const std::size_t* count,
                    int* out);
  int (*getVaraShort)(int id, int var, const std::size_t* start, const std::size_t* count,
                      short* out);
};

// The library's functions, or null (with the loader's reason in `why`) when it cannot be loaded.
[[nodiscard]] const NetcdfLibrary* netcdfLibrary(std::string* why = nullptr);

}  // namespace engine
