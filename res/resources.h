// Every resource of the program, in one table the platform looks up.
#pragma once

#include "platform/resources.h"

namespace qorn {

const platform::Resources& ProgramResources();

}  // namespace qorn
