#include "sys/io/File.hpp"

#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "sys/FileSystem.hpp"

#include <atomic>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

[[noreturn]] void fail(std::string_view what, std::string_view path, int error) {
    std::string text(what);
    text += path;
    text += ": ";
    text += std::strerror(error);
    hx::throwValue(hx::String(std::move(text)));
}

bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Temp file beside the target, synced, renamed over it, then the folder synced so the
// rename itself survives a power cut.
void writeAtomically(const std::string& path, std::string_view bytes) {
    std::string temp = path;
    temp += ".tmp-";
    temp += std::to_string(::getpid());
    // Two threads of this process may write the same file at once.
    static std::atomic<unsigned> serial{0};
    temp += '-';
    temp += std::to_string(serial++);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) fail("Cannot write the file ", path, errno);
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = errno;
    }
    if (ok && ::rename(temp.c_str(), path.c_str()) != 0) {
        ok = false;
        error = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        fail("Cannot write the file ", path, error);
    }
    int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::string readAll(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail("Cannot read the file ", path, errno);
    struct stat st;
    if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
        ::close(fd);
        fail("Cannot read the file ", path, EISDIR);
    }
    std::string out;
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            int error = errno;
            ::close(fd);
            fail("Cannot read the file ", path, error);
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

} // namespace

hx::String File::getContent(const hx::String& path) {
    return hx::String(readAll(path.str()));
}

void File::saveContent(const hx::String& path, const hx::String& content) {
    writeAtomically(path.str(), content.view());
    FileSystem::changed(path);
}

void File::copy(const hx::String& src, const hx::String& dst) {
    writeAtomically(dst.str(), readAll(src.str()));
    FileSystem::changed(dst);
}

HX_REGISTER {
    hx::bind<File>("sys.io.File")
        .staticMethod("getContent", &File::getContent, hx::arg("path"))
        .staticMethod("saveContent", &File::saveContent, hx::arg("path"), hx::arg("content"))
        .staticMethod("copy", &File::copy, hx::arg("srcPath"), hx::arg("dstPath"));
}

} // namespace sys
