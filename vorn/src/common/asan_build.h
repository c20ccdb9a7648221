// Whether the kernel is built with AddressSanitizer: gcc says so with
// __SANITIZE_ADDRESS__, clang only through __has_feature. Such a build gives
// every record its own allocation, so that the checks see each one (pooled
// cells in mapped slabs are invisible to the leak checker, which would then
// report what they point to as leaked).
#ifndef VORN_COMMON_ASAN_BUILD_H
#define VORN_COMMON_ASAN_BUILD_H

#if defined(__SANITIZE_ADDRESS__)
#define VORN_ASAN_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VORN_ASAN_BUILD 1
#endif
#endif

#endif
