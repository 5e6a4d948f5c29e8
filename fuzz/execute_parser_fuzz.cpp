// libFuzzer target: any execute text a client may send qorn-shell, read by
// its strict parser; whatever it accepts holds no structuring or control
// character in any argument.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "menu_service/execute_parser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto commands = qorn_shell::ParseExecuteText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!commands)
        return 0;
    for (const auto& c : *commands)
        for (const std::string& a : c.args)
            for (unsigned char ch : a)
                if (ch < 0x20 || ch == 0x7F || ch == '"' || ch == ',' || ch == '(' || ch == ')' || ch == '[' ||
                    ch == ']')
                    std::abort();
    return 0;
}
