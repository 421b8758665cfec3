#include "engine/window/WindowModule.h"

#include <dlfcn.h>

#include "engine/net/ModuleFolders.h"

namespace engine {

namespace {

// The window's shared object, loaded once; it stays loaded until the process ends, as the engine
// holds services made by it.
std::variant<void*, std::string> windowModule() {
  static void* module = nullptr;
  if (module != nullptr) return module;
  const std::optional<std::filesystem::path> file = findModule(kWindowModuleFile);
  if (!file) {
    return std::string("cannot load the window backend: no ") + kWindowModuleFile +
           " beside the program or in its library folder";
  }
  module = ::dlopen(file->c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) {
    const char* why = ::dlerror();
    return std::string("cannot load the window backend: ") + (why ? why : kWindowModuleFile);
  }
  return module;
}

}  // namespace

std::optional<DisplayShape> queryWindowDisplay() {
  const auto module = windowModule();
  if (!std::holds_alternative<void*>(module)) return std::nullopt;
  auto query = reinterpret_cast<QueryWindowDisplay>(::dlsym(std::get<void*>(module), kWindowDisplayEntry));
  DisplayShape d;
  if (query == nullptr || !query(d)) return std::nullopt;
  return d;
}

std::variant<std::unique_ptr<WindowSession>, std::string> openWindowModule(
    const ContentMetrics& metrics, const std::string& title, bool fullscreen) {
  const auto module = windowModule();
  if (const auto* why = std::get_if<std::string>(&module)) return *why;
  auto open = reinterpret_cast<OpenWindowSession>(::dlsym(std::get<void*>(module), kWindowModuleEntry));
  if (open == nullptr) return std::string("the window backend has no entry point");
  std::string why;
  std::unique_ptr<WindowSession> session(open(metrics, title, fullscreen, why));
  if (!session) return why;
  return session;
}

}  // namespace engine
