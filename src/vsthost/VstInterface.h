#pragma once
// The VST 2 interface declarations (Debian's fst-dev), taken in one place. The header carries
// #warning lines about its own research notes; the targets that include it switch that warning
// off (see CMakeLists.txt).

#include <fst.h>
