// Included first into every C++ file of a clang build (cmake/Toolchain.cmake).
// libstdc++ 12's std::stable_sort calls its own std::get_temporary_buffer,
// which it marks deprecated; clang reports that call at each stable_sort.
// The header is included here with that warning off for its own lines
// alone: a call of ours to the deprecated function is still reported.
#pragma once
#if defined(__clang__) && __has_include(<bits/stl_tempbuf.h>)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wdeprecated-declarations"
#include <bits/stl_tempbuf.h>
#pragma clang diagnostic pop
#endif
