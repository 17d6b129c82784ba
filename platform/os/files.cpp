#include "platform/os/files.h"

#include "platform/os/codepage.h"
#include "platform/os/errors.h"
#include "platform/os/large_pages.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <list>
#include <sys/file.h>
#include <sys/stat.h>
#include <system_error>
#include <thread>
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
    FileDescriptor(FileDescriptor&& other) noexcept : fd_(other.release()) {}
    FileDescriptor& operator=(FileDescriptor&& other) noexcept
    {
        if (this != &other) {
            if (fd_ >= 0)
                ::close(fd_);
            fd_ = other.release();
        }
        return *this;
    }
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

// A path as messages show it: a zero byte, which would end the message where it stands, is shown
// as "\0".
std::string shownPath(const std::string& path)
{
    std::string shown;
    for (char c : path)
        if (c == '\0')
            shown += "\\0";
        else
            shown += c;
    return shown;
}

std::string ioText(const std::string& action, const std::string& path, const std::string& why)
{
    return "Не удалось " + action + " файл " + shownPath(path) + ": " + why;
}

std::string ioMessage(const std::string& action, const std::string& path, int errorNumber)
{
    return ioText(action, path, describeErrno(errorNumber));
}

// A path holding a zero byte names no file: the system would take only the part before it.
bool holdsZeroByte(const std::string& path)
{
    return path.find('\0') != std::string::npos;
}

constexpr const char* kZeroByteInName = "в имени файла есть нулевой байт";

EntryKind kindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return EntryKind::File;
    if (S_ISDIR(mode))
        return EntryKind::Folder;
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return EntryKind::Device;
    if (S_ISFIFO(mode))
        return EntryKind::Fifo;
    if (S_ISSOCK(mode))
        return EntryKind::Socket;
    return EntryKind::Other;
}

// An entry as lstat and stat see it.
struct Looked {
    EntryKind kind = EntryKind::Missing;
    bool link = false;
    struct stat st {};  // what the entry, its link followed, is (for a file, a folder, ...)
    int error = 0;      // why it could not be looked at (Missing, BrokenLink, Other)
};

Looked lookAt(const std::string& path)
{
    Looked looked;
    struct stat own;
    if (::lstat(path.c_str(), &own) != 0) {
        looked.error = errno;
        looked.kind = errno == ENOENT ? EntryKind::Missing : EntryKind::Other;
        return looked;
    }
    looked.link = S_ISLNK(own.st_mode);
    if (!looked.link) {
        looked.st = own;
        looked.kind = kindOfMode(own.st_mode);
        return looked;
    }
    if (::stat(path.c_str(), &looked.st) != 0) {
        looked.error = errno;
        looked.kind = errno == ENOENT || errno == ENOTDIR || errno == ELOOP ? EntryKind::BrokenLink
                                                                            : EntryKind::Other;
        return looked;
    }
    looked.kind = kindOfMode(looked.st.st_mode);
    return looked;
}

std::string linkTargetOf(const std::string& path)
{
    std::error_code error;
    const fs::path target = fs::read_symlink(path, error);
    return error ? std::string() : target.string();
}

// Why the entry is not an ordinary file, as said after "файл NAME: " in messages. For a link it
// says where the link leads.
std::string notAFile(const Looked& looked, const std::string& path)
{
    if (looked.kind == EntryKind::BrokenLink)
        return looked.error == ELOOP
                   ? "это ссылка, которая ведёт по кругу, а не файл"
                   : "это ссылка на несуществующий файл " + shownPath(linkTargetOf(path));
    const char* what = "не обычный файл";
    const char* onWhat = "не обычный файл";
    switch (looked.kind) {
    case EntryKind::Folder:
        what = "папка";
        onWhat = "папку";
        break;
    case EntryKind::Device:
        what = onWhat = "устройство";
        break;
    case EntryKind::Fifo:
        what = onWhat = "именованный канал";
        break;
    case EntryKind::Socket:
        what = onWhat = "сокет";
        break;
    default:
        break;
    }
    if (!looked.link)
        return std::string("это ") + what + ", а не файл";
    std::string target;
    if (char* real = ::realpath(path.c_str(), nullptr)) {
        target = real;
        std::free(real);
    } else {
        target = linkTargetOf(path);
    }
    return std::string("это ссылка на ") + onWhat + " " + shownPath(target) + ", а не на файл";
}

