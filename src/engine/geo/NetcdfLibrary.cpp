#include "engine/geo/NetcdfLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace engine {

namespace {

struct Loaded {
  std::optional<NetcdfLibrary> api;
  std::string why;
};

template <typename F>
bool bind(void* lib, const char* name, F*& out) {
  out = reinterpret_cast<F*>(::dlsym(lib, name));
  return out != nullptr;
}

Loaded load() {
  Loaded l;
  // The library stays loaded for the rest of the run: maps open and close many times.
  void* lib = ::dlopen(BREVIO_NETCDF_SONAME, RTLD_NOW | RTLD_LOCAL);
  if (!lib) {
    const char* error = ::dlerror();
    l.why = error ? error : "cannot load " BREVIO_NETCDF_SONAME;
    return l;
  }
  NetcdfLibrary api{};
  if (!bind(lib, "nc_open", api.open) || !bind(lib, "nc_close", api.close) ||
      !bind(lib, "nc_inq_varid", api.inqVarid) || !bind(lib, "nc_inq_varndims", api.inqVarndims) ||
      !bind(lib, "nc_inq_vardimid", api.inqVardimid) ||
      !bind(lib, "nc_inq_dimlen", api.inqDimlen) || !bind(lib, "nc_get_var_int", api.getVarInt) ||
      !bind(lib, "nc_get_vara_int", api.getVaraInt) ||
      !bind(lib, "nc_get_vara_short", api.getVaraShort)) {
    l.why = BREVIO_NETCDF_SONAME " lacks a function the maps need";
    return l;
  }
  l.api = api;
  return l;
}

}  // namespace

const NetcdfLibrary* netcdfLibrary(std::string* why) {
  static const Loaded loaded = load();
  if (!loaded.api && why) *why = loaded.why;
  return loaded.api ? &*loaded.api : nullptr;
}

}  // namespace engine
