#include "platform/os/files.h"

#include "platform/os/codepage.h"
#include "platform/os/errors.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace os {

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

}  // namespace

std::string folderOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

std::string fileNameOf(const std::string& path)
{
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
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
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        return path;
    // Of several entries that differ only in case, the first in byte order, so that the choice
    // does not depend on the order in which the folder lists them.
    std::string found;
    while (dirent* entry = ::readdir(dir)) {
        std::string_view name = entry->d_name;
        if ((found.empty() || name < found) && foldCase(name) == wanted)
            found = name;
    }
    ::closedir(dir);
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

void writeFileAtomically(const std::string& path, std::string_view bytes, LinkAtTarget linkAtTarget)
{
    std::string target = resolveFileName(path);
    struct stat link;
    const bool isLink = ::lstat(target.c_str(), &link) == 0 && S_ISLNK(link.st_mode);
    if (isLink && linkAtTarget == LinkAtTarget::Follow) {
        // The link stays a link: the file it points to is the one replaced.
        if (char* real = ::realpath(target.c_str(), nullptr)) {
            target = real;
            std::free(real);
        }
    }
    std::string folder = folderOf(target);
    std::string pattern = folder + "." + fileNameOf(target) + ".XXXXXX";
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    FileDescriptor fd(::mkstemp(name.data()));
    if (fd.get() < 0)
        throw IoError(ioMessage("записать", target, errno));
    std::string temporary(name.data());
    auto fail = [&](int errorNumber) {
        ::unlink(temporary.c_str());
        throw IoError(ioMessage("записать", target, errorNumber));
    };

    mode_t mode = 0644;
    struct stat st;
    // a link that is replaced lends the new file nothing of what it points to
    const bool replacesLink = isLink && linkAtTarget == LinkAtTarget::Replace;
    if (!replacesLink && ::stat(target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    if (::fchmod(fd.get(), mode) != 0)
        fail(errno);

    const char* data = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd.get(), data, left);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            fail(errno);
        }
        data += n;
        left -= static_cast<size_t>(n);
    }
    if (::fsync(fd.get()) != 0)
        fail(errno);
    if (::close(fd.release()) != 0)
        fail(errno);
    if (::rename(temporary.c_str(), target.c_str()) != 0)
        fail(errno);
    // The rename itself is made durable by flushing the folder. The new file is already in
    // place, so a folder that cannot be flushed is not a failed write.
    FileDescriptor directory(
        ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (directory.get() >= 0)
        ::fsync(directory.get());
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
    char buffer[PATH_MAX];
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0)
        return "./";
    return folderOf(std::string(buffer, static_cast<size_t>(n)));
}

std::vector<std::string> listFolder(const std::string& folder)
{
    DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
    if (!dir)
        throw FileOpenError("Не удалось открыть папку " + folder + ": " + describeErrno(errno));
    std::vector<std::string> names;
    while (dirent* entry = ::readdir(dir)) {
        std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        struct stat st;
        std::string full = (folder.empty() || folder.back() == '/') ? folder + name : folder + "/" + name;
        if (::stat(full.c_str(), &st) == 0 && S_ISREG(st.st_mode))
            names.push_back(name);
    }
    ::closedir(dir);
    return names;
}

}  // namespace os
