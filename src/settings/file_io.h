#pragma once
// What the settings writer needs from the file system beyond the standard
// library: an exclusive lock between processes, and a new file that is on the
// disk before it is renamed into place. Only the C runtime (POSIX calls on
// Linux, <io.h> on Windows), so the core stays free of <windows.h>.
#include <chrono>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>

namespace quorvane::settings {

// Held while it lives. The lock is a file at the given path that is there only
// while someone holds it. A writer that dies holding it never blocks the next
// one: the system drops its lock with it (Windows deletes the file too; on
// Linux the next writer takes the file over and removes it when done).
class FileLock {
public:
    // Waits up to `wait` for the lock; nullopt when it could not be had in time
    // or the lock file could not be created. `refused`, when given, tells the
    // second: the folder takes no new file, so no writer could hold the lock.
    static std::optional<FileLock> acquire(const std::filesystem::path& lockPath,
                                           std::chrono::milliseconds wait, bool* refused = nullptr);

    FileLock(FileLock&& other) noexcept;
    FileLock& operator=(FileLock&&) = delete;
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;
    ~FileLock();

private:
    FileLock(std::filesystem::path lockPath, int descriptor)
        : path_(std::move(lockPath)), descriptor_(descriptor) {}

    std::filesystem::path path_;
    int descriptor_ = -1;
};

// A file that exists, opened for writing and locked against every other
// writer that opens it this way: for a folder where neither a lock file nor a
// temporary can be made, so the file is rewritten where it is.
class LockedFile {
public:
    // Waits up to `wait` while another writer holds the file; nullopt when it
    // could not be had in time, or does not exist, or may not be written.
    static std::optional<LockedFile> open(const std::filesystem::path& path, std::chrono::milliseconds wait);

    LockedFile(LockedFile&& other) noexcept;
    LockedFile& operator=(LockedFile&&) = delete;
    LockedFile(const LockedFile&) = delete;
    LockedFile& operator=(const LockedFile&) = delete;
    ~LockedFile();

    // The file holds `bytes` and nothing else, flushed to the disk. Not atomic:
    // a power cut in the middle leaves part of it.
    bool rewrite(std::string_view bytes);

private:
    explicit LockedFile(int descriptor) : descriptor_(descriptor) {}

    int descriptor_ = -1;
};

// The one way a file is replaced whole: `write` makes the new content at a
// free temporary name beside `target` (`target` + `mark` + a number; a name
// left taken by a writer that was killed is skipped), which is then renamed
// over `target`, so `target` is either as it was or wholly new. When a step
// fails, the temporary and a "-journal" beside it are removed. Unless
// `mayReplace`, an existing `target` is kept and the call fails.
bool writeThenRename(const std::filesystem::path& target, std::string_view mark,
                     const std::function<bool(const std::filesystem::path& temporary)>& write,
                     bool mayReplace = true);

// Creates `path`, which must not exist yet (no file, directory or link of that
// name: nothing is followed or reused), writes `bytes` and flushes them to the
// disk. False, leaving nothing behind, when any step fails.
bool writeNewFile(const std::filesystem::path& path, std::string_view bytes);

}  // namespace quorvane::settings
