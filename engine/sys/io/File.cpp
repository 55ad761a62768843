/*
 * Gives scripts whole-file reads, writes and copies. Reads collect the bytes in one string; writes
 * and copies both go through writeAtomically, which first clears the folder of dead writers'
 * leftovers, then fills a temporary file and renames it over the target. Temporary names carry the
 * writer's pid, and the cleanup relies on that to tell an abandoned file from one still being
 * written. Failures are thrown as text, and FileSystem::changed is called only once a write has
 * succeeded.
 */
#include "sys/io/File.hpp"

#include "hx/Bind.hpp"
#include "hx/Exception.hpp"
#include "sys/FileSystem.hpp"

#include <atomic>
#include <cerrno>
#include <charconv>
#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace sys {

namespace {

// Callers pass errno as a value because later calls, building this text included, may overwrite
// it. ENOENT on a.txt reads "Cannot write the file a.txt: No such file or directory".
[[noreturn]] void fail(std::string_view what, std::string_view path, int error) {
    std::string text(what);
    text += path;
    text += ": ";
    text += std::strerror(error);
    hx::throwValue(hx::String(std::move(text)));
}

// One write may take fewer bytes than asked, so the loop drops what was written and goes on. On
// false, errno still holds the reason for the caller. Empty input succeeds without a write, which
// leaves an empty file.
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

// "a/b.txt" gives "a", "/b.txt" gives "/", and a bare "b.txt" gives ".", so the result can always
// be opened as a folder.
std::string folderOf(const std::string& path) {
    size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A temporary file is named <target>.tmp-<writer's pid>-<serial>.
constexpr std::string_view TEMPORARY_MARK = ".tmp-";

// The writer's pid from a temporary file's name after its prefix, or 0 when the name is not one.
pid_t writerOf(std::string_view rest) {
    const char* end = rest.data() + rest.size();
    pid_t pid = 0;
    auto [at, error] = std::from_chars(rest.data(), end, pid);
    // Both numbers must be there and nothing may follow: "412-0" gives 412, while "412", "412-"
    // and "412-0x" give 0. A minus sign does parse, so the caller must still refuse negative pids.
    if (error != std::errc() || at == end || *at != '-' || ++at == end) return 0;
    unsigned serial = 0;
    auto [last, serialError] = std::from_chars(at, end, serial);
    return serialError == std::errc() && last == end ? pid : 0;
}

bool alive(pid_t pid) {
    // Signal 0 delivers nothing and only tests that the process exists. EPERM means it exists but
    // belongs to another user, so it counts as alive.
    return ::kill(pid, 0) == 0 || errno == EPERM;
}

// Temp file beside the target, synced, renamed over it, then the folder synced so the
// rename itself survives a power cut.
void writeAtomically(const hx::String& target, std::string_view bytes) {
    const std::string& path = target.str();
    std::string temp = FileSystem::nativePath(target, "Cannot write the file ");
    // What writers killed mid-write left here goes with the next write, so none piles up.
    File::removeOrphanedTemporaries(hx::String(folderOf(path)));
    // With pid 412, the first write of a.txt goes to a.txt.tmp-412-0; writerOf must keep parsing
    // this form.
    temp += TEMPORARY_MARK;
    temp += std::to_string(::getpid());
    // Two threads of this process may write the same file at once.
    static std::atomic<unsigned> serial{0};
    temp += '-';
    temp += std::to_string(serial++);
    // O_TRUNC matters when an earlier process with this same pid left a file of this name: the
    // cleanup spares it, as the pid is alive.
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) fail("Cannot write the file ", path, errno);
    bool ok = writeAll(fd, bytes) && ::fsync(fd) == 0;
    // Saved before close, which may set errno itself. The close error below is taken only when
    // nothing failed earlier, so the first cause is the one reported.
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
    // Best effort: the new file is already in place by now, so a folder that cannot be opened or
    // synced does not fail the write.
    int dir = ::open(folderOf(path).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::string readAll(const hx::String& source) {
    const std::string& path = source.str();
    int fd = ::open(FileSystem::nativePath(source, "Cannot read the file "), O_RDONLY | O_CLOEXEC);
    if (fd < 0) fail("Cannot read the file ", path, errno);
    struct stat st;
    // Opening a folder read-only succeeds, so it has to be caught here to give a clear error.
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
    return hx::String(readAll(path));
}

void File::saveContent(const hx::String& path, const hx::String& content) {
    writeAtomically(path, content.view());
    FileSystem::changed(path);
}

void File::copy(const hx::String& src, const hx::String& dst) {
    // The source is read whole before the target is touched, so a failed read leaves the target as
    // it was.
    writeAtomically(dst, readAll(src));
    FileSystem::changed(dst);
}

int File::removeOrphanedTemporaries(const hx::String& folder) {
    if (FileSystem::holdsNul(folder)) return 0;
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir) return 0;
    int removed = 0;
    while (const dirent* e = ::readdir(dir)) {
        const std::string_view name = e->d_name;
        // The last mark counts, since the target's own name may contain one: "a.tmp-b.tmp-412-0"
        // still yields 412. A name that starts with its only mark has no target and is skipped.
        const size_t mark = name.rfind(TEMPORARY_MARK);
        if (mark == 0 || mark == std::string_view::npos) continue;
        const pid_t writer = writerOf(name.substr(mark + TEMPORARY_MARK.size()));
        // Only a writer that is gone: a live one (this process included) may rename it yet.
        if (writer <= 0 || alive(writer)) continue;
        if (::unlinkat(::dirfd(dir), e->d_name, 0) == 0) ++removed;
    }
    ::closedir(dir);
    return removed;
}

HX_REGISTER {
    hx::bind<File>("sys.io.File")
        .staticMethod("getContent", &File::getContent, hx::arg("path"))
        .staticMethod("saveContent", &File::saveContent, hx::arg("path"), hx::arg("content"))
        .staticMethod("copy", &File::copy, hx::arg("srcPath"), hx::arg("dstPath"));
}

} // namespace sys
