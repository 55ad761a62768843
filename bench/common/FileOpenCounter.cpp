/*
 * Defines the C library's open and fopen functions in the binary itself, so that calls land here,
 * raise one shared atomic counter and go on to the next definition that dlsym finds. The counter
 * goes up before the real call, so a failed open counts too.
 */
#include "FileOpenCounter.hpp"

#include <atomic>
#include <cstdarg>
#include <cstdio>

#include <dlfcn.h>
#include <fcntl.h>

namespace {

std::atomic<size_t> opens{0};

template <class F> F next(const char* name) {
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, name));
}

// The mode argument exists only when the flags create a file.
mode_t modeOf(int flags, va_list args) {
    // O_TMPFILE is several bits, one of them O_DIRECTORY, so it is compared whole: a plain & would
    // match directory opens and read an argument nobody passed.
    return (flags & O_CREAT) || (flags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(args, int)) : 0;
}

int forward(const char* symbol, const char* path, int flags, va_list args) {
    // Not static: open and open64 share this line, and a static would keep whichever symbol came
    // first.
    const auto real = next<int (*)(const char*, int, ...)>(symbol);
    const mode_t mode = modeOf(flags, args);
    ++opens;
    return real(path, flags, mode);
}

} // namespace

size_t bench::fileOpens() {
    return opens.load();
}

extern "C" {

FILE* fopen(const char* path, const char* mode) {
    static auto real = next<FILE* (*)(const char*, const char*)>("fopen");
    ++opens;
    return real(path, mode);
}

FILE* fopen64(const char* path, const char* mode) {
    static auto real = next<FILE* (*)(const char*, const char*)>("fopen64");
    ++opens;
    return real(path, mode);
}

int open(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int fd = forward("open", path, flags, args);
    va_end(args);
    return fd;
}

int open64(const char* path, int flags, ...) {
    va_list args;
    va_start(args, flags);
    const int fd = forward("open64", path, flags, args);
    va_end(args);
    return fd;
}

int openat(int dir, const char* path, int flags, ...) {
    static auto real = next<int (*)(int, const char*, int, ...)>("openat");
    va_list args;
    va_start(args, flags);
    const mode_t mode = modeOf(flags, args);
    va_end(args);
    ++opens;
    return real(dir, path, flags, mode);
}

} // extern "C"
