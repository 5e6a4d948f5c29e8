// The program's dialog templates, in dialog units, shaped as a resource
// compiler would lay them out.
#pragma once

#include <span>

#include "platform/resources.h"

namespace qorn {

extern const std::span<const platform::DialogTemplate> kDialogTemplates;

}  // namespace qorn
