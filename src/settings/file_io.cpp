#include "settings/file_io.h"

#include <cerrno>
#include <system_error>
#include <thread>
#include <utility>

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#else
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace quorvane::settings {
namespace {

constexpr auto kPollInterval = std::chrono::milliseconds(5);

#ifdef _WIN32

// Created exclusively and deleted by the system when its handle closes, also
// when the process dies: the file's existence is the lock.
int tryLock(const std::filesystem::path& lockPath, bool& busy) {
    int descriptor = -1;
    const errno_t error = _wsopen_s(&descriptor, lockPath.c_str(),
                                    _O_CREAT | _O_EXCL | _O_RDWR | _O_BINARY | _O_NOINHERIT | _O_TEMPORARY,
                                    _SH_DENYRW, _S_IREAD | _S_IWRITE);
    if (error == 0) return descriptor;
    busy = error == EEXIST || error == EACCES;
    // A lock file that outlived its holder (power lost while it was held) is
    // removed; a live holder's file cannot be, or is only marked for deletion.
    if (error == EEXIST) _wremove(lockPath.c_str());
    return -1;
}

void unlock(const std::filesystem::path&, int descriptor) {
    _close(descriptor);
}

int writeSome(int descriptor, const char* data, std::size_t size) {
    return _write(descriptor, data, static_cast<unsigned>(size));
}

// The system's ERROR_SHARING_VIOLATION: another writer has the file open.
constexpr unsigned long kSharingViolation = 32;

// Other programs may read the file meanwhile, but none may open it to write.
int tryLockFile(const std::filesystem::path& path, bool& busy) {
    int descriptor = -1;
    const errno_t error = _wsopen_s(&descriptor, path.c_str(), _O_RDWR | _O_BINARY | _O_NOINHERIT, _SH_DENYWR,
                                    _S_IREAD | _S_IWRITE);
    if (error == 0) return descriptor;
    busy = _doserrno == kSharingViolation;
    return -1;
}

bool rewind(int descriptor) {
    return _lseeki64(descriptor, 0, SEEK_SET) == 0;
}

bool cutAt(int descriptor, std::size_t size) {
    // A settings file is far below the 2 GB that a long counts.
    return _chsize(descriptor, static_cast<long>(size)) == 0;
}

int createExclusively(const std::filesystem::path& path) {
    int descriptor = -1;
    const errno_t error =
        _wsopen_s(&descriptor, path.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY | _O_NOINHERIT,
                  _SH_DENYNO, _S_IREAD | _S_IWRITE);
    return error == 0 ? descriptor : -1;
}

bool flushToDisk(int descriptor) {
    return _commit(descriptor) == 0;
}

bool closeFile(int descriptor) {
    return _close(descriptor) == 0;
}

#else

// flock belongs to the open file, so two objects of one process exclude each
// other too, and the system drops it when the holder dies. The holder removes
// the file before unlocking; whoever then gets the lock on the removed file
// sees that the name no longer leads to it and tries again.
int tryLock(const std::filesystem::path& lockPath, bool& busy) {
    const int descriptor = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (descriptor < 0) {
        busy = false;
        return -1;
    }
    busy = true;
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) {
        struct stat held {};
        struct stat named {};
        if (::fstat(descriptor, &held) == 0 && ::stat(lockPath.c_str(), &named) == 0 &&
            held.st_dev == named.st_dev && held.st_ino == named.st_ino) {
            return descriptor;
        }
    }
    ::close(descriptor);
    return -1;
}

void unlock(const std::filesystem::path& lockPath, int descriptor) {
    ::unlink(lockPath.c_str());
    ::close(descriptor);
}

int writeSome(int descriptor, const char* data, std::size_t size) {
    return static_cast<int>(::write(descriptor, data, size));
}

int tryLockFile(const std::filesystem::path& path, bool& busy) {
    const int descriptor = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (descriptor < 0) {
        busy = false;
        return -1;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) == 0) return descriptor;
    busy = errno == EWOULDBLOCK;
    ::close(descriptor);
    return -1;
}

bool rewind(int descriptor) {
    return ::lseek(descriptor, 0, SEEK_SET) == 0;
}

bool cutAt(int descriptor, std::size_t size) {
    return ::ftruncate(descriptor, static_cast<off_t>(size)) == 0;
}

int createExclusively(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0666);
}

