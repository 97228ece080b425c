// RILLWAY_ASAN is defined in a build under AddressSanitizer, by GCC or by Clang.
#pragma once

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define RILLWAY_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define RILLWAY_ASAN 1
#endif
