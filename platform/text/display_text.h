// Where the layer turns our char text into a Qt string for the screen.
#pragma once

#include <string_view>

#include <QString>

namespace platform::text {

// platform::text::DisplayUtf8 as a QString.
QString DisplayText(std::string_view text);

}  // namespace platform::text
