/*
 * Loads a regular file into a string through POSIX calls, within a byte cap. Read opens the path,
 * checks type and size on the open descriptor, reads to the end of the file and hands the bytes
 * over only on success. FileHandle closes the descriptor on each way out.
 */
#include "engine/core/FileReader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace sf {
namespace {

// Owns one descriptor. Copying is deleted because two owners would close the same number twice.
class FileHandle {
public:
    explicit FileHandle(int descriptor) : fd(descriptor) {}
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;
    ~FileHandle() {
        if (fd >= 0) ::close(fd);
    }
    [[nodiscard]] int get() const noexcept { return fd; }

private:
    int fd;
};

std::string Failure(const std::string& path, const std::string& reason) { return path + ": " + reason; }

} // namespace

std::string FileReader::Read(const std::string& path, std::string& text, std::size_t maxBytes) {
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer.
    const FileHandle file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (file.get() < 0) return Failure(path, std::string("cannot open: ") + std::strerror(errno));
    struct stat info {};
    // Asking the descriptor, not the path, describes the very file being read, even if the path is
    // replaced meanwhile.
    if (::fstat(file.get(), &info) != 0) return Failure(path, std::string("cannot read: ") + std::strerror(errno));
    if (!S_ISREG(info.st_mode)) return Failure(path, "not a regular file");
    const std::string limit = "larger than the limit of " + std::to_string(maxBytes) + " bytes";
    if (static_cast<unsigned long long>(info.st_size) > maxBytes) return Failure(path, limit);
    std::string contents(static_cast<std::size_t>(info.st_size), '\0');
    std::size_t filled = 0;
    // One byte past the cap tells a file that grew after fstat.
    for (;;) {
        if (filled == contents.size()) {
            if (contents.size() > maxBytes) return Failure(path, limit);
            // With a cap of 10 and a 10-byte file the buffer grows to 11: a read of 0 then ends
            // the loop, while an eleventh byte fills it and fails the check above.
            contents.resize(std::min(maxBytes + 1, contents.size() + 4096));
        }
        const ssize_t got = ::read(file.get(), contents.data() + filled, contents.size() - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return Failure(path, std::string("cannot read: ") + std::strerror(errno));
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    // Drops the unused tail, which also covers a file that shrank after fstat.
    contents.resize(filled);
    text = std::move(contents);
    return {};
}

} // namespace sf
