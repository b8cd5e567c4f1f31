// SPDX-License-Identifier: GPL-3.0-or-later
#include <dlfcn.h>

#include "calendar/CalendarModule.h"

namespace yosmera {

const CalendarModule* LoadCalendarModule(const std::string& path, std::string& failure) {
  constexpr const char* kCannotLoad = "カレンダーを読み書きする部品を読み込めません：";
  // An empty name would open the program itself.
  if (path.empty()) {
    failure = std::string(kCannotLoad) + "yosmera-calendar.so";
    return nullptr;
  }
  // Loading it again only counts one more user of the loaded module.
  if (void* module = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    using Entry = const CalendarModule* (*)();
    if (void* entry = ::dlsym(module, kCalendarModuleEntry)) return reinterpret_cast<Entry>(entry)();
  }
  const char* error = ::dlerror();
  failure = std::string(kCannotLoad) + (error ? error : path);
  return nullptr;
}

}  // namespace yosmera
