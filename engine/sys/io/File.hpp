#pragma once
// The script File class: whole-file reads and writes. A path holding a NUL byte throws.
#include "hx/String.hpp"

namespace sys {

class File {
public:
    // The file's bytes as text; throws when it cannot be read.
    static hx::String getContent(const hx::String& path);
    // Creates or replaces the file with exactly these bytes. The write is atomic: a
    // temporary file in the same folder, synced and renamed over the old one, then the
    // folder synced, so a reader or a crash sees the old file or the new one whole. A
    // missing folder is not created: the write throws, as every other failure does. Each
    // write first clears the folder of dead writers' temporary files.
    static void saveContent(const hx::String& path, const hx::String& content);
    // Copies the file's bytes to `dst` (written the same atomic way).
    static void copy(const hx::String& src, const hx::String& dst);
    // Removes the temporary files that writers killed mid-write left in the folder (their
    // process is gone), whatever file they were writing; answers how many. Files of a live
    // writer stay.
    static int removeOrphanedTemporaries(const hx::String& folder);
};

} // namespace sys
