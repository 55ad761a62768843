/*
 * Passes the platform layer's memory figure to scripts as a read-only static property, converted
 * to double.
 */
#include "openfl/system/System.hpp"

#include "hx/Bind.hpp"

#include "lime/system/System.hpp"

namespace openfl {

double System::get_totalMemory() {
    return static_cast<double>(lime::System::totalMemory());
}

HX_REGISTER {
    hx::bind<System>("openfl.system.System").staticProp("totalMemory", &System::get_totalMemory);
}

} // namespace openfl
