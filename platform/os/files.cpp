#include "platform/os/files.h"

#include "platform/os/codepage.h"
#include "platform/os/errors.h"

#include <cerrno>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace os {

namespace fs = std::filesystem;

namespace {

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    int release()
    {
        int fd = fd_;
        fd_ = -1;
        return fd;
    }

private:
    int fd_;
};

std::string ioMessage(const std::string& action, const std::string& path, int errorNumber)
{
    return "Не удалось " + action + " файл " + path + ": " + describeErrno(errorNumber);
}

// A folder as folderOf gives it; the empty folder of a bare name is the current one.
fs::path folderPath(const std::string& folder)
{
    return folder.empty() ? fs::path(".") : fs::path(folder);
}

// The replacement takes the owner and group of the file it replaces where the system lets this
// process give them (root: both; others: a group they belong to), so that a save by another
// user does not take the file from its owner. Refusal is not a failed write.
void keepOwner(int fd, const struct stat& target)
{
    if (target.st_uid == ::geteuid() && target.st_gid == ::getegid())
        return;
    if (::fchown(fd, target.st_uid, target.st_gid) != 0)
        (void)::fchown(fd, static_cast<uid_t>(-1), target.st_gid);
}

// A write's temporary file is named "." + the target's name + kTemporaryMark + six characters,
// and its writer holds it locked until it has been renamed over the target.
constexpr std::string_view kTemporaryMark = ".saving-";
constexpr size_t kTemporarySuffix = 6;

bool isTemporaryName(std::string_view name)
{
    size_t mark = name.rfind(kTemporaryMark);
    return name.size() > 1 && name.front() == '.' && mark != std::string_view::npos && mark > 1
           && name.size() == mark + kTemporaryMark.size() + kTemporarySuffix;
}

// Removes the temporary files that writes killed before their rename left in the folder: those
// that no writer holds locked. One younger than a second is left alone, as its writer may not
// have locked it yet.
void removeAbandonedTemporaries(const std::string& folder)
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    std::error_code error;
    fs::directory_iterator entries(folderPath(folder), error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (!isTemporaryName(name))
            continue;
        const std::string path = entries->path().string();
        FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
        struct stat st;
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        const bool young =
            st.st_mtim.tv_sec + 1 > now.tv_sec
            || (st.st_mtim.tv_sec + 1 == now.tv_sec && st.st_mtim.tv_nsec > now.tv_nsec);
        if (!young && ::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.c_str());
    }
}

}  // namespace

std::string folderOf(const std::string& path)
{
    return fs::path(path).remove_filename().string();
}

std::string fileNameOf(const std::string& path)
{
    return fs::path(path).filename().string();
}

std::string resolveFileName(const std::string& path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) == 0)
        return path;
    std::string folder = folderOf(path);
    std::string wanted = foldCase(fileNameOf(path));
    if (wanted.empty())
        return path;
    std::error_code error;
    fs::directory_iterator entries(folderPath(folder), error);
    // Of several entries that differ only in case, the first in byte order, so that the choice
    // does not depend on the order in which the folder lists them.
    std::string found;
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::string name = entries->path().filename().string();
        if ((found.empty() || name < found) && foldCase(name) == wanted)
            found = std::move(name);
    }
    return found.empty() ? path : folder + found;
}

std::string readWholeFile(const std::string& path)
{
    std::string resolved = resolveFileName(path);
    FileDescriptor fd(::open(resolved.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0)
        throw FileOpenError(ioMessage("открыть", resolved, errno));
    struct stat st;
    if (::fstat(fd.get(), &st) != 0)
        throw FileOpenError(ioMessage("открыть", resolved, errno));
    if (S_ISDIR(st.st_mode))
        throw FileOpenError(ioMessage("открыть", resolved, EISDIR));
    std::string content;
    if (st.st_size > 0)
        content.reserve(static_cast<size_t>(st.st_size));
    char buffer[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd.get(), buffer, sizeof buffer);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileOpenError(ioMessage("прочитать", resolved, errno));
        }
        if (n == 0)
            break;
        content.append(buffer, static_cast<size_t>(n));
    }
    return content;
}

PreparedReplacement::PreparedReplacement(const std::string& path, std::string_view bytes,
                                         LinkAtTarget linkAtTarget)
    : PreparedReplacement(path, std::span<const std::string_view>(&bytes, 1), linkAtTarget)
{
}

PreparedReplacement::PreparedReplacement(const std::string& path,
                                         std::span<const std::string_view> pieces,
                                         LinkAtTarget linkAtTarget)
    : PreparedReplacement(
        path,
        [pieces](const ByteSink& sink) {
            for (std::string_view piece : pieces)
                sink(piece);
        },
        linkAtTarget)
{
}