FileIdentity identityFrom(const struct stat& st)
{
    return FileIdentity{st.st_dev, st.st_ino, st.st_size, st.st_mtim, st.st_ctim};
}

bool older(const struct stat& st, const timespec& now, time_t seconds)
{
    return st.st_mtim.tv_sec + seconds < now.tv_sec
           || (st.st_mtim.tv_sec + seconds == now.tv_sec && st.st_mtim.tv_nsec <= now.tv_nsec);
}

timespec timeNow()
{
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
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

// A set's journal is named kJournalMark + six characters, one in each folder of the set's files,
// and its writer holds them locked until the set is renamed into place. It holds, each ended by a
// zero byte: the header line, then for every file of the set its temporary file's and its
// target's absolute paths and the temporary's device, inode and size, then the end mark. A
// journal without its end mark was being written when its writer was killed, before any rename.
constexpr std::string_view kJournalMark = ".saving-set-";
constexpr std::string_view kJournalHeader = "replacement set 1";
constexpr std::string_view kJournalEnd = "end";
// More than any set's journal needs; a larger file of that name is no journal of ours.
constexpr off_t kJournalLimit = 1 << 20;

bool isJournalName(std::string_view name)
{
    return name.size() == kJournalMark.size() + kTemporarySuffix && name.starts_with(kJournalMark);
}

struct JournalEntry {
    std::string temporary, target;
    FileIdentity identity;  // of the temporary file: device, inode and size
    friend bool operator==(const JournalEntry&, const JournalEntry&) = default;
};

// The entries of a journal's bytes; none when they are no whole journal.
std::optional<std::vector<JournalEntry>> parseJournal(std::string_view bytes)
{
    std::vector<std::string_view> fields;
    for (size_t start = 0; start < bytes.size();) {
        const size_t end = bytes.find('\0', start);
        if (end == std::string_view::npos)
            return std::nullopt;
        fields.push_back(bytes.substr(start, end - start));
        start = end + 1;
    }
    constexpr size_t kPerEntry = 5;
    if (fields.size() < 2 || fields.front() != kJournalHeader || fields.back() != kJournalEnd
        || (fields.size() - 2) % kPerEntry != 0)
        return std::nullopt;
    auto number = [](std::string_view text) -> std::optional<unsigned long long> {
        if (text.empty() || text.size() > 20)
            return std::nullopt;
        unsigned long long value = 0;
        for (char c : text) {
            if (c < '0' || c > '9')
                return std::nullopt;
            value = value * 10 + static_cast<unsigned long long>(c - '0');
        }
        return value;
    };
    std::vector<JournalEntry> entries;
    for (size_t i = 1; i + kPerEntry < fields.size(); i += kPerEntry) {
        const auto device = number(fields[i + 2]), inode = number(fields[i + 3]),
                   size = number(fields[i + 4]);
        if (fields[i].empty() || fields[i + 1].empty() || !device || !inode || !size)
            return std::nullopt;
        JournalEntry entry;
        entry.temporary = fields[i];
        entry.target = fields[i + 1];
        entry.identity.device = static_cast<dev_t>(*device);
        entry.identity.inode = static_cast<ino_t>(*inode);
        entry.identity.size = static_cast<off_t>(*size);
        entries.push_back(std::move(entry));
    }
    return entries;
}

// The whole content of an open journal, within kJournalLimit.
std::optional<std::string> readJournal(int fd)
{
    struct stat st;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > kJournalLimit)
        return std::nullopt;
    std::string bytes(static_cast<size_t>(st.st_size), '\0');
    size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::pread(fd, bytes.data() + got, bytes.size() - got, off_t(got));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        got += size_t(n);
    }
    bytes.resize(got);
    return bytes;
}

