#include "engine/window/WindowModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <system_error>

namespace engine {

namespace {

// The object sits beside the program; the loader's own search (the program's run path, the
// library path) is the fallback.
std::filesystem::path moduleFile() {
  std::error_code ec;
  const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    const std::filesystem::path beside = exe.parent_path() / kWindowModuleFile;
    if (std::filesystem::exists(beside, ec)) return beside;
  }
  return kWindowModuleFile;
}

}  // namespace

std::variant<std::unique_ptr<WindowSession>, std::string> openWindowModule(
    const ContentMetrics& metrics, const std::string& title) {
  // The object stays loaded until the process ends: the engine holds services made by it.
  void* module = ::dlopen(moduleFile().c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* why = ::dlerror();
    return std::string("cannot load the window backend: ") + (why ? why : kWindowModuleFile);
  }
  auto open = reinterpret_cast<OpenWindowSession>(::dlsym(module, kWindowModuleEntry));
  if (open == nullptr) return std::string("the window backend has no entry point");
  std::string why;
  std::unique_ptr<WindowSession> session(open(metrics, title, why));
  if (!session) return why;
  return session;
}

}  // namespace engine