PreparedReplacement::PreparedReplacement(const std::string& path, const ByteProducer& produce,
                                         LinkAtTarget linkAtTarget)
    : target_(resolveFileName(path))
{
    struct stat link;
    const bool isLink = ::lstat(target_.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    if (isLink && linkAtTarget == LinkAtTarget::Follow) {
        // The link stays a link: the file it points to is the one replaced.
        if (char* real = ::realpath(target_.c_str(), nullptr)) {
            target_ = real;
            std::free(real);
        }
    }
    // A link that is replaced lends the new file nothing of what it points to.
    const bool replacesLink = isLink && linkAtTarget == LinkAtTarget::Replace;
    // Renaming over a file needs only the folder's permission: a file this user may not write
    // (mode 0444, another owner's) is refused and stays as it is, as a write in place would be.
    // A folder cannot be renamed over; it is refused before anything is written.
    struct stat st;
    const bool existing = !replacesLink && ::stat(target_.c_str(), &st) == 0;
    if (existing && S_ISDIR(st.st_mode))
        throw IoError(ioMessage("записать", target_, EISDIR));
    if (existing && ::faccessat(AT_FDCWD, target_.c_str(), W_OK, AT_EACCESS) != 0)
        throw IoError(ioMessage("записать", target_, errno));
    std::string folder = folderOf(target_);
    removeAbandonedTemporaries(folder);
    std::string pattern = folder + "." + fileNameOf(target_) + std::string(kTemporaryMark)
                          + std::string(kTemporarySuffix, 'X');
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    FileDescriptor fd(::mkstemp(name.data()));
    if (fd.get() < 0)
        throw IoError(ioMessage("записать", target_, errno));
    const std::string temporary(name.data());
    auto fail = [&](int errorNumber) {
        ::unlink(temporary.c_str());
        throw IoError(ioMessage("записать", target_, errorNumber));
    };
    // Locked until renamed, through a second descriptor of the same open file that outlives
    // the close below, so that no other write takes it for one a killed writer left.
    if (::flock(fd.get(), LOCK_EX) != 0)
        fail(errno);
    FileDescriptor lock(::fcntl(fd.get(), F_DUPFD_CLOEXEC, 0));
    if (lock.get() < 0)
        fail(errno);

    mode_t mode = 0644;
    if (existing) {
        keepOwner(fd.get(), st);
        mode = st.st_mode & 07777;  // after the owner: a change of owner clears set-id bits
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd.get(), mode) != 0)
        fail(errno);

    const ByteSink writePiece = [&](std::string_view piece) {
        const char* data = piece.data();
        size_t left = piece.size();
        while (left > 0) {
            ssize_t n = ::write(fd.get(), data, left);
            if (n < 0) {
                if (errno == EINTR)
                    continue;
                throw IoError(ioMessage("записать", target_, errno));
            }
            data += n;
            left -= static_cast<size_t>(n);
        }
    };
    try {
        produce(writePiece);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    if (::fsync(fd.get()) != 0)
        fail(errno);
    if (::close(fd.release()) != 0)
        fail(errno);
    temporary_ = temporary;
    lock_ = lock.release();
}

PreparedReplacement::PreparedReplacement(PreparedReplacement&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::exchange(other.temporary_, std::string())),
      lock_(std::exchange(other.lock_, -1))
{
}

PreparedReplacement::~PreparedReplacement()
{
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    if (lock_ >= 0)
        ::close(lock_);
}

void PreparedReplacement::commit(FolderFlush flush)
{
    if (temporary_.empty())
        throw IoError(ioMessage("записать", target_, EINVAL));
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        const int errorNumber = errno;
        ::unlink(temporary_.c_str());
        temporary_.clear();
        throw IoError(ioMessage("записать", target_, errorNumber));
    }
    temporary_.clear();
    FileDescriptor lock(std::exchange(lock_, -1));
    // The rename itself is made durable by flushing the folder.
    if (flush == FolderFlush::Now)
        flushFolder(folderOf(target_));
}

void flushFolder(const std::string& folder)
{
    FileDescriptor directory(
        ::open(folderPath(folder).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0)
        ::fsync(directory.get());
}

void writeFileAtomically(const std::string& path, std::string_view bytes, LinkAtTarget linkAtTarget)
{
    PreparedReplacement(path, bytes, linkAtTarget).commit();
}

void writeFileAtomically(const std::string& path, std::span<const std::string_view> pieces,
                         LinkAtTarget linkAtTarget)
{
    PreparedReplacement(path, pieces, linkAtTarget).commit();
}

void writeFileAtomically(const std::string& path, const ByteProducer& produce,
                         LinkAtTarget linkAtTarget)
{
    PreparedReplacement(path, produce, linkAtTarget).commit();
}

bool fileExists(const std::string& path)
{
    struct stat st;
    return ::stat(resolveFileName(path).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool folderExists(const std::string& path)
{
    struct stat st;
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

void deleteFile(const std::string& path)
{
    std::string resolved = resolveFileName(path);
    if (::unlink(resolved.c_str()) != 0 && errno != ENOENT)
        throw IoError(ioMessage("удалить", resolved, errno));
}

std::string programFolder()
{
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error || executable.empty())
        return "./";
    return folderOf(executable.string());
}

std::vector<std::string> listFolder(const std::string& folder)
{
    std::error_code error;
    fs::directory_iterator entries(folderPath(folder), error);
    std::vector<std::string> names;
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        std::error_code ignored;
        if (entries->is_regular_file(ignored))
            names.push_back(entries->path().filename().string());
    }
    if (error)
        throw FileOpenError("Не удалось открыть папку " + folder + ": "
                            + describeErrno(error.value()));
    return names;
}

}  // namespace os