// The folder's journal files, by path.
std::vector<std::string> journalsOf(const std::string& folder)
{
    std::vector<std::string> journals;
    std::error_code error;
    fs::directory_iterator entries(folderPath(folder), error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error))
        if (isJournalName(entries->path().filename().string()))
            journals.push_back(entries->path().string());
    return journals;
}

std::string absolutePath(const std::string& path)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

// The temporary files that the folder's journals list: a set killed part way still needs them.
std::vector<std::string> temporariesOfJournals(const std::string& folder)
{
    std::vector<std::string> listed;
    for (const std::string& journal : journalsOf(folder)) {
        FileDescriptor fd(::open(journal.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
        if (fd.get() < 0)
            continue;
        if (const auto bytes = readJournal(fd.get()))
            if (const auto entries = parseJournal(*bytes))
                for (const JournalEntry& entry : *entries)
                    listed.push_back(entry.temporary);
    }
    return listed;
}

// Removes the temporary files that writes killed before their rename left in the folder: those
// that no writer holds locked and no journal lists. One younger than a second is left alone, as
// its writer may not have locked it yet.
void removeAbandonedTemporaries(const std::string& folder)
{
    const timespec now = timeNow();
    std::optional<std::vector<std::string>> listed;
    std::error_code error;
    fs::directory_iterator entries(folderPath(folder), error);
    for (; !error && entries != fs::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (!isTemporaryName(name))
            continue;
        const std::string path = entries->path().string();
        FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
        struct stat st;
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)
            || !older(st, now, 1))
            continue;
        if (!listed)
            listed = temporariesOfJournals(folder);
        if (std::find(listed->begin(), listed->end(), absolutePath(path)) != listed->end())
            continue;
        if (::flock(fd.get(), LOCK_EX | LOCK_NB) == 0)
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

EntryKind entryKind(const std::string& path)
{
    const std::string resolved = resolveFileName(path);
    return holdsZeroByte(resolved) ? EntryKind::Other : lookAt(resolved).kind;
}

std::optional<FileIdentity> identityOf(const std::string& path)
{
    const std::string resolved = resolveFileName(path);
    struct stat st;
    if (holdsZeroByte(resolved) || ::stat(resolved.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return identityFrom(st);
}

namespace {

// An ordinary file opened for a whole read, with its state when opened.
struct OpenedForReading {
    std::string resolved;
    FileDescriptor fd;
    struct stat st;
};

OpenedForReading openForReading(const std::string& path)
{
    OpenedForReading file{resolveFileName(path), FileDescriptor(-1), {}};
    const std::string& resolved = file.resolved;
    if (holdsZeroByte(resolved))
        throw FileOpenError(ioText("открыть", resolved, kZeroByteInName));
    // What the entry is is looked at before it is opened: opening a device or a named pipe may
    // itself wait or act.
    Looked looked = lookAt(resolved);
    if (looked.kind == EntryKind::Missing || looked.kind == EntryKind::Other)
        throw FileOpenError(ioMessage("открыть", resolved, looked.error));
    if (looked.kind != EntryKind::File)
        throw FileOpenError(ioText("открыть", resolved, notAFile(looked, resolved)));
    // Without blocking, so that an entry replaced by a named pipe since it was looked at does not
    // wait for a writer; it is then refused as what it has become.
    file.fd =
        FileDescriptor(::open(resolved.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY));
    if (file.fd.get() < 0)
        throw FileOpenError(ioMessage("открыть", resolved, errno));
    if (::fstat(file.fd.get(), &file.st) != 0)
        throw FileOpenError(ioMessage("открыть", resolved, errno));
    if (!S_ISREG(file.st.st_mode)) {
        looked.kind = kindOfMode(file.st.st_mode);
        throw FileOpenError(ioText("открыть", resolved, notAFile(looked, resolved)));
    }
    return file;
}

// Room for `size` bytes in the text after its `start` bytes (the rest dropped), and `room` more
// bytes of capacity; refused with the message that memory is short.
void makeRoom(std::string& text, size_t start, size_t size, size_t room,
              const OpenedForReading& file)
{
    try {
        const size_t wanted = start + size + room;
        // A table read whole is tens of megabytes of fresh memory.
        text.reserve(largeCapacityFor(wanted));
        prepareLargePages(text.data(), text.capacity(), start + size);
        text.resize(start + size);
    } catch (const std::exception&) {
        throw FileOpenError(ioText("прочитать", file.resolved,
                                   "не хватает памяти, чтобы прочитать файл размером "
                                       + std::to_string(file.st.st_size) + " байт"));
    }
}

// Fills the text from `start` on by as few reads as the system allows and cuts it where the file
// ended (a file that shrank meanwhile).
void readInto(std::string& text, size_t start, const OpenedForReading& file)
{
    size_t got = start;
    while (got < text.size()) {
        const ssize_t n = ::read(file.fd.get(), text.data() + got, text.size() - got);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            throw FileOpenError(ioMessage("прочитать", file.resolved, errno));
        }
        if (n == 0)
            break;
        got += static_cast<size_t>(n);
    }
    text.resize(got);
}

}  // namespace

std::string readWholeFile(const std::string& path, FileIdentity* identity)
{
    const OpenedForReading file = openForReading(path);
    // One buffer of the size the file has; a file that grows meanwhile is read up to that size.
    std::string content;
    makeRoom(content, 0, static_cast<size_t>(file.st.st_size), 0, file);
    readInto(content, 0, file);
    if (identity != nullptr)
        *identity = identityFrom(file.st);
    return content;
}

SplitContent readWholeFileSplit(const std::string& path,
                                const std::function<size_t(std::string_view start)>& headLength,
                                FileIdentity* identity)
{
    const OpenedForReading file = openForReading(path);
    const size_t size = static_cast<size_t>(file.st.st_size);
    SplitContent content;
    makeRoom(content.head, 0, std::min(size, kSplitProbe), 0, file);
    readInto(content.head, 0, file);
    const size_t head = std::min(headLength(content.head), content.head.size());
    // The bytes read past the head start the rest.
    const size_t read = content.head.size() - head;
    const size_t rest = size - head;
    makeRoom(content.rest, 0, rest, std::max<size_t>(rest / 8, 64 * 1024), file);
    std::memcpy(content.rest.data(), content.head.data() + head, read);
    content.head.resize(head);
    readInto(content.rest, read, file);
    if (identity != nullptr)
        *identity = identityFrom(file.st);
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
    if (holdsZeroByte(target_))
        throw IoError(ioText("записать", target_, kZeroByteInName));
    const Looked looked = lookAt(target_);
    // A link that is replaced lends the new file nothing of what it points to.
    const bool replacesLink = looked.link && linkAtTarget == LinkAtTarget::Replace;
    // Only an ordinary file is replaced, and a new one made only where nothing stands: a folder,
    // a device, a named pipe or a socket (or a link to one, or a followed link to nothing) is
    // refused before anything is written, saying what it is.
    if (!replacesLink && looked.kind == EntryKind::Other)
        throw IoError(ioMessage("записать", target_, looked.error));
    if (!replacesLink && looked.kind != EntryKind::File && looked.kind != EntryKind::Missing)
        throw IoError(ioText("записать", target_, notAFile(looked, target_)));
    if (looked.link && linkAtTarget == LinkAtTarget::Follow) {
        // The link stays a link: the file it points to is the one replaced.
        if (char* real = ::realpath(target_.c_str(), nullptr)) {
            target_ = real;
            std::free(real);
        }
    }
    // Renaming over a file needs only the folder's permission: a file this user may not write
    // (mode 0444, another owner's) is refused and stays as it is, as a write in place would be.
    const bool existing = !replacesLink && looked.kind == EntryKind::File;
    const struct stat& st = looked.st;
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

    // The disk is started on each stretch of the bytes as soon as it is written, so that it
    // writes while the rest is still being made rather than only after.
    constexpr off_t kStartedEvery = off_t{1} << 20;
    off_t bytesWritten = 0;
    off_t bytesStarted = 0;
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
            bytesWritten += n;
        }
        if (bytesWritten - bytesStarted >= kStartedEvery) {
            ::sync_file_range(fd.get(), bytesStarted, bytesWritten - bytesStarted,
                              SYNC_FILE_RANGE_WRITE);
            bytesStarted = bytesWritten;
        }
    };
    try {
        produce(writePiece);
    } catch (...) {
        ::unlink(temporary.c_str());
        throw;
    }
    // The disk starts on the bytes now; commit() waits for them. A set's files thus go to the
    // disk together, and the wait for the first covers much of the others'.
    ::sync_file_range(fd.get(), 0, 0, SYNC_FILE_RANGE_WRITE);
    struct stat written;
    if (::fstat(fd.get(), &written) != 0)
        fail(errno);
    identity_ = identityFrom(written);
    if (::close(fd.release()) != 0)
        fail(errno);
    temporary_ = temporary;
    lock_ = lock.release();
}

PreparedReplacement::PreparedReplacement(PreparedReplacement&& other) noexcept
    : target_(std::move(other.target_)), temporary_(std::exchange(other.temporary_, std::string())),
      identity_(other.identity_), lock_(std::exchange(other.lock_, -1)), flushed_(other.flushed_)
{
}

PreparedReplacement::~PreparedReplacement()
{
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
    if (lock_ >= 0)
        ::close(lock_);
}

void PreparedReplacement::flushContents()
{
    if (temporary_.empty())
        throw IoError(ioMessage("записать", target_, EINVAL));
    if (flushed_)
        return;
    if (::fsync(lock_) != 0) {
        const int errorNumber = errno;
        ::unlink(temporary_.c_str());
        temporary_.clear();
        throw IoError(ioMessage("записать", target_, errorNumber));
    }
    flushed_ = true;
}

namespace {

// Drops the last hold on a file that a rename replaced on a thread of its own: freeing a large
// file's cached pages and blocks takes milliseconds that the save need not wait for. A small
// file, or one where no thread can be started, is dropped here.
void releaseInBackground(FileDescriptor replaced)
{
    constexpr off_t kLarge = off_t{1} << 20;
    struct stat st;
    if (replaced.get() < 0 || ::fstat(replaced.get(), &st) != 0 || st.st_size < kLarge)
        return;
    try {
        std::thread([fd = replaced.get()] { ::close(fd); }).detach();
        replaced.release();
    } catch (const std::system_error&) {
        // closed as it goes out of scope
    }
}

}  // namespace

void PreparedReplacement::commit(FolderFlush flush)
{
    flushContents();
    // The file replaced is held until the rename is done, so that it is freed afterwards and
    // not by the rename itself.
    FileDescriptor replaced(::open(target_.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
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
    releaseInBackground(std::move(replaced));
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

namespace {

// A journal written for a set: held locked by its writer from its creation until it is removed.
class Journal {
public:
    // Writes and flushes the journal of the prepared files into the folder. Raises IoError
    // naming the first file of the set.
    Journal(const std::string& folder, const std::vector<const PreparedReplacement*>& files)
    {
        std::string pattern =
            folder + std::string(kJournalMark) + std::string(kTemporarySuffix, 'X');
        FileDescriptor fd(::mkstemp(pattern.data()));
        const std::string& first = files.front()->target();
        if (fd.get() < 0)
            throw IoError(ioMessage("записать", first, errno));
        path_ = pattern;
        lock_ = fd.release();
        auto fail = [&](int errorNumber) {
            remove();
            throw IoError(ioMessage("записать", first, errorNumber));
        };
        if (::flock(lock_, LOCK_EX) != 0)
            fail(errno);
        std::string bytes(kJournalHeader);
        bytes += '\0';
        for (const PreparedReplacement* file : files) {
            const FileIdentity& identity = file->identity();
            for (const std::string& field :
                 {absolutePath(file->temporary()), absolutePath(file->target()),
                  std::to_string(identity.device), std::to_string(identity.inode),
                  std::to_string(identity.size)}) {
                bytes += field;
                bytes += '\0';
            }
        }
        bytes += kJournalEnd;
        bytes += '\0';
        for (size_t done = 0; done < bytes.size();) {
            const ssize_t n = ::write(lock_, bytes.data() + done, bytes.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                fail(errno);
            done += size_t(n);
        }
        if (::fsync(lock_) != 0)
            fail(errno);
        flushFolder(folder);
    }
    ~Journal() { remove(); }
    Journal(const Journal&) = delete;
    Journal& operator=(const Journal&) = delete;

    // Removes the journal: the set is in place, or its failure has been reported.
    void remove()
    {
        if (!path_.empty()) {
            // Not flushed: a journal that a crash brings back lists files that are all in
            // place (or a failure already reported), and the next start removes it quietly.
            ::unlink(path_.c_str());
            path_.clear();
        }
        if (lock_ >= 0)
            ::close(std::exchange(lock_, -1));
    }

private:
    std::string path_;
    int lock_ = -1;
};

// The folders of the files, each once, in the order first met.
std::vector<std::string> foldersOf(const std::vector<std::string>& files)
{
    std::vector<std::string> folders;
    for (const std::string& file : files)
        if (const std::string folder = folderOf(file);
            std::find(folders.begin(), folders.end(), folder) == folders.end())
            folders.push_back(folder);
    return folders;
}

std::string fileList(const std::vector<std::string>& files)
{
    std::string list;
    for (const std::string& file : files)
        list += "\n" + shownPath(file);
    return list;
}

// Finishes the set of one journal, which this process holds locked; a message naming the files
// when some could not be finished.
std::string finishJournal(const std::vector<JournalEntry>& entries)
{
    std::vector<std::string> renewed, notRenewed, targets;
    for (const JournalEntry& entry : entries) {
        targets.push_back(entry.target);
        const FileIdentity& wanted = entry.identity;
        struct stat st;
        const bool pending = ::lstat(entry.temporary.c_str(), &st) == 0 && S_ISREG(st.st_mode)
                             && st.st_dev == wanted.device && st.st_ino == wanted.inode
                             && st.st_size == wanted.size;
        if (pending && ::rename(entry.temporary.c_str(), entry.target.c_str()) == 0) {
            renewed.push_back(entry.target);
            continue;
        }
        const bool renamed = ::stat(entry.target.c_str(), &st) == 0 && st.st_dev == wanted.device
                             && st.st_ino == wanted.inode;
        (renamed ? renewed : notRenewed).push_back(entry.target);
    }
    for (const std::string& folder : foldersOf(targets))
        flushFolder(folder);
    if (notRenewed.empty())
        return std::string();
    // A temporary file that could not be put in place is of no further use.
    for (const JournalEntry& entry : entries)
        ::unlink(entry.temporary.c_str());
    return "Сохранение нескольких файлов было прервано, и его не удалось завершить: часть файлов "
           "записана заново, часть осталась прежней.\nЗаписаны:"
           + (renewed.empty() ? std::string("\n(ни одного)") : fileList(renewed))
           + "\nОстались прежними:" + fileList(notRenewed);
}

using JournalVisit = std::function<void(const std::string& path, const struct stat& st,
                                        const std::optional<std::vector<JournalEntry>>& entries)>;

// Visits the folder's journals that no writer holds, each locked meanwhile, with its entries
// (none for one cut short).
void forEachFreeJournal(const std::string& folder, const JournalVisit& visit)
{
    for (const std::string& path : journalsOf(folder)) {
        FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK));
        struct stat st;
        if (fd.get() < 0 || ::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)
            || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
            continue;
        const std::optional<std::string> bytes = readJournal(fd.get());
        visit(path, st, bytes ? parseJournal(*bytes) : std::nullopt);
    }
}

// Removes the copies of a finished set's journal from the set's folders.
void removeOtherCopies(const std::vector<JournalEntry>& entries)
{
    std::vector<std::string> targets;
    for (const JournalEntry& entry : entries)
        targets.push_back(entry.target);
    for (const std::string& folder : foldersOf(targets))
        forEachFreeJournal(folder, [&](const std::string& path, const struct stat&,
                                       const std::optional<std::vector<JournalEntry>>& copy) {
            if (copy == entries)
                ::unlink(path.c_str());
        });
}

}  // namespace

ChangedSinceReadError::ChangedSinceReadError(const std::string& file)
    : IoError("Файл " + shownPath(file)
              + " изменила другая программа после того, как он был прочитан. Чтобы увидеть эти "
                "изменения, запустите программу снова."),
      file_(file)
{
}

void ReplacementSet::add(PreparedReplacement prepared, std::optional<FileIdentity> expected)
{
    files_.push_back(Entry{std::move(prepared), expected});
}

void ReplacementSet::commit()
{
    // A file removed since is written anew: nothing another program wrote is lost by that.
    for (const Entry& entry : files_)
        if (const auto now = identityOf(entry.prepared.target());
            entry.expected && now && *now != *entry.expected)
            throw ChangedSinceReadError(entry.prepared.target());
    std::vector<std::string> targets;
    std::vector<const PreparedReplacement*> prepared;
    for (const Entry& entry : files_) {
        targets.push_back(entry.prepared.target());
        prepared.push_back(&entry.prepared);
    }
    // The renames are made durable together, by one flush of each folder after the last of them
    // (also when one fails, for those already done).
    const std::vector<std::string> folders = foldersOf(targets);
    // A journal in every folder of the set, so that a write in any of them knows the temporary
    // files the set still needs.
    for (Entry& entry : files_)
        entry.prepared.flushContents();
    std::list<Journal> journals;
    if (files_.size() > 1)
        for (const std::string& folder : folders)
            journals.emplace_back(folder, prepared);
    for (size_t i = 0; i < files_.size(); ++i) {
        try {
            files_[i].prepared.commit(PreparedReplacement::FolderFlush::Later);
        } catch (const IoError& error) {
            for (const std::string& folder : folders)
                flushFolder(folder);
            throw PartialReplacementError(error.what(), i);
        }
    }
    for (const std::string& folder : folders)
        flushFolder(folder);
}

std::string finishInterruptedReplacements(const std::vector<std::string>& folders)
{
    const timespec now = timeNow();
    std::string said;
    // A journal that its writer holds belongs to a save under way and is passed by. First every
    // whole journal of the folders: its set's temporary files were all written and flushed
    // before it, so its set is renamed forward.
    for (const std::string& folder : folders)
        forEachFreeJournal(folder, [&](const std::string& path, const struct stat&,
                                       const std::optional<std::vector<JournalEntry>>& entries) {
            if (!entries)
                return;
            const std::string message = finishJournal(*entries);
            ::unlink(path.c_str());
            flushFolder(folder);
            removeOtherCopies(*entries);
            if (!message.empty())
                said += (said.empty() ? "" : "\n\n") + message;
        });
    // Then what is left: a journal cut short was being written when its writer was killed, before
    // any rename, and its set stays as it was; so do the temporary files no journal lists. A young
    // one may be a journal just created, before its writer locked it.
    for (const std::string& folder : folders) {
        forEachFreeJournal(folder, [&](const std::string& path, const struct stat& st,
                                       const std::optional<std::vector<JournalEntry>>& entries) {
            if (!entries && older(st, now, 1))
                ::unlink(path.c_str());
        });
        removeAbandonedTemporaries(folder);
    }
    return said;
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
