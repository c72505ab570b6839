// Preloaded into the front end by the tests: read(2) fails with EIO once
// VORN_FAIL_READ_AFTER bytes have been read, as a failing disk would. The
// reads before that point get their bytes, cut so as not to pass it.
#include <cerrno>
#include <cstdlib>
#include <dlfcn.h>
#include <unistd.h>

extern "C" ssize_t read(int descriptor, void* buffer, size_t size)
{
    using read_function = ssize_t (*)(int, void*, size_t);
    static read_function real_read = reinterpret_cast<read_function>(dlsym(RTLD_NEXT, "read"));
    static long left = [] {
        const char* after = std::getenv("VORN_FAIL_READ_AFTER");
        return after != nullptr ? std::atol(after) : -1L;
    }();
    if (left < 0)
        return real_read(descriptor, buffer, size);
    if (left == 0) {
        errno = EIO;
        return -1;
    }
    if (size > static_cast<size_t>(left))
        size = static_cast<size_t>(left);
    ssize_t count = real_read(descriptor, buffer, size);
    if (count > 0)
        left -= count;
    return count;
}
