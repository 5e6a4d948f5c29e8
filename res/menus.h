// The program's menu and accelerator resources.
#pragma once

#include <span>

#include "platform/resources.h"

namespace qorn {

extern const std::span<const platform::MenuResource> kMenus;
extern const std::span<const platform::AccelResource> kAcceleratorTables;

}  // namespace qorn