bool flushToDisk(int descriptor) {
    return ::fsync(descriptor) == 0;
}

bool closeFile(int descriptor) {
    return ::close(descriptor) == 0;
}

#endif

bool writeAll(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const int count = writeSome(descriptor, bytes.data(), bytes.size());
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) return false;
        bytes.remove_prefix(static_cast<std::size_t>(count));
    }
    return true;
}

// Tries `attempt` until it gives a descriptor, or says the thing is not busy,
// or `wait` is over; -1 then, with `refused` set when it was not busy.
template <typename Attempt>
int retryWhileBusy(std::chrono::milliseconds wait, bool& refused, Attempt attempt) {
    const auto deadline = std::chrono::steady_clock::now() + wait;
    for (;;) {
        bool busy = false;
        const int descriptor = attempt(busy);
        if (descriptor >= 0) return descriptor;
        refused = !busy;
        if (!busy || std::chrono::steady_clock::now() >= deadline) return -1;
        std::this_thread::sleep_for(kPollInterval);
    }
}

}  // namespace

std::optional<FileLock> FileLock::acquire(const std::filesystem::path& lockPath,
                                          std::chrono::milliseconds wait, bool* refused) {
    bool notBusy = false;
    const int descriptor =
        retryWhileBusy(wait, notBusy, [&lockPath](bool& busy) { return tryLock(lockPath, busy); });
    if (refused != nullptr) *refused = notBusy;
    if (descriptor < 0) return std::nullopt;
    return FileLock(lockPath, descriptor);
}

FileLock::FileLock(FileLock&& other) noexcept
    : path_(std::move(other.path_)), descriptor_(std::exchange(other.descriptor_, -1)) {}

FileLock::~FileLock() {
    if (descriptor_ >= 0) unlock(path_, descriptor_);
}

std::optional<LockedFile> LockedFile::open(const std::filesystem::path& path,
                                           std::chrono::milliseconds wait) {
    bool refused = false;
    const int descriptor =
        retryWhileBusy(wait, refused, [&path](bool& busy) { return tryLockFile(path, busy); });
    if (descriptor < 0) return std::nullopt;
    return LockedFile(descriptor);
}

LockedFile::LockedFile(LockedFile&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

LockedFile::~LockedFile() {
    if (descriptor_ >= 0) closeFile(descriptor_);
}

bool LockedFile::rewrite(std::string_view bytes) {
    return rewind(descriptor_) && writeAll(descriptor_, bytes) && cutAt(descriptor_, bytes.size()) &&
           flushToDisk(descriptor_);
}

bool writeNewFile(const std::filesystem::path& path, std::string_view bytes) {
    const int descriptor = createExclusively(path);
    if (descriptor < 0) return false;
    bool written = writeAll(descriptor, bytes);
    // On the disk before the rename: a power loss then leaves the old file or
    // the new one, never an empty one.
    written = written && flushToDisk(descriptor);
    written = closeFile(descriptor) && written;
    if (!written) {
        std::error_code ignored;
        std::filesystem::remove(path, ignored);
    }
    return written;
}

namespace {

bool pathTaken(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
}

void removeTemporary(const std::filesystem::path& temporary) {
    std::error_code ignored;
    std::filesystem::remove(temporary, ignored);
    std::filesystem::path journal = temporary;
    journal += "-journal";
    std::filesystem::remove(journal, ignored);
}

}  // namespace

bool writeThenRename(const std::filesystem::path& target, std::string_view mark,
                     const std::function<bool(const std::filesystem::path& temporary)>& write,
                     bool mayReplace) {
    constexpr int kTemporaryNames = 100;
    if (!mayReplace && pathTaken(target)) return false;
    std::filesystem::path temporary;
    for (int number = 1; number <= kTemporaryNames && temporary.empty(); ++number) {
        std::filesystem::path candidate = target;
        candidate += std::string(mark) + std::to_string(number);
        if (!pathTaken(candidate)) temporary = std::move(candidate);
    }
    if (temporary.empty()) return false;
    // Checked again just before the rename, which would replace a file.
    if (!write(temporary) || (!mayReplace && pathTaken(target))) {
        removeTemporary(temporary);
        return false;
    }
    std::error_code error;
    std::filesystem::rename(temporary, target, error);
    if (error) {
        removeTemporary(temporary);
        return false;
    }
    return true;
}

}  // namespace quorvane::settings
